// cef_browser: a windowless CEF browser process driven over its standard
// input and output (see controller.h), for tests and the demo.
//   cef_browser.exe [--subprocess-path=PATH] [--with-gpu-process]
//                   [--log-file=PATH] [--bridge-origins=ORIGINS]
// Without --subprocess-path every sub-process is render.exe beside this
// program; the log goes to cef_browser.log beside it. --bridge-origins is
// handed on to every renderer.

#include <stdio.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "cef/binding/live_objects.h"
#include "host/cef_browser/browser_app.h"
#include "host/cef_browser/browser_channel.h"
#include "host/cef_browser/browser_options.h"
#include "host/cef_browser/child_process_watcher.h"
#include "host/cef_browser/controller.h"
#include "host/cef_browser/peak_memory_win.h"
#include "host/cef_browser/work_wait_win.h"
#include "render/store/data_file_path.h"
#include "render/store/local_app_data_folder.h"
#include "standin/channel/protocol.h"

namespace {

// The exit code of a process whose cef_shutdown hung (see HangWatch), which
// its host reports as an end inside CEF's shutdown.
constexpr UINT kShutdownHungExitCode = 99;

// The command line without the program.
std::vector<std::u16string> CommandLineWords() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> result;
  for (int i = 1; words && i < count; ++i)
    result.push_back(reinterpret_cast<const char16_t*>(words[i]));
  LocalFree(words);
  return result;
}

// The program's folder, ending in a separator.
std::u16string ProgramFolder() {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::u16string path = reinterpret_cast<const char16_t*>(module);
  return path.substr(0, path.find_last_of(u"\\/") + 1);
}

// Writes |what| and the binding's live objects to standard error, past the
// C library, whose locks a crashed or stuck thread may hold: what of ours
// was alive when CEF's shutdown began, hung or crashed.
void ReportLiveObjects(const char* what) {
  char line[640];
  size_t length = 0;
  while (*what && length < 100)
    line[length++] = *what++;
  static const char kLive[] = "; live objects of the binding: ";
  for (const char* c = kLive; *c; ++c)
    line[length++] = *c;
  length += cef_binding::DescribeLiveObjects(line + length,
                                             sizeof(line) - length - 1);
  line[length++] = '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, length, &written, nullptr);
}

// A crash during cef_shutdown: reported, then it goes on as before.
LONG WINAPI ReportCrashInShutdown(EXCEPTION_POINTERS*) {
  ReportLiveObjects("cef_browser: a crash inside cef_shutdown");
  return EXCEPTION_CONTINUE_SEARCH;
}

// Ends the process when cef_shutdown hangs: it has not returned, and neither
// the process nor its children do any work (see HangWatch). Started before
// CEF: a thread started later may never run when the shutdown hangs holding
// the loader lock.
class ShutdownWatchdog {
 public:
  ShutdownWatchdog()
      : began_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        finished_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    HANDLE thread = CreateThread(nullptr, 0, &Watch, this, 0, nullptr);
    if (thread)
      CloseHandle(thread);
  }
  ShutdownWatchdog(const ShutdownWatchdog&) = delete;
  ShutdownWatchdog& operator=(const ShutdownWatchdog&) = delete;

  // The children still running are reported before the end.
  void Began(host::ChildProcessWatcher* watcher) {
    watcher_ = watcher;
    SetEvent(began_);
  }
  void Finished() { SetEvent(finished_); }

 private:
  static DWORD WINAPI Watch(void* self) {
    ShutdownWatchdog* watchdog = static_cast<ShutdownWatchdog*>(self);
    WaitForSingleObject(watchdog->began_, INFINITE);
    if (!host::WaitWhileWorking(watchdog->finished_, watchdog->watcher_)) {
      ReportLiveObjects(
          "cef_browser: cef_shutdown hung (no work for a minute, or 150 s)");
      if (watchdog->watcher_)
        watchdog->watcher_->ReportStillRunning();
      TerminateProcess(GetCurrentProcess(), kShutdownHungExitCode);
    }
    return 0;
  }

  HANDLE began_;
  HANDLE finished_;
  host::ChildProcessWatcher* watcher_ = nullptr;
};

// Serves the channel until every browser closed after an exit.
void RunLoop(host::BrowserChannel* channel,
             host::ChildProcessWatcher* watcher,
             host::Controller* controller) {
  HANDLE line_waiting = channel->line_waiting();
  while (!controller->finished()) {
    CefDoMessageLoopWork();
    for (const host::ChildProcessWatcher::End& end : watcher->TakeEnds()) {
      if (end.type == "renderer")
        controller->OnRendererEnded(end.pid, end.exit_code);
    }
    while (std::optional<host::BrowserChannel::Line> line =
               channel->TakeLine()) {
      if (line->closed)
        controller->InputClosed();
      else
        controller->HandleLine(line->text);
    }
    controller->Tick();
    MsgWaitForMultipleObjects(1, &line_waiting, FALSE, 5, QS_ALLINPUT);
  }
}

}  // namespace

int wmain() {
  const CefMainArgs main_args(GetModuleHandleW(nullptr));
  // Started as a sub-process of itself, it is a plain CEF one. The API hash
  // is checked first: another one ends the process here.
  const int sub_process_code = CefExecuteProcess(main_args, nullptr, nullptr);
  if (sub_process_code >= 0)
    return sub_process_code;

  host::BrowserOptions options;
  std::string error;
  if (!host::ParseBrowserOptions(CommandLineWords(), ProgramFolder(), options,
                                 error)) {
    fprintf(stderr, "cef_browser: %s\n", error.c_str());
    return 2;
  }
  // Its thread watches until the process ends: it is never destroyed.
  ShutdownWatchdog& watchdog = *new ShutdownWatchdog();
  // The data file the renderers read, whose values never show.
  const std::u16string data_file = DataFilePath(ResolveLocalAppDataFolder());
  // Their threads may still wait when the process ends: they are never
  // destroyed.
  host::BrowserChannel& channel = *new host::BrowserChannel();
  host::ChildProcessWatcher& watcher = *new host::ChildProcessWatcher(&channel);
  const bool watching = watcher.Start();

  CefSettings settings;
  settings.no_sandbox = true;
  settings.windowless_rendering_enabled = true;
  settings.multi_threaded_message_loop = false;
  settings.browser_subprocess_path = options.subprocess_path;
  settings.log_file = options.log_file;
  settings.log_severity = LOGSEVERITY_WARNING;
  CefRefPtr<host::BrowserApp> app = new host::BrowserApp(
      &channel, &watcher, options.with_gpu_process, options.bridge_origins);
  if (!CefInitialize(main_args, settings, app, nullptr)) {
    fprintf(stderr, "cef_browser: cef_initialize failed\n");
    return 1;
  }
  if (!watching)
    fprintf(stderr, "cef_browser: sub-processes are not watched: no job\n");

  // The browsers' clients point at it until CEF is shut down.
  host::Controller controller(&channel, data_file, watching);
  if (!channel.StartReading()) {
    fprintf(stderr, "cef_browser: cannot read the input\n");
    return 1;
  }
  channel.Write(standin::EventToJson(standin::ReadyEvent{"browser", ""}));
  RunLoop(&channel, &watcher, &controller);
  app = nullptr;
  channel.Write(standin::EventToJson(standin::ShutdownEvent{}));
  watchdog.Began(watching ? &watcher : nullptr);
  ReportLiveObjects("cef_browser: cef_shutdown begins");
  SetUnhandledExceptionFilter(&ReportCrashInShutdown);
  CefShutdown();
  SetUnhandledExceptionFilter(nullptr);
  watchdog.Finished();
  standin::ShutdownEvent done;
  done.done = true;
  done.peak_bytes = host::PeakWorkingSetBytes(GetCurrentProcess());
  channel.Write(standin::EventToJson(done));
  if (watching && !watcher.WaitForChildren()) {
    fprintf(stderr,
            "cef_browser: sub-processes still run after shutdown, and did"
            " no work for a minute\n");
    watcher.ReportStillRunning();
  }
  // libcef has released our objects and we hold none of its own: else
  // the families left are named and the run fails.
  const int exit_code =
      cef_binding::NoLiveObjects(stderr, "cef_browser", "after CefShutdown")
          ? controller.exit_code()
          : cef_binding::kLiveObjectsExitCode;
  fflush(stdout);
  fflush(stderr);
  // Everything is done and reported. Under Wine the unloading of libcef.dll
  // at a normal process exit sometimes never ends (seen about once in 40
  // runs, after "ending" was printed): the process ends without it.
  TerminateProcess(GetCurrentProcess(), exit_code);
  return exit_code;
}
