// A libcef.dll of our own for render.exe, built from the counting fakes with
// libcef 3.2454's export names and calling conventions: its
// cef_execute_process plays a renderer's life from the C side as libcef
// calls an application, with the arguments libcef passes, and checks each
// thing render does. It prints every step, ends with "every check passed"
// and exit code 0, or names what failed and returns 1.
//
// The environment sets what the data file holds (FAKE_LIBCEF_AUTH,
// FAKE_LIBCEF_TOKEN); FAKE_LIBCEF_API_HASH makes it a library of another
// API, every export of which but cef_api_hash ends the process with 99.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cef/testing/fake_library.h"
#include "cef/testing/fake_objects.h"
#include "cef/testing/fake_strings.h"

namespace {

using cef_binding::FakeBrowser;
using cef_binding::FakeCommandLine;
using cef_binding::FakeContext;
using cef_binding::FakeFrame;
using cef_binding::FakeList;
using cef_binding::FakeMessage;
using cef_binding::FakeNode;
using cef_binding::FakeStruct;
using cef_binding::FakeValue;
using cef_binding::Library;
using cef_binding::ListEntry;
using cef_binding::Pass;
using cef_binding::SentMessage;
using cef_binding::Units;

// The extension's script, as pages must receive it.
constexpr char16_t kBridgeScript[] =
    u"var WinNativeBridge;if (!WinNativeBridge)    WinNativeBridge = {};"
    u"(function() {    WinNativeBridge.getAuth = function() {        "
    u"native function getAuth();        return getAuth();    };    "
    u"WinNativeBridge.toCreateCourse = function() {        "
    u"native function toCreateCourse();        return toCreateCourse();    };"
    u"    WinNativeBridge.toGrabOrders = function() {        "
    u"native function toGrabOrders();        return toGrabOrders();    };    "
    u"QelCefWebFunction = function(param) {\t\t"
    u"native function QelCefWebFunction(param);\t\t"
    u"return QelCefWebFunction(param);    };    "
    u"WinNativeBridge.getToken = function() {        "
    u"native function getToken();        return getToken();    };})();";

// A payload beyond ASCII, with a surrogate pair.
constexpr char16_t kPayload[] = u"course \u6570\u636e \U0001F600";

int failures = 0;

// |text| for the transcript: ASCII as it is, other units as \uXXXX.
std::string Printable(const std::u16string& text) {
  std::string printable;
  for (char16_t unit : text) {
    if (unit >= 0x20 && unit < 0x7F) {
      printable += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04X", unit);
      printable += escaped;
    }
  }
  return printable;
}

void Say(const std::string& text) {
  std::printf("fake libcef: %s\n", text.c_str());
  std::fflush(stdout);
}

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    Say("FAIL: " + what);
  }
}

std::u16string Environment(const wchar_t* name) {
  wchar_t value[512];
  const DWORD length = GetEnvironmentVariableW(name, value, 512);
  return length > 0 && length < 512
             ? std::u16string(reinterpret_cast<char16_t*>(value), length)
             : std::u16string();
}

// Everything a renderer of libcef hands render, with the references it
// keeps itself; the last check wants every one back.
struct Renderer {
  FakeBrowser browser{1};
  FakeFrame frame{&browser, u"file:///C:/page.html"};
  FakeContext context{&browser, &frame};
  FakeCommandLine command_line;
  FakeCommandLine global_command_line;
  FakeStruct<cef_scheme_registrar_t> registrar;
  FakeList extra_info;
  FakeValue receiver{FakeValue::Type::kObject};
  FakeNode editable{true};
  FakeNode not_editable{false};
  // What render made through the library.
  std::deque<FakeValue> values;
  std::deque<FakeMessage> messages;
  bool in_context = false;
  int registrations = 0;
  std::u16string extension_name;
  std::u16string extension_code;
  cef_v8handler_t* v8_handler = nullptr;

  Renderer() { browser.main_frame = &frame; }

  // The library's exports as this renderer answers them.
  void Serve() {
    Library().global_command_line = [this] {
      return Pass(global_command_line);
    };
    Library().current_context = [this] {
      return in_context ? Pass(context) : nullptr;
    };
    Library().entered_context = Library().current_context;
    Library().create_bool = [this](int value) {
      FakeValue& made = values.emplace_back(FakeValue::Type::kBool);
      made.int_value = value;
      return made.get();
    };
    Library().create_string = [this](const cef_string_t* value) {
      FakeValue& made = values.emplace_back(FakeValue::Type::kString);
      made.string_value = Units(value);
      return made.get();
    };
    Library().create_message = [this](const cef_string_t* name) {
      return messages.emplace_back(Units(name)).get();
    };
    Library().register_extension = [this](const cef_string_t* name,
                                          const cef_string_t* code,
                                          cef_v8handler_t* handler) {
      ++registrations;
      extension_name = Units(name);
      extension_code = Units(code);
      v8_handler = handler;
      return 1;
    };
  }

  // The messages sent since the last call.
  std::vector<SentMessage> Sent() {
    std::vector<SentMessage> sent;
    sent.swap(browser.sent);
    return sent;
  }
};

ListEntry Text(const std::u16string& text) {
  ListEntry entry;
  entry.type = VTYPE_STRING;
  entry.string_value = text;
  return entry;
}

ListEntry Flag(bool value) {
  ListEntry entry;
  entry.type = VTYPE_BOOL;
  entry.int_value = value;
  return entry;
}

// Whether |sent| is exactly one message |name| to the browser process with
// |arguments|.
bool SentOnce(const std::vector<SentMessage>& sent,
              const std::u16string& name,
              const std::vector<ListEntry>& arguments) {
  return sent.size() == 1 && sent[0].target == PID_BROWSER &&
         sent[0].name == name && sent[0].arguments == arguments;
}

// Calls |function| as V8 calls a native function of the extension: its
// name, the receiver, the arguments (each with a reference for the
// callee), a null result and an empty exception. Returns the result's
// fake (its reference dropped), null for none.
FakeValue* CallNative(Renderer& renderer,
                      const std::u16string& function,
                      std::vector<cef_v8value_t*> arguments) {
  cef_v8handler_t* handler = renderer.v8_handler;
  const cef_string_t name = {const_cast<char16_t*>(function.data()),
                             function.size(), nullptr};
  cef_v8value_t* retval = nullptr;
  cef_string_t exception = {};
  const int handled =
      handler->execute(handler, &name, Pass(renderer.receiver),
                       arguments.size(), arguments.data(), &retval, &exception);
  Check(handled == 1, Printable(function) + " is handled");
  Check(Units(&exception).empty(), Printable(function) + " throws nothing");
  cef_string_utf16_clear(&exception);
  if (!retval) {
    return nullptr;
  }
  retval->base.release(&retval->base);
  return FakeValue::Of(retval);
}

void CheckLookup(Renderer& renderer,
                 const std::u16string& function,
                 const std::u16string& stored) {
  const FakeValue* result = CallNative(renderer, function, {});
  const bool answered = result && result->type == FakeValue::Type::kString;
  Check(answered && result->string_value == stored,
        Printable(function) + "() answers what the data file holds");
  Check(renderer.Sent().empty(), Printable(function) + "() sends nothing");
  if (answered) {
    Say(Printable(function) + "() answered \"" +
        Printable(result->string_value) + "\" from the data file");
  }
}

void CheckRelay(Renderer& renderer,
                const std::u16string& function,
                const std::u16string& payload,
                std::vector<cef_v8value_t*> arguments) {
  const FakeValue* result = CallNative(renderer, function, arguments);
  Check(result && result->type == FakeValue::Type::kBool && result->int_value,
        Printable(function) + " answers true");
  Check(
      SentOnce(renderer.Sent(), u"JsCallback", {Text(function), Text(payload)}),
      Printable(function) + " sends JsCallback [\"" + Printable(function) +
          "\", \"" + Printable(payload) + "\"]");
  Say(Printable(function) + " sent JsCallback [\"" + Printable(function) +
      "\", \"" + Printable(payload) + "\"] and answered true");
}

// Focus moves to |node| (null: to no node, without a frame).
void Focus(Renderer& renderer,
           cef_render_process_handler_t* handler,
           FakeNode* node) {
  handler->on_focused_node_changed(handler, Pass(renderer.browser),
                                   node ? Pass(renderer.frame) : nullptr,
                                   node ? Pass(*node) : nullptr);
}

// Drops a reference libcef held of ours: it must be the last one.
template <class Struct>
void ReleaseLast(Struct* structure, const std::string& what) {
  Check(structure->base.has_one_ref(&structure->base) &&
            structure->base.release(&structure->base) == 1,
        "libcef's reference to " + what + " is its last");
}

template <class Struct>
void CheckAllReleased(FakeStruct<Struct>& fake, const std::string& what) {
  // The renderer's own reference.
  fake->base.release(&fake->base);
  Check(fake.references() == 0 && fake.over_releases() == 0,
        what + " got back every reference it handed render, once");
}

int RunRenderer(const cef_main_args_t* args,
                cef_app_t* app,
                void* windows_sandbox_info) {
  const std::wstring command_line = GetCommandLineW();
  if (command_line.find(L"--type=renderer") == std::wstring::npos) {
    Say("started without --type=renderer: a browser process, -1");
    return -1;
  }
  Say("started as a renderer");
  Check(args && args->instance == GetModuleHandleW(nullptr),
        "the main arguments carry render.exe's instance");
  Check(app != nullptr, "render hands libcef its application");
  Check(windows_sandbox_info == nullptr, "render has no sandbox information");
  if (!app) {
    return 1;
  }
  Renderer renderer;
  renderer.Serve();
  const std::u16string auth = Environment(L"FAKE_LIBCEF_AUTH");
  const std::u16string token = Environment(L"FAKE_LIBCEF_TOKEN");

  // Every process first.
  const std::u16string process_type = u"renderer";
  const cef_string_t type = {const_cast<char16_t*>(process_type.data()),
                             process_type.size(), nullptr};
  app->on_before_command_line_processing(app, &type,
                                         Pass(renderer.command_line));
  app->on_register_custom_schemes(app, Pass(renderer.registrar));
  cef_resource_bundle_handler_t* bundle = app->get_resource_bundle_handler(app);
  Check(bundle == nullptr, "render has no resource-bundle handler");
  cef_render_process_handler_t* handler = app->get_render_process_handler(app);
  Check(handler != nullptr, "render has a render-process handler");
  if (!handler) {
    return 1;
  }

  handler->on_render_thread_created(handler, Pass(renderer.extra_info));
  handler->on_web_kit_initialized(handler);
  Check(renderer.registrations == 1 && renderer.v8_handler,
        "one extension is registered, with a handler");
  Check(renderer.extension_name == u"v8/extern", "the extension is v8/extern");
  Check(renderer.extension_code == kBridgeScript,
        "the extension's script is the bridge's, exactly");
  if (!renderer.v8_handler) {
    return 1;
  }
  Say("registered " + Printable(renderer.extension_name) +
      " with the bridge's script (" +
      std::to_string(renderer.extension_code.size()) +
      " characters) and a handler");

  handler->on_browser_created(handler, Pass(renderer.browser));
  cef_load_handler_t* load = handler->get_load_handler(handler);
  Check(load == nullptr, "render has no load handler");
  handler->on_context_created(handler, Pass(renderer.browser),
                              Pass(renderer.frame), Pass(renderer.context));

  // The five functions, from script running in the page's context.
  renderer.in_context = true;
  CheckLookup(renderer, u"getAuth", auth);
  CheckLookup(renderer, u"getToken", token);
  CheckRelay(renderer, u"toCreateCourse", u"", {});
  CheckRelay(renderer, u"toGrabOrders", u"", {});
  FakeValue payload(FakeValue::Type::kString);
  payload.string_value = kPayload;
  CheckRelay(renderer, u"QelCefWebFunction", kPayload, {Pass(payload)});
  renderer.in_context = false;

  // Focus: editable, not editable, no node (nothing changes), editable.
  Focus(renderer, handler, &renderer.editable);
  Check(SentOnce(renderer.Sent(), u"FocusedNodeChanged", {Flag(true)}),
        "focus on an editable node sends FocusedNodeChanged [true]");
  Focus(renderer, handler, &renderer.not_editable);
  Check(SentOnce(renderer.Sent(), u"FocusedNodeChanged", {Flag(false)}),
        "focus on a node that is not editable sends FocusedNodeChanged "
        "[false]");
  Focus(renderer, handler, nullptr);
  Check(renderer.Sent().empty(), "focus on no node sends nothing more");
  Focus(renderer, handler, &renderer.editable);
  Check(SentOnce(renderer.Sent(), u"FocusedNodeChanged", {Flag(true)}),
        "focus back on an editable node sends FocusedNodeChanged [true]");
  Say("focus sent FocusedNodeChanged [true], [false], nothing, [true]");

  handler->on_context_released(handler, Pass(renderer.browser),
                               Pass(renderer.frame), Pass(renderer.context));
  handler->on_browser_destroyed(handler, Pass(renderer.browser));

  // The end: libcef drops what it held of ours, and render must hold
  // nothing of libcef's.
  ReleaseLast(renderer.v8_handler, "the extension's handler");
  ReleaseLast(handler, "the render-process handler");
  ReleaseLast(app, "the application");
  CheckAllReleased(renderer.browser, "the browser");
  CheckAllReleased(renderer.frame, "the frame");
  CheckAllReleased(renderer.context, "the context");
  CheckAllReleased(renderer.command_line, "the command line");
  CheckAllReleased(renderer.global_command_line, "the global command line");
  CheckAllReleased(renderer.registrar, "the scheme registrar");
  CheckAllReleased(renderer.extra_info, "the extra information");
  CheckAllReleased(renderer.receiver, "the receiver");
  CheckAllReleased(renderer.editable, "the editable node");
  CheckAllReleased(renderer.not_editable, "the node that is not editable");
  CheckAllReleased(payload, "the payload");
  for (FakeValue& value : renderer.values) {
    Check(value.references() == 0 && value.over_releases() == 0,
          "every value render made is released once");
  }
  for (FakeMessage& message : renderer.messages) {
    Check(message.references() == 0 && message.over_releases() == 0,
          "every message render made is released once");
    CheckAllReleased(message.arguments, "a message's argument list");
  }
  Check(cef_binding::LiveStringAllocations() == 0,
        "every string handed to render is freed");
  Say("shut down: render holds nothing of libcef's, libcef nothing of "
      "render's");
  if (failures) {
    Say(std::to_string(failures) + " check(s) FAILED");
    return 1;
  }
  Say("every check passed");
  return 0;
}

[[noreturn]] void Unexpected() {
  Say("an export other than cef_api_hash was called");
  std::exit(99);
}

template <class Result, class... Arguments>
void Forbid(std::function<Result(Arguments...)>& hook) {
  hook = [](Arguments...) -> Result { Unexpected(); };
}

// Another API: nothing but the hash may be asked.
void ServeAnotherApi(const std::u16string& hash) {
  cef_binding::FakeLibrary& library = Library();
  library.api_hash.assign(hash.begin(), hash.end());
  Forbid(library.execute_process);
  Forbid(library.initialize);
  Forbid(library.create_browser);
  Forbid(library.register_extension);
  Forbid(library.current_context);
  Forbid(library.entered_context);
  Forbid(library.create_bool);
  Forbid(library.create_string);
  Forbid(library.create_message);
  Forbid(library.global_command_line);
}

// Set up as the library is loaded, before render runs.
[[maybe_unused]] const bool served = [] {
  const std::u16string other_hash = Environment(L"FAKE_LIBCEF_API_HASH");
  if (other_hash.empty()) {
    Library().execute_process = &RunRenderer;
  } else {
    ServeAnotherApi(other_hash);
  }
  return true;
}();

}  // namespace
