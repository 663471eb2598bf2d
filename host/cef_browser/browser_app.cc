#include "host/cef_browser/browser_app.h"

#include "cef/binding/capi/values.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/cpp_to_c.h"
#include "cef/binding/no_throw.h"
#include "host/cef_browser/cef_ref.h"
#include "host/cef_browser/channel.h"
#include "host/cef_browser/child_process_watcher.h"

namespace cef_browser {

namespace {

using cef_binding::BorrowString;
using cef_binding::CppToC;
using cef_binding::NoThrow;
using cef_binding::TakeString;

// What CEF runs with unless a GPU process is asked for.
constexpr const char* kNoGpuSwitches[] = {"disable-gpu",
                                          "disable-gpu-compositing"};

// Gives COMMAND_LINE the watcher's mark of a launch of TYPE.
void MarkLaunch(ChildProcessWatcher* watcher,
                const std::string& type,
                cef_command_line_t* command_line) {
  const CefString name(ChildProcessWatcher::kLaunchSwitch);
  const CefString mark(watcher->Launching(type));
  const cef_string_t borrowed_name = BorrowString(name);
  const cef_string_t borrowed_mark = BorrowString(mark);
  command_line->append_switch_with_value(command_line, &borrowed_name,
                                         &borrowed_mark);
}

class BrowserProcessHandler
    : public CppToC<BrowserProcessHandler,
                    BrowserApp,
                    cef_browser_process_handler_t> {
 public:
  static void FillSlots(cef_browser_process_handler_t* s) {
    s->on_before_child_process_launch =
        [](cef_browser_process_handler_t* self,
           cef_command_line_t* command_line) {
          CefRef<cef_command_line_t> line =
              CefRef<cef_command_line_t>::Adopt(command_line);
          NoThrow("on_before_child_process_launch", [&] {
            const CefString type("type");
            const cef_string_t name = BorrowString(type);
            Json::Value event(Json::objectValue);
            event["event"] = "subprocess";
            event["state"] = "launch";
            event["process_type"] =
                TakeString(line->get_switch_value(line.get(), &name))
                    .ToString();
            MarkLaunch(Get(self)->watcher(), event["process_type"].asString(),
                       line.get());
            Get(self)->channel()->Write(event);
          });
        };
  }
};

class App : public CppToC<App, BrowserApp, cef_app_t> {
 public:
  static void FillSlots(cef_app_t* s) {
    s->on_before_command_line_processing =
        [](cef_app_t* self, const cef_string_t* process_type,
           cef_command_line_t* command_line) {
          CefRef<cef_command_line_t> line =
              CefRef<cef_command_line_t>::Adopt(command_line);
          NoThrow("on_before_command_line_processing", [&] {
            const bool browser = !process_type || process_type->length == 0;
            if (!browser || Get(self)->with_gpu_process())
              return;
            for (const char* name : kNoGpuSwitches) {
              const CefString text(name);
              const cef_string_t borrowed = BorrowString(text);
              line->append_switch(line.get(), &borrowed);
            }
          });
        };
    s->get_browser_process_handler = [](cef_app_t* self) {
      return BrowserProcessHandler::Wrap(Get(self));
    };
  }
};

}  // namespace

BrowserApp::BrowserApp(Channel* channel,
                       ChildProcessWatcher* watcher,
                       bool with_gpu_process)
    : channel_(channel),
      watcher_(watcher),
      with_gpu_process_(with_gpu_process) {}

// static
cef_app_t* BrowserApp::Wrap(CefRefPtr<BrowserApp> app) {
  return App::Wrap(app);
}

}  // namespace cef_browser
