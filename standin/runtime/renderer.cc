/*
 * Carries out channel commands in a render process: Serve reads a line, Handle acts on it, and one
 * answer goes back for each line. A browser's state joins the Browser, its V8Context and, when
 * there is an engine, a script context; CreateBrowser builds these in order and Teardown takes
 * them apart, calling the application's handler at set points. Send writes messages as events to
 * the same channel, so an event raised while a command runs comes before that command's answer.
 */
#include "standin/runtime/renderer.h"

#include <utility>

#include "standin/channel/list_json.h"
#include "standin/channel/protocol.h"
#include "standin/runtime/dom_node.h"
#include "standin/runtime/extension_registry.h"
#include "standin/runtime/v8_value.h"
#include "standin/runtime/v8_value_json.h"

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

const char* TargetName(CefProcessId target) {
  return target == PID_BROWSER ? "browser" : "renderer";
}

}  // namespace

Renderer::Renderer(StdioChannel& channel,
                   CefRefPtr<CefRenderProcessHandler> handler,
                   ScriptEngine* engine)
    : channel_(channel), handler_(std::move(handler)), engine_(engine) {}

Renderer::~Renderer() {
  // No notifications here: only an explicit destroy command makes the handler hear of the release.
  for (auto& entry : browsers_)
    Teardown(entry.second, false);
}

// Returns the exit code of an exit command, or 0 when the input ends without one. A line that does
// not parse is answered with an error and does not end the loop.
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
      channel_.Write(OkAnswer(command.id));
      return command.exit_code;
    }
    answer = OkAnswer(command.id);
    // On failure the prepared answer is replaced as a whole, so fields that Handle had already
    // added are dropped.
    if (!Handle(command, answer, error))
      answer = ErrorAnswer(command.id, error);
    channel_.Write(answer);
  }
  return 0;
}

// Works in two stages. The first switch takes the commands that need no existing browser; the
// others fall through to the lookup, so the second switch can rely on a valid state.
bool Renderer::Handle(const Command& command,
                      Json::Value& answer,
                      std::string& error) {
  switch (command.type) {
    case CommandType::kCreateBrowser:
      return CreateBrowser(command.browser, command.url, error);
    case CommandType::kFailNextSend:
      // Takes effect once, on the next Send of whichever browser.
      fail_next_send_ = true;
      return true;
    case CommandType::kListExtensions:
      answer["extensions"] = ListExtensions();
      return true;
    case CommandType::kScreenshot:
      error = CannotCarryOut("renderer", command.type);
      return false;
    case CommandType::kExit:
      return true;
    default:
      break;
  }
  const auto found = browsers_.find(command.browser);
  if (found == browsers_.end()) {
    error = "no browser " + std::to_string(command.browser);
    return false;
  }
  BrowserState& state = found->second;
  switch (command.type) {
    case CommandType::kDestroyBrowser:
      // This erases the map entry that state refers to, so state must not be used afterwards.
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
      return SendToRenderer(command, state, answer, error);
    default:
      return true;
  }
}

bool Renderer::CreateBrowser(int id,
                             const std::string& url,
                             std::string& error) {
  // Must come before the operator[] below, which would return the existing entry and let it be
  // overwritten.
  if (browsers_.count(id)) {
    error = "browser " + std::to_string(id) + " exists already";
    return false;
  }
  BrowserState& state = browsers_[id];
  state.browser = new Browser(id, this);
  // At this point the frame has no URL and no V8 context yet; the handler gets the context later,
  // in OnContextCreated.
  if (handler_)
    handler_->OnBrowserCreated(state.browser.get());
  if (engine_) {
    // On failure the browser stays in the map without contexts: RunScript then answers with an
    // error, and Teardown skips the context steps.
    state.script = engine_->NewContext(error);
    if (!state.script)
      return false;
  }
  Frame& frame = state.browser->main_frame();
  frame.SetURL(url);
  state.context = new V8Context(state.browser.get(), &frame);
  // The frame keeps only a raw pointer, while state.context owns the context. It is set before the
  // callback so that the handler can reach the context through the frame.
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

// The order matters. The handler sees the release while the frame still has its context; then the
// frame's raw pointer is cleared before the owning reference goes, so it never dangles. The script
// context outlives the release callback, and the browser is closed only after OnBrowserDestroyed.
// With notify false the same steps run without the callbacks.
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
  // Declared outside the block, so that the result survives the scope that makes the context
  // current.
  ScriptResult result;
  {
    CurrentContextScope scope(state.context.get());
    result = state.script->Run(command.code);
  }
  if (!result.exception) {
    answer["result"] = DescribeV8Value(result.value);
    return true;
  }
  // A script that throws is still a command carried out: the answer is a success with "exception"
  // in place of "result".
  answer["exception"] = result.exception->GetMessage().ToString();
  if (handler_) {
    CurrentContextScope scope(state.context.get());
    handler_->OnUncaughtException(
        state.browser.get(), &state.browser->main_frame(), state.context.get(),
        result.exception, result.stack_trace);
  }
  return true;
}

// Without a handler this does nothing, and the command still succeeds. A null node stands for no
// focused node, and a null frame is passed when the command asks for none.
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

// Calls an extension's handler directly, with no script involved, so it works without an engine.
// The name is looked up in the registered sources, and the first extension that declares it is
// used, even if a later one does too.
bool Renderer::CallNative(const Command& command,
                          BrowserState& state,
                          Json::Value& answer,
                          std::string& error) {
  const Extension* extension = FindExtensionForNative(command.name);
  if (!extension || !extension->handler) {
    error = "no registered extension declares native function " + command.name;
    return false;
  }
  // Holds the handler by its own reference: if Execute registers another extension, the vector may
  // move its storage and the extension pointer would dangle.
  CefRefPtr<CefV8Handler> handler = extension->handler;
  // Stays null for any other choice, so the handler then runs with no context. A detached context
  // is a fresh one without browser or frame.
  CefRefPtr<V8Context> context;
  if (command.context == CallContext::kBrowser)
    context = state.context;
  else if (command.context == CallContext::kDetached)
    context = new V8Context(nullptr, nullptr);
  CefRefPtr<CefV8Value> retval;
  // A retval in the command is what the handler finds on entry, and it may replace it. Without one
  // it starts as null.
  if (!command.retval.isNull())
    retval = V8ValueFromJson(command.retval);
  CefString exception;
  bool handled;
  {
    CurrentContextScope scope(context.get());
    // The receiver of a plain call: the global object.
    handled =
        handler->Execute(command.name, new V8Value(V8Value::Kind::kObject),
                         V8ValuesFromJson(command.args), retval, exception);
  }
  // No browser state owns a detached context, so Teardown would never invalidate it.
  if (command.context == CallContext::kDetached)
    context->Invalidate();
  answer["handled"] = handled;
  // "retval" is left out when the pointer is null, whereas "exception" is always present and empty
  // when none was set.
  if (retval)
    answer["retval"] = DescribeV8Value(retval);
  answer["exception"] = exception.ToString();
  return true;
}

void Renderer::Navigate(const Command& command,
                        BrowserState& state,
                        Json::Value& answer) {
  // Without a handler nothing objects, so the navigation is not cancelled.
  bool cancel = false;
  if (handler_) {
    cancel = handler_->OnBeforeNavigation(
        state.browser.get(), &state.browser->main_frame(),
        new Request(command.url),
        static_cast<cef_navigation_type_t>(command.navigation_type),
        command.redirect);
  }
  answer["cancel"] = cancel;
}

bool Renderer::SendToRenderer(const Command& command,
                              BrowserState& state,
                              Json::Value& answer,
                              std::string& error) {
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(command.name);
  // Arguments that cannot be converted end the command here, before the handler sees a half-filled
  // message.
  if (!SetListEntriesFromJson(*message->GetArgumentList(), command.args,
                              error)) {
    return false;
  }
  // PID_BROWSER is the source: the command plays the part of the browser process. With no handler,
  // "handled" is false.
  answer["handled"] =
      handler_ && handler_->OnProcessMessageReceived(state.browser.get(),
                                                     PID_BROWSER, message);
  return true;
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
  // Only messages to the browser process can be delivered. The flag is cleared by this send
  // whatever its target, so a message to the renderer uses it up as well.
  const bool delivered = target == PID_BROWSER && !fail_next_send_;
  fail_next_send_ = false;
  MessageEvent event;
  event.browser = browser.GetIdentifier();
  event.target = TargetName(target);
  event.name = message->GetName().ToString();
  event.args = ListToJson(message->GetArgumentList());
  event.delivered = delivered;
  // The event is written for undelivered messages too, with delivered false.
  channel_.Write(EventToJson(event));
  return delivered;
}

// The loop for processes that have no Renderer: commands other than exit get an error naming the
// process type, and the end of the input gives 0, as in Serve.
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
      channel.Write(OkAnswer(command.id));
      return command.exit_code;
    }
  }
  return 0;
}

}  // namespace standin
