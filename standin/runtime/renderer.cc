#include "standin/runtime/renderer.h"

#include <utility>

#include "standin/channel/list_json.h"
#include "standin/runtime/dom_node.h"
#include "standin/runtime/extension_registry.h"
#include "standin/runtime/list_value.h"
#include "standin/runtime/v8_value.h"

namespace standin {
namespace {

// A navigation's request: its URL.
class Request : public CefRequest {
 public:
  explicit Request(const CefString& url) : url_(url) {}
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  // CefRequest methods.
  CefString GetURL() override { return url_; }

 private:
  const CefString url_;

  IMPLEMENT_REFCOUNTING(Request);
};

Json::Value Answer(const Command& command) {
  Json::Value answer(Json::objectValue);
  if (!command.id.isNull())
    answer["id"] = command.id;
  answer["ok"] = true;
  return answer;
}

Json::Value ErrorAnswer(const Json::Value& id, const std::string& error) {
  Json::Value answer(Json::objectValue);
  if (!id.isNull())
    answer["id"] = id;
  answer["ok"] = false;
  answer["error"] = error;
  return answer;
}

const char* TargetName(CefProcessId target) {
  return target == PID_BROWSER ? "browser" : "renderer";
}

bool NeedsBrowser(CommandType type) {
  return type != CommandType::kCreateBrowser &&
         type != CommandType::kFailNextSend &&
         type != CommandType::kListExtensions && type != CommandType::kExit;
}

}  // namespace

Renderer::Renderer(StdioChannel& channel,
                   CefRefPtr<CefRenderProcessHandler> handler,
                   ScriptEngine* engine)
    : channel_(channel), handler_(std::move(handler)), engine_(engine) {}

Renderer::~Renderer() {
  for (auto& entry : browsers_)
    Teardown(entry.second, false);
}

int Renderer::Serve() {
  std::string line;
  while (channel_.ReadLine(line)) {
    Command command;
    std::string error;
    Json::Value answer;
    if (!ParseCommand(line, command, error)) {
      channel_.Write(ErrorAnswer(command.id, error));
      continue;
    }
    if (command.type == CommandType::kExit) {
      channel_.Write(Answer(command));
      return command.exit_code;
    }
    answer = Answer(command);
    if (!Handle(command, answer, error))
      answer = ErrorAnswer(command.id, error);
    channel_.Write(answer);
  }
  return 0;
}

bool Renderer::Handle(const Command& command,
                      Json::Value& answer,
                      std::string& error) {
  if (command.type == CommandType::kCreateBrowser)
    return CreateBrowser(command.browser, command.url, error);
  if (command.type == CommandType::kFailNextSend) {
    fail_next_send_ = true;
    return true;
  }
  if (command.type == CommandType::kListExtensions) {
    answer["extensions"] = ListExtensions();
    return true;
  }
  if (!NeedsBrowser(command.type))
    return true;
  const auto found = browsers_.find(command.browser);
  if (found == browsers_.end()) {
    error = "no browser " + std::to_string(command.browser);
    return false;
  }
  BrowserState& state = found->second;
  switch (command.type) {
    case CommandType::kDestroyBrowser:
      return DestroyBrowser(command.browser, error);
    case CommandType::kRunScript:
      return RunScript(command, state, answer, error);
    case CommandType::kFocus:
      Focus(command, state);
      return true;
    case CommandType::kCallNative:
      return CallNative(command, state, answer, error);
    case CommandType::kNavigate:
      Navigate(command, state, answer);
      return true;
    case CommandType::kSendToRenderer:
      SendToRenderer(command, state, answer);
      return true;
    default:
      return true;
  }
}

bool Renderer::CreateBrowser(int id, const CefString& url, std::string& error) {
  if (browsers_.count(id)) {
    error = "browser " + std::to_string(id) + " exists already";
    return false;
  }
  BrowserState& state = browsers_[id];
  state.browser = new Browser(id, this);
  if (handler_)
    handler_->OnBrowserCreated(state.browser.get());
  if (engine_) {
    state.script = engine_->NewContext(error);
    if (!state.script)
      return false;
  }
  Frame& frame = state.browser->main_frame();
  frame.SetURL(url);
  state.context = new V8Context(state.browser.get(), &frame);
  frame.SetV8Context(state.context.get());
  if (handler_) {
    CurrentContextScope scope(state.context.get());
    handler_->OnContextCreated(state.browser.get(), &frame,
                               state.context.get());
  }
  return true;
}

bool Renderer::DestroyBrowser(int id, std::string& error) {
  const auto found = browsers_.find(id);
  if (found == browsers_.end()) {
    error = "no browser " + std::to_string(id);
    return false;
  }
  Teardown(found->second, true);
  browsers_.erase(found);
  return true;
}

void Renderer::Teardown(BrowserState& state, bool notify) {
  CefRefPtr<Browser> browser = state.browser;
  if (state.context) {
    if (notify && handler_) {
      CurrentContextScope scope(state.context.get());
      handler_->OnContextReleased(browser.get(), &browser->main_frame(),
                                  state.context.get());
    }
    browser->main_frame().SetV8Context(nullptr);
    state.context->Invalidate();
    state.context = nullptr;
  }
  state.script.reset();
  if (notify && handler_)
    handler_->OnBrowserDestroyed(browser.get());
  browser->Close();
}

bool Renderer::RunScript(const Command& command,
                         BrowserState& state,
                         Json::Value& answer,
                         std::string& error) {
  if (!engine_) {
    error = "this build has no script engine: use call_native";
    return false;
  }
  if (!state.script) {
    error =
        "browser " + std::to_string(command.browser) + " has no script context";
    return false;
  }
  ScriptResult result;
  {
    CurrentContextScope scope(state.context.get());
    result = state.script->Run(command.code);
  }
  if (!result.exception) {
    answer["result"] = DescribeV8Value(result.value);
    return true;
  }
  answer["exception"] = result.exception->GetMessage().ToString();
  if (handler_) {
    CurrentContextScope scope(state.context.get());
    handler_->OnUncaughtException(
        state.browser.get(), &state.browser->main_frame(), state.context.get(),
        result.exception, result.stack_trace);
  }
  return true;
}

void Renderer::Focus(const Command& command, BrowserState& state) {
  if (!handler_)
    return;
  CefRefPtr<CefDOMNode> node;
  if (command.node != FocusNode::kNone)
    node = new DomNode(command.node == FocusNode::kEditable);
  CefRefPtr<CefFrame> frame;
  if (command.frame)
    frame = &state.browser->main_frame();
  handler_->OnFocusedNodeChanged(state.browser.get(), frame, node);
}

bool Renderer::CallNative(const Command& command,
                          BrowserState& state,
                          Json::Value& answer,
                          std::string& error) {
  const Extension* extension = FindExtensionForNative(command.name);
  if (!extension || !extension->handler) {
    error = "no registered extension declares native function " +
            command.name.ToString();
    return false;
  }
  CefRefPtr<CefV8Handler> handler = extension->handler;
  CefRefPtr<V8Context> context;
  if (command.context == CallContext::kBrowser)
    context = state.context;
  else if (command.context == CallContext::kDetached)
    context = new V8Context(nullptr, nullptr);
  CefRefPtr<CefV8Value> retval = command.retval;
  CefString exception;
  bool handled;
  {
    CurrentContextScope scope(context.get());
    // The receiver of a plain call: the global object.
    handled =
        handler->Execute(command.name, new V8Value(V8Value::Kind::kObject),
                         command.arguments, retval, exception);
  }
  if (command.context == CallContext::kDetached)
    context->Invalidate();
  answer["handled"] = handled;
  if (retval)
    answer["retval"] = DescribeV8Value(retval);
  answer["exception"] = exception.ToString();
  return true;
}

void Renderer::Navigate(const Command& command,
                        BrowserState& state,
                        Json::Value& answer) {
  bool cancel = false;
  if (handler_) {
    cancel = handler_->OnBeforeNavigation(
        state.browser.get(), &state.browser->main_frame(),
        new Request(command.url), command.navigation_type, command.redirect);
  }
  answer["cancel"] = cancel;
}

void Renderer::SendToRenderer(const Command& command,
                              BrowserState& state,
                              Json::Value& answer) {
  bool handled = false;
  if (handler_) {
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create(command.name);
    CopyListEntries(*command.list, *message->GetArgumentList());
    handled = handler_->OnProcessMessageReceived(state.browser.get(),
                                                 PID_BROWSER, message);
  }
  answer["handled"] = handled;
}

Json::Value Renderer::ListExtensions() const {
  Json::Value extensions(Json::arrayValue);
  for (const Extension& extension : RegisteredExtensions()) {
    Json::Value entry(Json::objectValue);
    entry["name"] = extension.name.ToString();
    entry["code"] = extension.code.ToString();
    extensions.append(entry);
  }
  return extensions;
}

bool Renderer::Send(CefBrowser& browser,
                    CefProcessId target,
                    CefRefPtr<CefProcessMessage> message) {
  const bool delivered = target == PID_BROWSER && !fail_next_send_;
  fail_next_send_ = false;
  Json::Value event(Json::objectValue);
  event["event"] = "message";
  event["browser"] = browser.GetIdentifier();
  event["target"] = TargetName(target);
  event["name"] = message->GetName().ToString();
  event["args"] = standin::ListToJson(message->GetArgumentList());
  event["delivered"] = delivered;
  channel_.Write(event);
  return delivered;
}

int ServeExitOnly(StdioChannel& channel, const std::string& process_type) {
  std::string line;
  while (channel.ReadLine(line)) {
    Command command;
    std::string error;
    if (!ParseCommand(line, command, error)) {
      channel.Write(ErrorAnswer(command.id, error));
    } else if (command.type != CommandType::kExit) {
      channel.Write(ErrorAnswer(
          command.id, "a " + process_type + " process serves only exit"));
    } else {
      channel.Write(Answer(command));
      return command.exit_code;
    }
  }
  return 0;
}

}  // namespace standin
