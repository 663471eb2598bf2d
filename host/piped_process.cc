/*
 * Starts a child program with fork and execvpe and moves bytes to and from it over non-blocking
 * pipes. Launch sets the pid and the three descriptors that the other methods share; -1 marks a
 * descriptor that is closed or a child that is not there or already reaped. Poll waits for output
 * and Drain then collects it into the buffers, while Write feeds the input until a deadline. Reap
 * turns the wait status into an ExitStatus and clears the pid, after which Kill does nothing.
 */
#include "host/piped_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace host {

namespace {

std::string ErrnoText(int error) {
  return strerror(error);
}

// write() that reports a closed pipe as EPIPE instead of raising SIGPIPE.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe_set;
  sigset_t old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  // Blocked for this thread, a SIGPIPE raised by the write stays pending instead of ending the
  // program.
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  ssize_t written = write(fd, data, size);
  // Kept because the calls below may change errno, and Write decides by it whether to retry, wait
  // or fail.
  int write_error = errno;
  if (written < 0 && write_error == EPIPE) {
    // Takes the pending SIGPIPE away before the old mask returns, as it would be delivered at that
    // moment; the zero timeout keeps this from waiting when none is pending.
    const struct timespec no_wait = {0, 0};
    sigtimedwait(&pipe_set, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  errno = write_error;
  return written;
}

// Setting -1 makes a second call harmless; otherwise it could close an unrelated file that has
// been given the same number since.
void CloseFd(int* fd) {
  if (*fd >= 0)
    close(*fd);
  *fd = -1;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The parent's environment with XDG_DATA_HOME replaced when FOLDER is set.
std::vector<std::string> ChildEnvironment(const std::string& folder) {
  const std::string kName = "XDG_DATA_HOME=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    // The inherited entry is left out so that the child doesn't get the name twice, with the old
    // value first.
    if (folder.empty() || strncmp(*entry, kName.c_str(), kName.size()) != 0)
      environment.push_back(*entry);
  }
  if (!folder.empty())
    environment.push_back(kName + folder);
  return environment;
}

// The pointers lead into the strings' own storage, so the vector must outlive the result and stay
// unchanged. The null at the end is the end mark execvpe needs.
std::vector<char*> ToPointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool ExitStatus::ExitedWith(int expected_code) const {
  // The mask brings the expected code into 0..255: -1 becomes 255, and 256 becomes 0.
  return exited && code == (expected_code & 0xff);
}

std::string ExitStatus::ToString() const {
  if (exited && code >= 128) {
    // As a negative code, as a Windows program may have returned it.
    return "exit code " + std::to_string(code) + " (" +
           std::to_string(code - 256) + ")";
  }
  if (exited)
    return "exit code " + std::to_string(code);
  return "signal " + std::to_string(signal_number) + " (" +
         strsignal(signal_number) + ")";
}

PipedProcess::~PipedProcess() {
  // The blocking Reap can't hang on a child that ignores signals, since SIGKILL can't be ignored,
  // and it leaves no zombie behind.
  CloseInput();
  if (pid_ > 0) {
    Kill();
    Reap(true);
  }
  CloseFd(&output_fd_);
  CloseFd(&error_fd_);
}

bool PipedProcess::Launch(const std::vector<std::string>& arguments,
                          const std::string& local_app_data,
                          std::string* error) {
  // Both arrays are built before fork, because in the child of a program with several threads the
  // heap lock may be held by a thread that no longer exists.
  std::vector<std::string> argv_strings = arguments;
  std::vector<std::string> env_strings = ChildEnvironment(local_app_data);
  std::vector<char*> argv = ToPointers(argv_strings);
  std::vector<char*> envp = ToPointers(env_strings);

  // All ends start at -1, so that close_pipes skips the ones not opened yet when pipe2 fails
  // partway.
  int pipes[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  auto& [input, output, error_pipe, exec_error] = pipes;
  auto close_pipes = [&pipes] {
    for (auto& ends : pipes) {
      CloseFd(&ends[0]);
      CloseFd(&ends[1]);
    }
  };
  for (auto& ends : pipes) {
    // O_CLOEXEC closes these descriptors in the child at exec. The copies dup2 makes don't have
    // the flag, so only the standard streams stay open.
    if (pipe2(ends, O_CLOEXEC) != 0) {
      int pipe_error = errno;
      close_pipes();
      *error = "pipe: " + ErrnoText(pipe_error);
      return false;
    }
  }

  pid_t pid = fork();
  if (pid < 0) {
    int fork_error = errno;
    close_pipes();
    *error = "fork: " + ErrnoText(fork_error);
    return false;
  }
  if (pid == 0) {
    // Its own process group, so that a kill reaches what a launcher starts.
    setpgid(0, 0);
    // An ignored signal stays ignored across exec, so the default is put back for the program
    // started.
    signal(SIGPIPE, SIG_DFL);
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(error_pipe[1], STDERR_FILENO);
    // Returns only on failure; the errno then goes to the parent through exec_error.
    execvpe(argv[0], argv.data(), envp.data());
    int exec_errno = errno;
    (void)!write(exec_error[1], &exec_errno, sizeof(exec_errno));
    // _exit skips the exit handlers and buffered output copied from the parent, which would
    // otherwise run or be written twice.
    _exit(127);
  }

  pid_ = pid;
  // The parent gives up the child's ends. If it kept the write ends, its reads would never see the
  // end of a stream, and the read of exec_error below would block after a successful exec.
  close(input[0]);
  close(output[1]);
  close(error_pipe[1]);
  close(exec_error[1]);
  input_fd_ = input[1];
  output_fd_ = output[0];
  error_fd_ = error_pipe[0];

  int exec_errno = 0;
  ssize_t got;
  // Waits for the outcome of exec: success closes the child's end and gives 0 bytes, failure gives
  // a whole errno.
  do {
    got = read(exec_error[0], &exec_errno, sizeof(exec_errno));
  } while (got < 0 && errno == EINTR);
  close(exec_error[0]);
  if (got == sizeof(exec_errno)) {
    Reap(true);
    *error =
        "cannot start " + std::string(argv[0]) + ": " + ErrnoText(exec_errno);
    return false;
  }

  SetNonBlocking(input_fd_);
  SetNonBlocking(output_fd_);
  SetNonBlocking(error_fd_);
  return true;
}

PipedProcess::WriteResult PipedProcess::Write(
    const std::string& data,
    std::chrono::steady_clock::time_point deadline,
    std::string* error) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t written =
        WriteWithoutSigpipe(input_fd_, data.data() + sent, data.size() - sent);
    if (written >= 0) {
      sent += written;
      continue;
    }
    if (errno == EINTR)
      continue;
    // EAGAIN only means that the pipe is full. Other errors, such as EPIPE after the child closed
    // its input, are final; the child may still be running then, so Reap must not block.
    if (errno != EAGAIN) {
      int write_error = errno;
      Reap(false);
      *error = "cannot send to the process: " + ErrnoText(write_error) +
               (status_ ? "; it ended with " + status_->ToString() : "");
      return WriteResult::kFailed;
    }
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Checked only when the pipe is full, so data that fits at once is written even past the
    // deadline. Less than a millisecond left rounds to 0 and counts as timed out.
    if (remaining.count() <= 0)
      return WriteResult::kTimedOut;
    struct pollfd entry = {input_fd_, POLLOUT, 0};
    poll(&entry, 1, static_cast<int>(remaining.count()));
  }
  return WriteResult::kWritten;
}

void PipedProcess::Poll(std::chrono::milliseconds wait) {
  struct pollfd entries[2];
  nfds_t count = 0;
  // With both pipes closed the count stays 0 and poll simply sleeps for the whole wait.
  for (int fd : {output_fd_, error_fd_}) {
    if (fd >= 0)
      entries[count++] = {fd, POLLIN, 0};
  }
  poll(entries, count, static_cast<int>(wait.count()));
}

bool PipedProcess::Drain() {
  char buffer[4096];
  for (int* fd : {&output_fd_, &error_fd_}) {
    std::string& sink = fd == &output_fd_ ? output_ : error_output_;
    while (*fd >= 0) {
      ssize_t got = read(*fd, buffer, sizeof(buffer));
      if (got > 0) {
        sink.append(buffer, got);
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        // 0 is the end of the stream. EAGAIN means nothing more for now, and the descriptor stays
        // open for the next call.
        if (got == 0 || errno != EAGAIN)
          CloseFd(fd);
        break;
      }
    }
  }
  return output_fd_ >= 0;
}

bool PipedProcess::Reap(bool block) {
  if (pid_ <= 0)
    return false;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result != pid_)
    return false;
  // Cleared at once, since the system may give the number to another process that a later Kill
  // would hit.
  pid_ = -1;
  ExitStatus exit_status;
  exit_status.exited = WIFEXITED(status);
  exit_status.code = exit_status.exited ? WEXITSTATUS(status) : 0;
  exit_status.signal_number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  status_ = exit_status;
  return true;
}

void PipedProcess::Kill() {
  if (pid_ <= 0)
    return;
  // The negative pid addresses the whole group; the second call reaches the child itself even if
  // no group has its number.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
}

void PipedProcess::CloseInput() {
  CloseFd(&input_fd_);
}

void PipedProcess::CloseOutput() {
  CloseFd(&output_fd_);
  output_.clear();
}

}  // namespace host
