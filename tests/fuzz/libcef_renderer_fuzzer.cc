// Fuzzes the binding as render's renderer meets it: the input is libcef's
// side of a renderer's life, played from the C side against the counting
// fakes, with render's own application and bridge behind the binding.
// Every step is one of libcef's calls into our structures (the
// application, the render-process handler, the extension's handler) with
// random nulls, strings with unpaired surrogates and zeros, values and
// lists of random types and sizes, contexts that are gone, and releases of
// our structures at random points. No call may crash, every reference
// handed to render must come back exactly once, and when everything is
// released no wrapper of the binding may be alive.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cef/binding/capi/app.h"
#include "cef/binding/capi/v8.h"
#include "cef/testing/fake_library.h"
#include "cef/testing/fake_objects.h"
#include "cef/testing/fake_strings.h"
#include "include/cef_app.h"
#include "render/app/client_app.h"
#include "render/store/data_cache.h"
#include "tests/fuzz/libcef_player.h"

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
using cef_binding::Pass;
using libcef_fuzz::Check;
using libcef_fuzz::LibcefPlayer;

const char16_t* const kNativeNames[] = {
    u"getAuth",      u"getToken",          u"toCreateCourse",
    u"toGrabOrders", u"QelCefWebFunction",
};

// What libcef has in a renderer: a browser with its main frame and
// context, a context that has gone (no browser, no frame, not valid), nodes,
// command lines and what else it hands over.
struct Renderer {
  explicit Renderer(LibcefPlayer& player)
      : player(player),
        browser(player.Make<FakeBrowser>(1, 1)),
        frame(player.Make<FakeFrame>(1, &browser, player.Text())),
        context(player.Make<FakeContext>(1, &browser, &frame)),
        gone(player.Make<FakeContext>(1, nullptr, nullptr)),
        editable(player.Make<FakeNode>(1, true)),
        plain(player.Make<FakeNode>(1, false)),
        command_line(player.Make<FakeCommandLine>(1)),
        global(player.Make<FakeCommandLine>(1)),
        registrar(player.Make<FakeStruct<cef_scheme_registrar_t>>(1)),
        request(player.Make<FakeStruct<cef_request_t>>(1)),
        exception(player.Make<FakeStruct<cef_v8exception_t>>(1)),
        stack_trace(player.Make<FakeStruct<cef_v8stack_trace_t>>(1)),
        list(player.Make<FakeList>(1)),
        message(player.Make<FakeMessage>(1, player.Text())) {
    browser.main_frame = &frame;
    frame.context = &context;
    player.Expect(message.arguments, 1);
    gone.valid = false;
    list.entries = player.Entries();
    message.arguments.entries = player.Entries();
    // Sometimes the browser process limits the bridge to origins, named as
    // they come.
    if (player.OneIn(4)) {
      global.switches[u"bridge-origins"] = player.Text();
    }
    has_global = !player.OneIn(8);
    Serve();
  }

  void Serve() {
    Library().global_command_line = [this] {
      return has_global ? Pass(global) : nullptr;
    };
    Library().current_context = [this] {
      return current ? Pass(*current) : nullptr;
    };
    Library().entered_context = [this] {
      return entered ? Pass(*entered) : nullptr;
    };
    Library().create_bool = [this](int value) {
      FakeValue& made = player.Make<FakeValue>(0, FakeValue::Type::kBool);
      made.int_value = value != 0;
      return made.get();
    };
    Library().create_string = [this](const cef_string_t* value) {
      FakeValue& made = player.Make<FakeValue>(0, FakeValue::Type::kString);
      made.string_value = cef_binding::Units(value);
      return made.get();
    };
    Library().create_message = [this](const cef_string_t* name) {
      FakeMessage& made = player.Make<FakeMessage>(0, cef_binding::Units(name));
      // Its argument list keeps the message's own reference.
      player.Expect(made.arguments, 1);
      return made.get();
    };
    Library().register_extension = [this](const cef_string_t*,
                                          const cef_string_t*,
                                          cef_v8handler_t* handler) {
      player.Hold(handler);
      return player.OneIn(4) ? 0 : 1;
    };
  }

  // The context script runs in now: the page's, one that has gone, none.
  FakeContext* SomeContext() {
    switch (player.Pick(3)) {
      case 0:
        return &context;
      case 1:
        return &gone;
      default:
        return nullptr;
    }
  }

  FakeNode* SomeNode() {
    switch (player.Pick(3)) {
      case 0:
        return &editable;
      case 1:
        return &plain;
      default:
        return nullptr;
    }
  }

  LibcefPlayer& player;
  FakeBrowser& browser;
  FakeFrame& frame;
  FakeContext& context;
  FakeContext& gone;
  FakeNode& editable;
  FakeNode& plain;
  FakeCommandLine& command_line;
  FakeCommandLine& global;
  FakeStruct<cef_scheme_registrar_t>& registrar;
  FakeStruct<cef_request_t>& request;
  FakeStruct<cef_v8exception_t>& exception;
  FakeStruct<cef_v8stack_trace_t>& stack_trace;
  FakeList& list;
  FakeMessage& message;
  bool has_global = true;
  FakeContext* current = nullptr;
  FakeContext* entered = nullptr;
};

// The slots of each structure of ours, kept from the first one libcef got:
// they are called with a null |self| even when no structure is left.
struct Slots {
  cef_app_t app = {};
  cef_render_process_handler_t handler = {};
  cef_v8handler_t v8 = {};
};

void CallApp(Renderer& r, Slots& slots) {
  LibcefPlayer& p = r.player;
  cef_app_t* app = p.OneIn(8) ? nullptr : p.Held<cef_app_t>();
  switch (p.Pick(5)) {
    case 0:
      slots.app.on_before_command_line_processing(app, p.MaybeString(),
                                                  p.Maybe(r.command_line));
      break;
    case 1:
      slots.app.on_register_custom_schemes(app, p.Maybe(r.registrar));
      break;
    case 2:
      p.Hold(slots.app.get_resource_bundle_handler(app));
      break;
    case 3:
      p.Hold(slots.app.get_browser_process_handler(app));
      break;
    default:
      if (cef_render_process_handler_t* handler =
              slots.app.get_render_process_handler(app)) {
        slots.handler = *handler;
        p.Hold(handler);
      }
  }
}

void CallHandler(Renderer& r, Slots& slots) {
  if (!slots.handler.base.size) {
    return;
  }
  LibcefPlayer& p = r.player;
  const cef_render_process_handler_t& s = slots.handler;
  cef_render_process_handler_t* self =
      p.OneIn(8) ? nullptr : p.Held<cef_render_process_handler_t>();
  switch (p.Pick(11)) {
    case 0:
      s.on_render_thread_created(self, p.Maybe(r.list));
      break;
    case 1:
      s.on_web_kit_initialized(self);
      break;
    case 2:
      s.on_browser_created(self, p.Maybe(r.browser));
      break;
    case 3:
      s.on_browser_destroyed(self, p.Maybe(r.browser));
      break;
    case 4:
      p.Hold(s.get_load_handler(self));
      break;
    case 5:
      s.on_before_navigation(
          self, p.Maybe(r.browser), p.Maybe(r.frame), p.Maybe(r.request),
          static_cast<cef_navigation_type_t>(p.Pick(6)), p.Pick(2));
      break;
    case 6:
      s.on_context_created(self, p.Maybe(r.browser), p.Maybe(r.frame),
                           p.Maybe(r.context));
      break;
    case 7:
      s.on_context_released(self, p.Maybe(r.browser), p.Maybe(r.frame),
                            p.Maybe(r.context));
      break;
    case 8:
      s.on_uncaught_exception(self, p.Maybe(r.browser), p.Maybe(r.frame),
                              p.Maybe(r.context), p.Maybe(r.exception),
                              p.Maybe(r.stack_trace));
      break;
    case 9:
      s.on_focused_node_changed(self, p.Maybe(r.browser), p.Maybe(r.frame),
                                p.Maybe(r.SomeNode()));
      break;
    default:
      s.on_process_message_received(self, p.Maybe(r.browser),
                                    static_cast<cef_process_id_t>(p.Pick(2)),
                                    p.Maybe(r.message));
  }
}

// One call of a native function, as V8 makes it or worse.
void CallNative(Renderer& r, Slots& slots) {
  if (!slots.v8.base.size) {
    return;
  }
  LibcefPlayer& p = r.player;
  cef_v8handler_t* self = p.OneIn(8) ? nullptr : p.Held<cef_v8handler_t>();
  std::u16string function = p.OneIn(4) ? p.Text() : kNativeNames[p.Pick(5)];
  const cef_string_t name = {function.data(), function.size(), nullptr};
  std::vector<cef_v8value_t*> arguments(p.Pick(4));
  for (cef_v8value_t*& argument : arguments) {
    argument = p.MaybeValue();
  }
  // In: null, or a value the callee takes over.
  cef_v8value_t* retval = p.OneIn(4) ? p.MaybeValue() : nullptr;
  // In: empty, or a string of the caller's that the callee may replace.
  cef_string_t exception = {};
  if (p.OneIn(4)) {
    const std::u16string text = p.Text();
    cef_string_utf16_set(text.data(), text.size(), &exception, 1);
  }
  const bool array_missing = p.OneIn(16);
  slots.v8.execute(self, p.OneIn(16) ? nullptr : &name, p.MaybeValue(),
                   arguments.size(), array_missing ? nullptr : arguments.data(),
                   p.OneIn(16) ? nullptr : &retval,
                   p.OneIn(16) ? nullptr : &exception);
  if (array_missing) {
    // Never handed over: the caller's again.
    for (cef_v8value_t* argument : arguments) {
      if (argument) {
        argument->base.release(&argument->base);
      }
    }
  }
  if (retval) {
    retval->base.release(&retval->base);
  }
  cef_string_utf16_clear(&exception);
}

// libcef's renderer: steps until the input is used up, then everything of
// ours that libcef holds is released.
int PlayRenderer(Renderer& r, cef_app_t* app) {
  LibcefPlayer& p = r.player;
  Slots slots;
  slots.app = *app;
  p.Hold(app);
  for (int step = 0; step < 64 && !p.done(); ++step) {
    if (!slots.v8.base.size) {
      if (cef_v8handler_t* handler = p.Held<cef_v8handler_t>()) {
        slots.v8 = *handler;
      }
    }
    switch (p.Pick(6)) {
      case 0:
        CallApp(r, slots);
        break;
      case 1:
      case 2:
        CallHandler(r, slots);
        break;
      case 3:
        CallNative(r, slots);
        break;
      case 4:
        r.current = r.SomeContext();
        r.entered = p.OneIn(2) ? r.current : r.SomeContext();
        break;
      default:
        p.TouchHeld();
    }
  }
  p.ReleaseHeld();
  return p.Pick(256);
}

// The data file of the lookups, in a folder of this process's own.
const std::string& DataFolder() {
  static const std::string folder =
      "/tmp/libcef_renderer_fuzzer." + std::to_string(getpid()) + "/";
  return folder;
}

void RemoveDataFolder() {
  std::remove((DataFolder() + "_db_cef_data.dat").c_str());
  rmdir(DataFolder().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& folder = DataFolder();
  Check(mkdir(folder.c_str(), 0700) == 0, "cannot make the data folder");
  std::atexit(&RemoveDataFolder);
  std::ofstream(folder + "_db_cef_data.dat")
      << "{\"auth\":\"auth-of-the-fuzzer\",\"token\":\"token\"}";
  CefDataCache::GetInstance()->SetDataFolder(
      std::u16string(folder.begin(), folder.end()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    LibcefPlayer player(data, size);
    {
      Renderer renderer(player);
      Library().execute_process = [&renderer](const cef_main_args_t*,
                                              cef_app_t* app, void*) {
        return PlayRenderer(renderer, app);
      };
      CefExecuteProcess(CefMainArgs(), new qel_cef::ClientApp(), nullptr);
      cef_binding::ResetLibrary();
    }
    player.CheckTheEnd();
  }
  return 0;
}
