#include "host/cef_browser/browser_app.h"

#include <utility>

#include "cef/binding/capi/values.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/cpp_to_c.h"
#include "cef/binding/no_throw.h"
#include "host/cef_browser/cef_ref.h"
#include "host/cef_browser/channel.h"

namespace cef_browser {

namespace {

using cef_binding::BorrowString;
using cef_binding::CppToC;
using cef_binding::NoThrow;
using cef_binding::TakeString;

// What CEF runs with unless a GPU process is asked for.
constexpr const char* kNoGpuSwitches[] = {"disable-gpu",
                                          "disable-gpu-compositing"};

// Adds --bridge-origins=|origins| to a renderer's |line|.
void AddBridgeOrigins(cef_command_line_t* line, const std::u16string& origins) {
  const CefString name("bridge-origins");
  const CefString value(origins);
  const cef_string_t borrowed_name = BorrowString(name);
  const cef_string_t borrowed_value = BorrowString(value);
  line->append_switch_with_value(line, &borrowed_name, &borrowed_value);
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
            const std::string process_type =
                TakeString(line->get_switch_value(line.get(), &name))
                    .ToString();
            const auto& origins = Get(self)->bridge_origins();
            if (origins && process_type == "renderer")
              AddBridgeOrigins(line.get(), *origins);
            event["process_type"] = process_type;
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
                       bool with_gpu_process,
                       std::optional<std::u16string> bridge_origins)
    : channel_(channel),
      with_gpu_process_(with_gpu_process),
      bridge_origins_(std::move(bridge_origins)) {}

// static
cef_app_t* BrowserApp::Wrap(CefRefPtr<BrowserApp> app) {
  return App::Wrap(app);
}

}  // namespace cef_browser
