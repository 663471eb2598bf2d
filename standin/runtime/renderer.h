#ifndef STANDIN_RUNTIME_RENDERER_H_
#define STANDIN_RUNTIME_RENDERER_H_

#include <map>
#include <memory>
#include <string>

#include <json/value.h>

#include "include/cef_render_process_handler.h"
#include "standin/channel/protocol.h"
#include "standin/runtime/browser.h"
#include "standin/runtime/script_engine.h"
#include "standin/runtime/stdio_channel.h"
#include "standin/runtime/v8_context.h"

namespace standin {

// A renderer's command loop: browsers, their frames' contexts and the calls
// into the render-process handler that the host's commands stand for.
class Renderer : public MessageSink {
 public:
  // |handler| may be null (an application without one); |engine| too (a
  // build without a script engine).
  Renderer(StdioChannel& channel,
           CefRefPtr<CefRenderProcessHandler> handler,
           ScriptEngine* engine);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer() override;

  // Serves commands until `exit` (its code) or the end of input (0).
  int Serve();

  // MessageSink methods.
  bool Send(CefBrowser& browser,
            CefProcessId target,
            CefRefPtr<CefProcessMessage> message) override;

 private:
  // A browser with the context of its main frame.
  struct BrowserState {
    CefRefPtr<Browser> browser;
    CefRefPtr<V8Context> context;
    std::unique_ptr<ScriptContext> script;
  };

  // Carries out |command|, filling |answer|; false with |error| when it
  // cannot be done.
  bool Handle(const Command& command, Json::Value& answer, std::string& error);

  bool CreateBrowser(int id, const std::string& url, std::string& error);
  bool DestroyBrowser(int id, std::string& error);
  bool RunScript(const Command& command,
                 BrowserState& state,
                 Json::Value& answer,
                 std::string& error);
  void Focus(const Command& command, BrowserState& state);
  bool CallNative(const Command& command,
                  BrowserState& state,
                  Json::Value& answer,
                  std::string& error);
  void Navigate(const Command& command,
                BrowserState& state,
                Json::Value& answer);
  bool SendToRenderer(const Command& command,
                      BrowserState& state,
                      Json::Value& answer,
                      std::string& error);
  Json::Value ListExtensions() const;

  // Releases the context of |state| (telling the handler when |notify|) and
  // closes its browser.
  void Teardown(BrowserState& state, bool notify);

  StdioChannel& channel_;
  CefRefPtr<CefRenderProcessHandler> handler_;
  ScriptEngine* const engine_;
  std::map<int, BrowserState> browsers_;
  bool fail_next_send_ = false;
};

// Serves `exit` alone for a process of |process_type| that is not a renderer.
int ServeExitOnly(StdioChannel& channel, const std::string& process_type);

}  // namespace standin

#endif  // STANDIN_RUNTIME_RENDERER_H_
