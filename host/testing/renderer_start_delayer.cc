/*
 * Takes a snapshot of the running processes, then polls /proc from a background thread until a
 * process outside that snapshot shows a matching command line. That process is frozen with SIGSTOP
 * and resumed with SIGCONT after the delay, which ends the watch. The destructor sets stop_ and
 * joins, so it also waits out a delay already under way.
 */
#include "host/testing/renderer_start_delayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

namespace host {

namespace {

std::vector<int> Pids() {
  std::vector<int> pids;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* entry = readdir(proc)) {
      // atoi gives 0 for names such as "self" or "..", so they are left out.
      if (int pid = atoi(entry->d_name))
        pids.push_back(pid);
    }
    closedir(proc);
  }
  return pids;
}

// The start of PID's command line; empty once it has gone.
std::string CommandLineOf(int pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return "";
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof(buffer));
  close(fd);
  // The length is passed because NUL bytes separate the arguments.
  return got > 0 ? std::string(buffer, got) : "";
}

}  // namespace

RendererStartDelayer::RendererStartDelayer(const std::string& render_exe,
                                           std::chrono::milliseconds delay)
    : delay_(delay), render_exe_(render_exe) {
  for (int pid : Pids())
    seen_.insert(pid);
  // Started last, since the thread uses seen_ without a lock.
  thread_ = std::thread([this] { Watch(); });
}

RendererStartDelayer::~RendererStartDelayer() {
  stop_ = true;
  thread_.join();
}

bool RendererStartDelayer::IsRenderer(int pid) const {
  const std::string command_line = CommandLineOf(pid);
  return command_line.find(render_exe_) != std::string::npos &&
         command_line.find("--type=renderer") != std::string::npos;
}

void RendererStartDelayer::Watch() {
  while (!stop_ && !delayed_) {
    for (int pid : Pids()) {
      // A new process runs this build's program until it replaces it.
      if (seen_.count(pid) || !IsRenderer(pid))
        continue;
      seen_.insert(pid);
      kill(pid, SIGSTOP);
      // Set while the process is still stopped, so delayed() turns true before the delay has
      // passed.
      delayed_ = true;
      std::this_thread::sleep_for(delay_);
      kill(pid, SIGCONT);
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

}  // namespace host
