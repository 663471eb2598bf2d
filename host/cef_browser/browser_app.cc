/*
 * Adjusts the command lines of the browser process and of the processes it launches, and reports
 * each launch on the channel as a JSON event. The channel and the watcher are held as plain
 * pointers, so both must outlive this object.
 */
#include "host/cef_browser/browser_app.h"

#include <utility>

#include "host/cef_browser/browser_channel.h"
#include "host/cef_browser/child_process_watcher.h"
#include "standin/channel/protocol.h"

namespace host {

namespace {

// What CEF runs with unless a GPU process is asked for.
constexpr const char* kNoGpuSwitches[] = {"disable-gpu",
                                          "disable-gpu-compositing"};

}  // namespace

BrowserApp::BrowserApp(BrowserChannel* channel,
                       ChildProcessWatcher* watcher,
                       bool with_gpu_process,
                       std::optional<std::u16string> bridge_origins)
    : channel_(channel),
      watcher_(watcher),
      with_gpu_process_(with_gpu_process),
      bridge_origins_(std::move(bridge_origins)) {}

void BrowserApp::OnBeforeCommandLineProcessing(
    const CefString& process_type,
    CefRefPtr<CefCommandLine> command_line) {
  // The browser process's own line: an empty type.
  if (!process_type.empty() || with_gpu_process_)
    return;
  for (const char* name : kNoGpuSwitches)
    command_line->AppendSwitch(name);
}

void BrowserApp::OnBeforeChildProcessLaunch(
    CefRefPtr<CefCommandLine> command_line) {
  standin::SubprocessEvent event;
  event.state = "launch";
  const std::string process_type =
      command_line->GetSwitchValue("type").ToString();
  // Tests whether the option was given, not its text: an empty value still adds the switch, and
  // other process types never get it.
  if (bridge_origins_ && process_type == "renderer")
    command_line->AppendSwitchWithValue("bridge-origins", *bridge_origins_);
  // The watcher is told of the launch here, and what it returns travels on the child's own command
  // line.
  command_line->AppendSwitchWithValue(ChildProcessWatcher::kLaunchSwitch,
                                      watcher_->Launching(process_type));
  event.process_type = process_type;
  channel_->Write(standin::EventToJson(event));
}

}  // namespace host
