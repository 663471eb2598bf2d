/*
 * Runs one CEF process whose application turns what happens to it into text or messages a test can
 * check. RunEchoApp hands an EchoApp to CefExecuteProcess; the app is also its own render-process
 * handler, and in OnWebKitInitialized it registers an EchoHandler for the script in
 * kExtensionCode. Script calls reach EchoHandler::Execute, which finds the browser to send through
 * from the current context. Lifecycle callbacks are appended to one log string, while navigation,
 * focus and exception callbacks are sent to the browser process at once. The log is read by the
 * "Calls" reply and again after CefExecuteProcess returns.
 */
#include "standin/testing/echo_app.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "include/cef_app.h"
#include "standin/runtime/list_value.h"

// The echo app, for tests of the stand-in's processes.
//
// Renderer: OnWebKitInitialized registers the extension "v8/echo", whose
// object Echo has the native functions
//   echo(...)      returns "echo(" + the arguments described + ")"
//   send(...)      sends "EchoArgs" with one entry per argument through the
//                  current context's browser; returns whether it was sent
//   fail(text)     throws "echo failure: " + text
//   identity(x)    returns x
//   unhandled()    is not handled
// and Echo.latin1, a string of Latin-1 source text. Focus changes are sent
// as "Focus" [node, has frame], navigations as "Navigation" [url, type,
// redirect, main frame] (cancelled when the URL contains "cancel"), uncaught
// exceptions as "UncaughtException" [message, frame count]. Messages to the
// renderer: "Echo" comes back as "Echo" with the same entries, "Calls" is
// answered with "Calls" [the application callbacks so far]; others are not
// handled. Every process writes "calls: ..." to standard error at the end.

namespace standin {
namespace {

// Each native function is declared inside its wrapper, so page script reaches it only through
// Echo. The echo and send wrappers forward any number of arguments with apply; fail and identity
// pass exactly one, which is undefined when the page gives none. The pieces join without line
// breaks, so statements need their semicolons and a // comment would swallow the rest.
constexpr char16_t kExtensionCode[] =
    u"var Echo = {};"
    u"(function() {"
    u"  Echo.echo = function() {"
    u"    native function echo(); return echo.apply(this, arguments); };"
    u"  Echo.send = function() {"
    u"    native function send(); return send.apply(this, arguments); };"
    u"  Echo.fail = function(text) {"
    u"    native function fail(); return fail(text); };"
    u"  Echo.identity = function(value) {"
    u"    native function identity(); return identity(value); };"
    u"  Echo.unhandled = function() {"
    u"    native function unhandled(); return unhandled(); };"
    u"  Echo.latin1 = 'caf\u00E9';"
    u"})();";

// Tests the narrower kinds first: a value that answers to both int and double is described as int,
// and arrays and functions are named before the "object" fallback. The number 1 gives "int:1" and
// the string a gives "string:a". Doubles use the stream's default six significant digits, so
// 0.1234567 becomes "double:0.123457".
std::string Describe(CefRefPtr<CefV8Value> value) {
  std::ostringstream out;
  if (value->IsUndefined())
    out << "undefined";
  else if (value->IsNull())
    out << "null";
  else if (value->IsBool())
    out << (value->GetBoolValue() ? "true" : "false");
  else if (value->IsInt())
    out << "int:" << value->GetIntValue();
  else if (value->IsDouble())
    out << "double:" << value->GetDoubleValue();
  else if (value->IsString())
    out << "string:" << value->GetStringValue().ToString();
  else if (value->IsArray())
    out << "array";
  else if (value->IsFunction())
    out << "function";
  else
    out << "object";
  return out.str();
}

// Writes an entry for every kind of value, so list positions match argument positions. Objects
// cross only as Describe's text: an array arrives as the string "array", just as if the page had
// sent that string. Undefined and null both become a null entry.
void AppendToList(CefListValue& list, int index, CefRefPtr<CefV8Value> value) {
  if (value->IsBool())
    list.SetBool(index, value->GetBoolValue());
  else if (value->IsInt())
    list.SetInt(index, value->GetIntValue());
  else if (value->IsDouble())
    list.SetDouble(index, value->GetDoubleValue());
  else if (value->IsString())
    list.SetString(index, value->GetStringValue());
  else if (value->IsObject())
    list.SetString(index, Describe(value));
  else
    list.SetNull(index);
}

// Answers with a new message, so the received one is left as it was and is not itself sent back.
CefRefPtr<CefProcessMessage> CopyMessage(CefRefPtr<CefProcessMessage> source) {
  CefRefPtr<CefProcessMessage> copy =
      CefProcessMessage::Create(source->GetName());
  standin::CopyListEntries(*source->GetArgumentList(),
                           *copy->GetArgumentList());
  return copy;
}

// The native side of "v8/echo".
class EchoHandler : public CefV8Handler {
 public:
  EchoHandler() = default;
  EchoHandler(const EchoHandler&) = delete;
  EchoHandler& operator=(const EchoHandler&) = delete;

  // CefV8Handler methods.
  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value> /* object */,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    // True means the call was handled, whether it ends with a value in retval or with text in
    // exception; false is left for names not compared here, such as "unhandled".
    if (name == "echo") {
      std::string text = "echo(";
      // The comma goes before every argument but the first: 1 and 'a' give "echo(int:1,string:a)",
      // no arguments give "echo()".
      for (size_t i = 0; i < arguments.size(); ++i)
        text += (i ? "," : "") + Describe(arguments[i]);
      retval = CefV8Value::CreateString(text + ")");
      return true;
    }
    if (name == "send")
      return Send(arguments, retval, exception);
    if (name == "fail") {
      exception =
          "echo failure: " + (arguments.empty()
                                  ? std::string()
                                  : arguments[0]->GetStringValue().ToString());
      return true;
    }
    // The wrapper always passes one argument, so Echo.identity() gets undefined back; null is the
    // answer only to a native call without arguments.
    if (name == "identity") {
      retval = arguments.empty() ? CefV8Value::CreateNull() : arguments[0];
      return true;
    }
    return false;
  }

 private:
  static bool Send(const CefV8ValueList& arguments,
                   CefRefPtr<CefV8Value>& retval,
                   CefString& exception) {
    // The browser is looked up at each call, so the handler holds no reference to one. Both
    // failures below return true because the call was handled: the script sees an exception, not a
    // missing function.
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    if (!context) {
      exception = "no current context";
      return true;
    }
    CefRefPtr<CefBrowser> browser = context->GetBrowser();
    if (!browser) {
      exception = "the current context has no browser";
      return true;
    }
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create("EchoArgs");
    for (size_t i = 0; i < arguments.size(); ++i)
      AppendToList(*message->GetArgumentList(), static_cast<int>(i),
                   arguments[i]);
    // A refused send is not an exception: the script gets false and can go on.
    retval = CefV8Value::CreateBool(
        browser->SendProcessMessage(PID_BROWSER, message));
    return true;
  }

  IMPLEMENT_REFCOUNTING(EchoHandler);
};

// The application: its own render-process handler, logging its callbacks.
class EchoApp : public CefApp, public CefRenderProcessHandler {
 public:
  EchoApp() = default;
  EchoApp(const EchoApp&) = delete;
  EchoApp& operator=(const EchoApp&) = delete;

  const std::string& calls() const { return calls_; }
  // Whether the app's objects are referenced by nothing but the app.
  bool HoldsOnlyOwnReferences() const {
    // No handler counts as fine, since it is made only in OnWebKitInitialized, which not every
    // process reaches. Otherwise the one reference allowed is handler_ itself.
    return !handler_ || handler_->HasOneRef();
  }

  // CefApp methods.
  void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) override {
    // The closing bracket is part of both endings: a renderer logs
    // "OnBeforeCommandLineProcessing(renderer)", and ",no type)" marks a command line that is null
    // or lacks the type switch.
    Log("OnBeforeCommandLineProcessing(" + process_type.ToString() +
        (command_line && command_line->HasSwitch("type") ? ")" : ",no type)"));
  }
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> /* registrar */) override {
    Log("OnRegisterCustomSchemes");
  }
  CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() override {
    Log("GetResourceBundleHandler");
    return nullptr;
  }
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    Log("GetRenderProcessHandler");
    // This hands out a counted reference to the app, which must be released before RunEchoApp
    // makes its check.
    return this;
  }

  // CefRenderProcessHandler methods.
  void OnRenderThreadCreated(CefRefPtr<CefListValue> extra_info) override {
    Log(extra_info ? "OnRenderThreadCreated" : "OnRenderThreadCreated(null)");
  }
  void OnWebKitInitialized() override {
    Log("OnWebKitInitialized");
    // Kept in handler_ as well as passed on, so that its reference count can still be examined
    // after the process has ended.
    handler_ = new EchoHandler();
    if (!CefRegisterExtension("v8/echo", kExtensionCode, handler_))
      Log("registration failed");
  }
  void OnBrowserCreated(CefRefPtr<CefBrowser> browser) override {
    Log("OnBrowserCreated(" + std::to_string(browser->GetIdentifier()) + ")");
  }
  void OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) override {
    Log("OnBrowserDestroyed(" + std::to_string(browser->GetIdentifier()) + ")");
  }
  bool OnBeforeNavigation(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          NavigationType navigation_type,
                          bool is_redirect) override {
    // The message goes out before the verdict, so cancelled navigations are reported too.
    const std::string url = request->GetURL().ToString();
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create("Navigation");
    CefRefPtr<CefListValue> arguments = message->GetArgumentList();
    arguments->SetString(0, url);
    arguments->SetInt(1, navigation_type);
    arguments->SetBool(2, is_redirect);
    arguments->SetBool(3, frame && frame->IsMain());
    browser->SendProcessMessage(PID_BROWSER, message);
    // True cancels. The match is case-sensitive and covers the whole URL, so "/page?x=cancelled"
    // is stopped but "/Cancel" is not.
    return url.find("cancel") != std::string::npos;
  }
  void OnContextCreated(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override {
    Log("OnContextCreated(" + std::to_string(browser->GetIdentifier()) +
        (Consistent(browser, frame, context) ? ")" : ",inconsistent)"));
  }
  void OnContextReleased(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override {
    // The same test as at creation: a plain ")" needs the context to be still valid and current
    // during the release callback.
    Log("OnContextReleased(" + std::to_string(browser->GetIdentifier()) +
        (Consistent(browser, frame, context) ? ")" : ",inconsistent)"));
  }
  void OnUncaughtException(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> /* frame */,
                           CefRefPtr<CefV8Context> /* context */,
                           CefRefPtr<CefV8Exception> exception,
                           CefRefPtr<CefV8StackTrace> stackTrace) override {
    CefRefPtr<CefProcessMessage> message =
        CefProcessMessage::Create("UncaughtException");
    message->GetArgumentList()->SetString(0, exception->GetMessage());
    message->GetArgumentList()->SetInt(1, stackTrace->GetFrameCount());
    browser->SendProcessMessage(PID_BROWSER, message);
  }
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefDOMNode> node) override {
    // A null node means that nothing has the focus, so it is tested before IsEditable is called on
    // it.
    const char* kind = !node                ? "none"
                       : node->IsEditable() ? "editable"
                                            : "non_editable";
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("Focus");
    message->GetArgumentList()->SetString(0, kind);
    message->GetArgumentList()->SetBool(1, static_cast<bool>(frame));
    browser->SendProcessMessage(PID_BROWSER, message);
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override {
    if (source_process != PID_BROWSER)
      return false;
    const CefString name = message->GetName();
    // The result of the send is returned, so a reply that could not be sent makes the message
    // count as not handled.
    if (name == "Echo")
      return browser->SendProcessMessage(PID_BROWSER, CopyMessage(message));
    if (name != "Calls")
      return false;
    CefRefPtr<CefProcessMessage> reply = CefProcessMessage::Create("Calls");
    // A snapshot: callbacks logged after this reply appear only in the line written at the end.
    reply->GetArgumentList()->SetString(0, calls_);
    return browser->SendProcessMessage(PID_BROWSER, reply);
  }

 private:
  // Whether the context is the frame's and the browser's, and current.
  static bool Consistent(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) {
    // Checks the links in both directions, from the context to its browser and frame and from the
    // frame back. The comparisons are of object identity, so an equivalent but separate wrapper
    // object counts as inconsistent.
    return context->IsValid() && context->GetBrowser() == browser &&
           context->GetFrame() == frame && frame->GetV8Context() == context &&
           frame->GetBrowser() == browser && frame->IsMain() &&
           CefV8Context::GetCurrentContext() == context;
  }

  void Log(const std::string& call) {
    // Two calls A and B are stored as "A,B". Entries may hold commas themselves, as in
    // "OnContextCreated(1,inconsistent)", so splitting at commas does not recover them.
    calls_ += (calls_.empty() ? "" : ",") + call;
  }

  std::string calls_;
  CefRefPtr<EchoHandler> handler_;

  IMPLEMENT_REFCOUNTING(EchoApp);
};

}  // namespace

int RunEchoApp(const CefMainArgs& args) {
  CefRefPtr<EchoApp> app = new EchoApp();
  // Returns once the process's work is over, or at once with -1 when the command line names no
  // process type.
  const int code = CefExecuteProcess(args, app, nullptr);
  std::fprintf(stderr, "calls: %s\n", app->calls().c_str());
  // By now the app should be held by this variable alone and the handler by the app alone. The log
  // is written first so that it is there even when a leak replaces the exit code: a run that ended
  // with 0 then returns 125.
  if (!app->HasOneRef() || !app->HoldsOnlyOwnReferences()) {
    std::fprintf(stderr, "references still held after CefExecuteProcess\n");
    return kEchoLeakExitCode;
  }
  return code;
}

}  // namespace standin
