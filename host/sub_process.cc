#include "host/sub_process.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "standin/channel/json_line.h"

extern char** environ;

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks whether the process has ended while its output is
// still held open (by a process it left behind, such as a wineserver).
constexpr std::chrono::milliseconds kReapInterval(20);
// How much of the error output failure messages quote.
constexpr size_t kErrorTailSize = 2000;

std::string ErrnoText(int error) {
  return strerror(error);
}

std::string FormatDuration(std::chrono::milliseconds duration) {
  if (duration.count() % 1000 == 0)
    return std::to_string(duration.count() / 1000) + " s";
  return std::to_string(duration.count()) + " ms";
}

bool ToProcessMessage(const Json::Value& event, ProcessMessage* message) {
  const Json::Value& browser = event["browser"];
  const Json::Value& target = event["target"];
  const Json::Value& name = event["name"];
  const Json::Value& args = event["args"];
  const Json::Value& delivered = event["delivered"];
  if (!browser.isInt() || !target.isString() || !name.isString() ||
      !args.isArray() || !delivered.isBool()) {
    return false;
  }
  message->browser = browser.asInt();
  message->target = target.asString();
  message->name = name.asString();
  message->args = args;
  message->delivered = delivered.asBool();
  return true;
}

bool ToChildProcess(const Json::Value& event, ChildProcess* child) {
  const Json::Value& state = event["state"];
  const Json::Value& type = event["process_type"];
  const Json::Value& pid = event["pid"];
  const Json::Value& exit_code = event["exit_code"];
  if (!state.isString() || !type.isString() ||
      (!pid.isNull() && !pid.isInt()) ||
      (!exit_code.isNull() && !exit_code.isUInt())) {
    return false;
  }
  child->state = state.asString();
  child->process_type = type.asString();
  child->pid = pid.asInt();
  child->exit_code = exit_code.asUInt();
  child->peak_bytes =
      event["peak_bytes"].isUInt64() ? event["peak_bytes"].asUInt64() : 0;
  return child->state == "launch" || child->state == "start" ||
         child->state == "end" || child->state == "left";
}

// write() that reports a closed pipe as EPIPE instead of raising SIGPIPE.
ssize_t WriteWithoutSigpipe(int fd, const char* data, size_t size) {
  sigset_t pipe_set;
  sigset_t old_set;
  sigemptyset(&pipe_set);
  sigaddset(&pipe_set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_set, &old_set);
  ssize_t written = write(fd, data, size);
  int write_error = errno;
  if (written < 0 && write_error == EPIPE) {
    const struct timespec no_wait = {0, 0};
    sigtimedwait(&pipe_set, nullptr, &no_wait);
  }
  pthread_sigmask(SIG_SETMASK, &old_set, nullptr);
  errno = write_error;
  return written;
}

void CloseFd(int* fd) {
  if (*fd >= 0)
    close(*fd);
  *fd = -1;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The parent's environment with XDG_DATA_HOME replaced when FOLDER is set.
std::vector<std::string> ChildEnvironment(const std::string& folder) {
  const std::string kName = "XDG_DATA_HOME=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    if (folder.empty() || strncmp(*entry, kName.c_str(), kName.size()) != 0)
      environment.push_back(*entry);
  }
  if (!folder.empty())
    environment.push_back(kName + folder);
  return environment;
}

std::vector<char*> ToPointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool ExitStatus::ExitedWith(int expected_code) const {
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

std::string WineLocalAppDataFolder(const std::string& prefix) {
  const std::string users = prefix + "/drive_c/users/";
  std::vector<std::string> candidates;
  if (const struct passwd* entry = getpwuid(getuid()))
    candidates.push_back(entry->pw_name);
  if (DIR* dir = opendir(users.c_str())) {
    while (const struct dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "Public")
        candidates.push_back(name);
    }
    closedir(dir);
  }
  for (const std::string& user : candidates) {
    std::string folder = users + user + "/AppData/Local";
    if (IsDirectory(folder))
      return folder;
  }
  return std::string();
}

SubProcess::SubProcess(SubProcessOptions options)
    : options_(std::move(options)) {}

SubProcess::~SubProcess() {
  CloseInput();
  if (pid_ > 0) {
    Kill();
    Reap(true);
  }
  CloseFd(&output_fd_);
  CloseFd(&error_fd_);
}

bool SubProcess::Start() {
  if (pid_ > 0 || status_)
    return Fail("the process was started already");
  return Launch() && ReadUntil(Wanted::kReady, 0, "the ready event");
}

std::optional<Json::Value> SubProcess::Call(Json::Value command) {
  if (!command.isObject()) {
    Fail("a command must be a JSON object");
    return std::nullopt;
  }
  const Json::Int64 id = next_id_++;
  command["id"] = id;
  const Json::Value& cmd = command["cmd"];
  const std::string what = "the answer to " +
                           (cmd.isString() ? cmd.asString() : "a command") +
                           " (id " + std::to_string(id) + ")";
  if (!Send(cef_channel::JsonLine(command)) ||
      !ReadUntil(Wanted::kAnswer, id, what))
    return std::nullopt;
  return answer_;
}

std::optional<Json::Value> SubProcess::CallRaw(const std::string& line) {
  if (!Send(line + "\n") || !ReadUntil(Wanted::kAnyAnswer, 0, "an answer"))
    return std::nullopt;
  return answer_;
}

std::vector<ProcessMessage> SubProcess::TakeMessages() {
  return std::exchange(messages_, {});
}

std::vector<ChildProcess> SubProcess::TakeChildProcesses() {
  return std::exchange(child_processes_, {});
}

std::vector<Popup> SubProcess::TakePopups() {
  return std::exchange(popups_, {});
}

std::optional<ExitStatus> SubProcess::Exit(int code) {
  Json::Value command(Json::objectValue);
  command["cmd"] = "exit";
  command["code"] = code;
  command["id"] = next_id_++;
  if (!Send(cef_channel::JsonLine(command)))
    return std::nullopt;
  return Wait();
}

std::optional<ExitStatus> SubProcess::Wait() {
  if (pid_ <= 0 && !status_) {
    Fail("the process was not started");
    return std::nullopt;
  }
  CloseInput();
  if (!ReadUntil(Wanted::kExit, 0, "the exit"))
    return std::nullopt;
  return status_;
}

bool SubProcess::Launch() {
  const std::string& executable = options_.executable;
  struct stat info;
  if (stat(executable.c_str(), &info) != 0)
    return Fail("cannot start " + executable + ": " + ErrnoText(errno));

  std::vector<std::string> argv_strings = options_.launcher;
  argv_strings.push_back(executable);
  argv_strings.insert(argv_strings.end(), options_.arguments.begin(),
                      options_.arguments.end());
  std::vector<std::string> env_strings =
      ChildEnvironment(options_.local_app_data);
  std::vector<char*> argv = ToPointers(argv_strings);
  std::vector<char*> envp = ToPointers(env_strings);

  int pipes[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
  auto& [input, output, error, exec_error] = pipes;
  auto close_pipes = [&pipes] {
    for (auto& ends : pipes) {
      CloseFd(&ends[0]);
      CloseFd(&ends[1]);
    }
  };
  for (auto& ends : pipes) {
    if (pipe2(ends, O_CLOEXEC) != 0) {
      int pipe_error = errno;
      close_pipes();
      return Fail("pipe: " + ErrnoText(pipe_error));
    }
  }

  pid_t pid = fork();
  if (pid < 0) {
    int fork_error = errno;
    close_pipes();
    return Fail("fork: " + ErrnoText(fork_error));
  }
  if (pid == 0) {
    // Its own process group, so that a kill reaches what a launcher starts.
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(error[1], STDERR_FILENO);
    execvpe(argv[0], argv.data(), envp.data());
    int exec_errno = errno;
    (void)!write(exec_error[1], &exec_errno, sizeof(exec_errno));
    _exit(127);
  }

  pid_ = pid;
  close(input[0]);
  close(output[1]);
  close(error[1]);
  close(exec_error[1]);
  input_fd_ = input[1];
  output_fd_ = output[0];
  error_fd_ = error[0];

  int exec_errno = 0;
  ssize_t got;
  do {
    got = read(exec_error[0], &exec_errno, sizeof(exec_errno));
  } while (got < 0 && errno == EINTR);
  close(exec_error[0]);
  if (got == sizeof(exec_errno)) {
    Reap(true);
    return Fail("cannot start " + std::string(argv[0]) + ": " +
                ErrnoText(exec_errno));
  }

  SetNonBlocking(input_fd_);
  SetNonBlocking(output_fd_);
  SetNonBlocking(error_fd_);
  return true;
}

bool SubProcess::Send(const std::string& line) {
  if (input_fd_ < 0)
    return Fail("the process's input is closed");
  const std::string& data = line;
  const Clock::time_point deadline = Clock::now() + options_.timeout;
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
    if (errno != EAGAIN) {
      int write_error = errno;
      Reap(false);
      return Fail("cannot send to the process: " + ErrnoText(write_error) +
                  (status_ ? "; it ended with " + status_->ToString() : ""));
    }
    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (remaining.count() <= 0) {
      return Fail("the process read no input for " +
                  FormatDuration(options_.timeout));
    }
    struct pollfd entry = {input_fd_, POLLOUT, 0};
    poll(&entry, 1, static_cast<int>(remaining.count()));
  }
  return true;
}

bool SubProcess::ReadUntil(Wanted wanted,
                           Json::Int64 id,
                           const std::string& what) {
  answer_.reset();
  const uint64_t messages_before = messages_received_;
  const Clock::time_point deadline = Clock::now() + options_.timeout;
  for (;;) {
    size_t newline;
    while ((newline = output_buffer_.find('\n')) != std::string::npos) {
      std::string line = output_buffer_.substr(0, newline);
      output_buffer_.erase(0, newline + 1);
      LineResult result = HandleLine(line, wanted, id, what);
      if (result != LineResult::kKeepReading)
        return result == LineResult::kFound;
    }
    if (status_) {
      if (wanted == Wanted::kExit)
        return true;
      return Fail("the process ended with " + status_->ToString() +
                  " while waiting for " + what);
    }

    auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (remaining.count() <= 0) {
      if (wanted == Wanted::kExit) {
        Kill();
        Reap(true);
        return Fail("the process did not exit within " +
                    FormatDuration(options_.timeout) + "; killed it");
      }
      // A page that floods the channel keeps every answer behind its
      // messages.
      const uint64_t arrived = messages_received_ - messages_before;
      return Fail("timed out after " + FormatDuration(options_.timeout) +
                  " waiting for " + what +
                  (arrived == 0 ? ""
                                : ", while process messages kept arriving (" +
                                      std::to_string(arrived) + ")"));
    }

    struct pollfd entries[2];
    nfds_t count = 0;
    for (int fd : {output_fd_, error_fd_}) {
      if (fd >= 0)
        entries[count++] = {fd, POLLIN, 0};
    }
    poll(entries, count,
         static_cast<int>(std::min(remaining, kReapInterval).count()));
    Drain();
    // Output written just before the exit is still in the pipe.
    if (Reap(false))
      Drain();
  }
}

SubProcess::LineResult SubProcess::HandleLine(const std::string& line,
                                              Wanted wanted,
                                              Json::Int64 id,
                                              const std::string& what) {
  Json::Value value;
  std::string unread;
  if (!cef_channel::ParseJsonLine(line, value, unread)) {
    return Failed("unreadable line from the process while waiting for " + what +
                  ": " + line);
  }
  const Json::Value& object = value;  // const: lookups add no members.
  const Json::Value& event = object["event"];
  if (event.isNull()) {
    if (wanted == Wanted::kReady)
      return Failed("an answer before the ready event: " + line);
    const Json::Value& answer_id = object["id"];
    if (wanted == Wanted::kAnyAnswer ||
        (wanted == Wanted::kAnswer && answer_id.isIntegral() &&
         answer_id.asInt64() == id)) {
      answer_ = value;
      return LineResult::kFound;
    }
    return LineResult::kKeepReading;  // The answer to an earlier command, or to
                                      // exit.
  }
  if (event == "message") {
    ProcessMessage message;
    if (!ToProcessMessage(value, &message))
      return Failed("malformed message event: " + line);
    message.received = std::chrono::steady_clock::now();
    messages_.push_back(std::move(message));
    ++messages_received_;
    return LineResult::kKeepReading;
  }
  if (event == "subprocess") {
    ChildProcess child;
    if (!ToChildProcess(value, &child))
      return Failed("malformed subprocess event: " + line);
    child.received = std::chrono::steady_clock::now();
    child_processes_.push_back(std::move(child));
    return LineResult::kKeepReading;
  }
  if (event == "popup") {
    const Json::Value& browser = object["browser"];
    const Json::Value& opener = object["opener"];
    if (!browser.isInt() || !opener.isInt())
      return Failed("malformed popup event: " + line);
    popups_.push_back({browser.asInt(), opener.asInt()});
    return LineResult::kKeepReading;
  }
  if (event == "shutdown") {
    const Json::Value& done = object["done"];
    if (!done.isBool())
      return Failed("malformed shutdown event: " + line);
    (done.asBool() ? shutdown_finished_ : shutdown_began_) = true;
    if (object["peak_bytes"].isUInt64())
      browser_peak_bytes_ = object["peak_bytes"].asUInt64();
    return LineResult::kKeepReading;
  }
  if (event == "ready" && wanted == Wanted::kReady) {
    const Json::Value& type = object["process_type"];
    if (!type.isString())
      return Failed("malformed ready event: " + line);
    process_type_ = type.asString();
    utf8_steps_ = object["utf8_steps"].isString()
                      ? object["utf8_steps"].asString()
                      : std::string();
    return LineResult::kFound;
  }
  return Failed("unexpected event while waiting for " + what + ": " + line);
}

bool SubProcess::Drain() {
  char buffer[4096];
  for (int* fd : {&output_fd_, &error_fd_}) {
    std::string& sink = fd == &output_fd_ ? output_buffer_ : error_output_;
    while (*fd >= 0) {
      ssize_t got = read(*fd, buffer, sizeof(buffer));
      if (got > 0) {
        sink.append(buffer, got);
      } else if (got < 0 && errno == EINTR) {
        continue;
      } else {
        if (got == 0 || errno != EAGAIN)
          CloseFd(fd);
        break;
      }
    }
  }
  return output_fd_ >= 0;
}

bool SubProcess::Reap(bool block) {
  if (pid_ <= 0)
    return false;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result != pid_)
    return false;
  pid_ = -1;
  ExitStatus exit_status;
  exit_status.exited = WIFEXITED(status);
  exit_status.code = exit_status.exited ? WEXITSTATUS(status) : 0;
  exit_status.signal_number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  status_ = exit_status;
  return true;
}

void SubProcess::Kill() {
  if (pid_ <= 0)
    return;
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
}

void SubProcess::CloseOutput() {
  CloseFd(&output_fd_);
  output_buffer_.clear();
}

void SubProcess::CloseInput() {
  CloseFd(&input_fd_);
}

SubProcess::LineResult SubProcess::Failed(const std::string& message) {
  Fail(message);
  return LineResult::kFailed;
}

bool SubProcess::Fail(const std::string& message) {
  error_ = message;
  if (!error_output_.empty()) {
    size_t start = error_output_.size() > kErrorTailSize
                       ? error_output_.size() - kErrorTailSize
                       : 0;
    error_ += "\nits error output:\n" + error_output_.substr(start);
  }
  return false;
}

}  // namespace host
