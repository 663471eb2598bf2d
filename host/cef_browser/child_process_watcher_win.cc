/*
 * Follows the processes of a job through its completion port, on one thread that alone adds and
 * removes children. A new process is recorded at once, but its start is reported when its command
 * line becomes readable, which the thread polls for while any start is outstanding. Its end forces
 * out a start not yet reported, then yields the exit code and peak memory, which are reported and
 * queued for the taker. One lock guards the children, launches and ends; ordinary reports are
 * written outside it.
 */
#include "host/cef_browser/child_process_watcher.h"

#include <winternl.h>

#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "host/cef_browser/browser_channel.h"
#include "host/cef_browser/peak_memory_win.h"
#include "host/cef_browser/try_enter_win.h"
#include "standin/channel/json_line.h"
#include "standin/channel/protocol.h"

namespace host {

namespace {

constexpr char16_t kTypeSwitch[] = u"--type=";
// Must stay the header's kLaunchSwitch with "--" before and "=" after it, since the mark is looked
// up by this text.
constexpr char16_t kLaunchSwitchText[] = u"--cef-browser-launch=";

// How often a child's command line is looked for until it is there.
constexpr DWORD kCommandLinePollMs = 25;
// How long an ended child's exit code may take to be set.
constexpr DWORD kExitCodeWaitMs = 5000;
// How long a report of the children still running waits for the watcher.
constexpr DWORD kStillRunningWaitMs = 200;

// Where the process parameters of the process whose PEB is at PEB_ADDRESS
// are; null while it has none or cannot be read.
RTL_USER_PROCESS_PARAMETERS* ParametersOf(HANDLE process, void* peb_address) {
  PEB peb = {};
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, peb_address, &peb, sizeof(peb), &read))
    return nullptr;
  // This is an address in the other process: it may be compared or handed to ReadProcessMemory,
  // but not dereferenced here.
  return peb.ProcessParameters;
}

// The command line of PROCESS, read from its process parameters; empty while
// they are not there yet.
std::u16string CommandLineOf(HANDLE process) {
  using QueryFunction =
      NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  static const QueryFunction query =
      reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(GetProcAddress(
          GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic = {};
  if (!query ||
      query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) !=
          0 ||
      !basic.PebBaseAddress) {
    return u"";
  }
  RTL_USER_PROCESS_PARAMETERS* address =
      ParametersOf(process, basic.PebBaseAddress);
  RTL_USER_PROCESS_PARAMETERS parameters = {};
  SIZE_T read = 0;
  if (!address ||
      !ReadProcessMemory(process, address, &parameters, sizeof(parameters),
                         &read) ||
      !parameters.CommandLine.Buffer) {
    return u"";
  }
  // Length counts bytes, not characters: 40 bytes make 20 UTF-16 units.
  std::u16string text(parameters.CommandLine.Length / sizeof(char16_t), u'\0');
  if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, &text[0],
                         parameters.CommandLine.Length, &read)) {
    return u"";
  }
  // A starting process moves its parameters to a new block and frees the
  // first one, whose memory may by then hold something else: what was read
  // counts only if the parameters were still where they were read from.
  if (ParametersOf(process, basic.PebBaseAddress) != address)
    return u"";
  return text;
}

// The value of the switch PREFIX ("--type=") in COMMAND_LINE; empty when it
// has none.
std::string SwitchValue(const std::u16string& command_line,
                        const std::u16string& prefix) {
  size_t begin = command_line.find(prefix);
  if (begin == std::u16string::npos)
    return "";
  begin += prefix.size();
  size_t end = command_line.find_first_of(u" \"", begin);
  // The value ends at a space or quote: "--type=renderer --x" gives "renderer". Without either,
  // end is npos, and the count is still large enough for substr to take the rest.
  return vorel::EncodeUtf8(command_line.substr(begin, end - begin));
}

}  // namespace

// The event is manual-reset and starts set, as no child runs yet: a wait before the first child
// returns at once.
ChildProcessWatcher::ChildProcessWatcher(BrowserChannel* channel)
    : channel_(channel),
      none_running_(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {
  InitializeCriticalSection(&lock_);
}

bool ChildProcessWatcher::Start() {
  job_ = CreateJobObjectW(nullptr, nullptr);
  port_ = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  if (!job_ || !port_)
    return false;
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {};
  association.CompletionKey = job_;
  association.CompletionPort = port_;
  // The port is tied to the job before this process joins it, so no child can start in the job
  // without a message being posted.
  if (!SetInformationJobObject(job_,
                               JobObjectAssociateCompletionPortInformation,
                               &association, sizeof(association)) ||
      !AssignProcessToJobObject(job_, GetCurrentProcess())) {
    return false;
  }
  HANDLE thread = CreateThread(nullptr, 0, &WatchThread, this, 0, nullptr);
  if (!thread)
    return false;
  CloseHandle(thread);
  return true;
}

std::string ChildProcessWatcher::Launching(const std::string& type) {
  EnterCriticalSection(&lock_);
  const std::string mark = std::to_string(next_launch_++);
  // Stored before the mark is returned, so the type is known by the time a process carrying that
  // mark can appear.
  launches_[mark] = type;
  LeaveCriticalSection(&lock_);
  return mark;
}

bool ChildProcessWatcher::WaitForChildren(DWORD timeout_ms) {
  return WaitForSingleObject(none_running_, timeout_ms) == WAIT_OBJECT_0;
}

void ChildProcessWatcher::ReportStillRunning() {
  if (!TryEnterWithin(&lock_, kStillRunningWaitMs))
    return;
  // Children whose start was not reported have no line yet and are skipped. Nothing is formatted
  // here; the stored text is written as it is.
  for (const auto& [pid, child] : children_) {
    if (!child.left_line.empty())
      channel_->WriteLineUnbuffered(child.left_line);
  }
  LeaveCriticalSection(&lock_);
}

// static
DWORD WINAPI ChildProcessWatcher::WatchThread(void* watcher) {
  static_cast<ChildProcessWatcher*>(watcher)->Watch();
  return 0;
}

void ChildProcessWatcher::Watch() {
  for (;;) {
    DWORD message = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* data = nullptr;
    // Polling is needed because the port sends no message when a command line becomes readable.
    // With every start reported, the thread sleeps until the next message.
    const DWORD wait = AnyStartUnreported() ? kCommandLinePollMs : INFINITE;
    if (!GetQueuedCompletionStatus(port_, &message, &key, &data, wait)) {
      if (data || GetLastError() != WAIT_TIMEOUT)
        return;
      ReportStarts();
      continue;
    }
    // For job messages the system puts the process id in the place of the OVERLAPPED pointer, so
    // it is a number and must not be dereferenced.
    const DWORD pid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(data));
    // This process is in the job as well, but is not a child to report or wait for.
    if (pid == GetCurrentProcessId())
      continue;
    if (message == JOB_OBJECT_MSG_NEW_PROCESS)
      Started(pid);
    else if (message == JOB_OBJECT_MSG_EXIT_PROCESS ||
             message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS)
      Ended(pid);
  }
}

void ChildProcessWatcher::Started(DWORD pid) {
  Child child;
  // Waiting for the end needs SYNCHRONIZE, the exit code and process information need the query
  // right, and reading the command line needs VM_READ. If opening fails, the child is still
  // tracked with a null handle, and its start is reported without a type when it ends.
  child.process = OpenProcess(
      SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  EnterCriticalSection(&lock_);
  // Must come before ReportStart, which looks the child up here and does nothing for an unknown
  // id.
  children_[pid] = child;
  ResetEvent(none_running_);
  LeaveCriticalSection(&lock_);
  ReportStart(pid, false);
}

void ChildProcessWatcher::Ended(DWORD pid) {
  // Must come before the child is erased, so that a process too short-lived for the polling still
  // gets its start reported ahead of its end, with its type if the command line can be read.
  ReportStart(pid, true);
  EnterCriticalSection(&lock_);
  auto found = children_.find(pid);
  Child child;
  if (found != children_.end()) {
    child = found->second;
    children_.erase(found);
  }
  // Still true when the event is set below, because children are added on this same thread.
  const bool none = children_.empty();
  LeaveCriticalSection(&lock_);
  DWORD code = 0;
  uint64_t peak_bytes = 0;
  if (child.process) {
    WaitForSingleObject(child.process, kExitCodeWaitMs);
    GetExitCodeProcess(child.process, &code);
    peak_bytes = PeakWorkingSetBytes(child.process);
    CloseHandle(child.process);
  }
  Report("end", pid, child, code, peak_bytes);
  EnterCriticalSection(&lock_);
  ends_.push_back({pid, child.type, code});
  LeaveCriticalSection(&lock_);
  // Set last: once WaitForChildren succeeds, the final end has been written and queued.
  if (none)
    SetEvent(none_running_);
}

std::vector<ChildProcessWatcher::End> ChildProcessWatcher::TakeEnds() {
  EnterCriticalSection(&lock_);
  std::vector<End> ends = std::move(ends_);
  ends_.clear();
  LeaveCriticalSection(&lock_);
  return ends;
}

void ChildProcessWatcher::ReportStarts() {
  // The ids are collected first so that ReportStart runs without the lock held around it;
  // otherwise its report would be written under the lock.
  std::vector<DWORD> waiting;
  EnterCriticalSection(&lock_);
  for (const auto& [pid, child] : children_) {
    if (!child.start_reported)
      waiting.push_back(pid);
  }
  LeaveCriticalSection(&lock_);
  for (DWORD pid : waiting)
    ReportStart(pid, false);
}

void ChildProcessWatcher::ReportStart(DWORD pid, bool ended) {
  EnterCriticalSection(&lock_);
  auto found = children_.find(pid);
  // Reports each start once: the call from Ended does nothing if polling already got there.
  if (found == children_.end() || found->second.start_reported) {
    LeaveCriticalSection(&lock_);
    return;
  }
  Child& child = found->second;
  const std::u16string command_line =
      child.process ? CommandLineOf(child.process) : u"";
  // An ended process that never wrote its command line stays without type.
  if (command_line.empty() && !ended) {
    LeaveCriticalSection(&lock_);
    return;
  }
  child.type = TypeOf(command_line);
  child.start_reported = true;
  standin::SubprocessEvent left;
  left.state = "left";
  left.process_type = child.type;
  left.pid = static_cast<int>(pid);
  // Made now, while formatting is possible, so that ReportStillRunning needs no more than to write
  // it.
  child.left_line = standin::JsonLine(standin::EventToJson(left));
  // A copy, because Report runs after the lock is released.
  const Child reported = child;
  LeaveCriticalSection(&lock_);
  Report("start", pid, reported, 0);
}

bool ChildProcessWatcher::AnyStartUnreported() {
  EnterCriticalSection(&lock_);
  bool any = false;
  for (const auto& [pid, child] : children_)
    any = any || !child.start_reported;
  LeaveCriticalSection(&lock_);
  return any;
}

std::string ChildProcessWatcher::TypeOf(const std::u16string& command_line) {
  // Without the mark the lookup is for an empty string, which matches no launch as marks are
  // numbers from 1 on. With "--cef-browser-launch=3" it finds the type given at the third launch,
  // even if the command line's own --type differs.
  auto launch = launches_.find(SwitchValue(command_line, kLaunchSwitchText));
  if (launch != launches_.end())
    return launch->second;
  return SwitchValue(command_line, kTypeSwitch);
}

// Call without the lock: Write takes the channel's own lock and may block on the output.
void ChildProcessWatcher::Report(const char* state,
                                 DWORD pid,
                                 const Child& child,
                                 DWORD code,
                                 uint64_t peak_bytes) {
  standin::SubprocessEvent event;
  event.state = state;
  event.process_type = child.type;
  event.pid = static_cast<int>(pid);
  event.exit_code = code;
  event.peak_bytes = peak_bytes;
  channel_->Write(standin::EventToJson(event));
}

}  // namespace host
