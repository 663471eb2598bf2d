#include "host/cef_browser/child_process_watcher.h"

#include <winternl.h>

#include <string>

#include <json/value.h>

#include "base/utf8.h"
#include "host/cef_browser/channel.h"

namespace cef_browser {

namespace {

constexpr char16_t kTypeSwitch[] = u"--type=";

// Where the process parameters of the process whose PEB is at PEB_ADDRESS
// are; null while it has none or cannot be read.
RTL_USER_PROCESS_PARAMETERS* ParametersOf(HANDLE process, void* peb_address) {
  PEB peb = {};
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, peb_address, &peb, sizeof(peb), &read))
    return nullptr;
  return peb.ProcessParameters;
}

// The command line of PROCESS, read from its process parameters; empty while
// they are not there yet.
std::u16string CommandLineOf(HANDLE process) {
  using QueryFunction = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, void*,
                                         ULONG, ULONG*);
  static const QueryFunction query = reinterpret_cast<QueryFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"),
                                             "NtQueryInformationProcess")));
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

// The value of --type= in COMMAND_LINE; empty when it has none.
std::string TypeOf(const std::u16string& command_line) {
  size_t begin = command_line.find(kTypeSwitch);
  if (begin == std::u16string::npos)
    return "";
  begin += sizeof(kTypeSwitch) / sizeof(char16_t) - 1;
  size_t end = command_line.find_first_of(u" \"", begin);
  return vorel::EncodeUtf8(command_line.substr(begin, end - begin));
}

}  // namespace

ChildProcessWatcher::ChildProcessWatcher(Channel* channel)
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
  if (!SetInformationJobObject(job_, JobObjectAssociateCompletionPortInformation,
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

bool ChildProcessWatcher::WaitForChildren(DWORD timeout_ms) {
  return WaitForSingleObject(none_running_, timeout_ms) == WAIT_OBJECT_0;
}

// static
DWORD WINAPI ChildProcessWatcher::WatchThread(void* watcher) {
  static_cast<ChildProcessWatcher*>(watcher)->Watch();
  return 0;
}

void ChildProcessWatcher::Watch() {
  DWORD message = 0;
  ULONG_PTR key = 0;
  OVERLAPPED* data = nullptr;
  while (GetQueuedCompletionStatus(port_, &message, &key, &data, INFINITE)) {
    const DWORD pid = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(data));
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
  child.process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION |
                                  PROCESS_VM_READ,
                              FALSE, pid);
  // A new process sets up its parameters itself: wait for them a little.
  for (int attempt = 0; child.process && attempt < 40; ++attempt) {
    const std::u16string command_line = CommandLineOf(child.process);
    if (!command_line.empty()) {
      child.type = TypeOf(command_line);
      break;
    }
    Sleep(25);
  }
  EnterCriticalSection(&lock_);
  children_[pid] = child;
  ResetEvent(none_running_);
  LeaveCriticalSection(&lock_);
  Report("start", pid, child, 0);
}

void ChildProcessWatcher::Ended(DWORD pid) {
  EnterCriticalSection(&lock_);
  auto found = children_.find(pid);
  Child child;
  if (found != children_.end()) {
    child = found->second;
    children_.erase(found);
  }
  const bool none = children_.empty();
  LeaveCriticalSection(&lock_);
  DWORD code = 0;
  if (child.process) {
    WaitForSingleObject(child.process, 1000);
    GetExitCodeProcess(child.process, &code);
    CloseHandle(child.process);
  }
  Report("end", pid, child, code);
  if (none)
    SetEvent(none_running_);
}

void ChildProcessWatcher::Report(const char* state,
                                 DWORD pid,
                                 const Child& child,
                                 DWORD code) {
  Json::Value event(Json::objectValue);
  event["event"] = "subprocess";
  event["state"] = state;
  event["process_type"] = child.type;
  event["pid"] = static_cast<Json::UInt>(pid);
  if (std::string(state) == "end")
    event["exit_code"] = static_cast<Json::UInt>(code);
  channel_->Write(event);
}

}  // namespace cef_browser
