// Fuzzes the binding as a browser process meets it: the input is libcef's
// side of a browser process, played from the C side against the counting
// fakes, with objects of ours behind the binding that use what they are
// given as a program on the binding does (browsers kept until they close,
// their hosts and frames called, messages read and answered, command lines
// changed). Every step is one of libcef's calls into our structures (the
// application, the browser-process handler, clients and their handlers)
// with random nulls, strings, lists and rectangles, and releases at random
// points on both sides. No call may crash, every reference handed over
// must come back exactly once, and at the end no wrapper may be alive.

#include <cstdint>
#include <string>
#include <vector>

#include "cef/binding/capi/app.h"
#include "cef/binding/capi/client.h"
#include "cef/testing/fake_library.h"
#include "cef/testing/fake_objects.h"
#include "include/cef_app.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_client.h"
#include "include/cef_request_handler.h"
#include "tests/fuzz/libcef_player.h"

namespace {

using cef_binding::FakeBrowser;
using cef_binding::FakeBrowserHost;
using cef_binding::FakeCommandLine;
using cef_binding::FakeFrame;
using cef_binding::FakeList;
using cef_binding::FakeMessage;
using cef_binding::FakeStruct;
using cef_binding::Library;
using libcef_fuzz::LibcefPlayer;

// Our application, browser-process handler, client and handlers at once,
// answering as the input says.
class Everything : public CefApp,
                   public CefBrowserProcessHandler,
                   public CefClient,
                   public CefLifeSpanHandler,
                   public CefLoadHandler,
                   public CefDisplayHandler,
                   public CefRenderHandler,
                   public CefRequestHandler {
 public:
  // Keeps a reference only, so the player has to outlive this object and everything that still
  // holds it.
  explicit Everything(LibcefPlayer* player) : p_(*player) {}

  // The browsers it keeps, some let go.
  void DropSome() {
    // An empty vector has no element to erase, so the choice is made only when something is kept.
    // Pick gives an index below its argument, which keeps the iterator valid.
    if (!kept_.empty()) {
      kept_.erase(kept_.begin() + p_.Pick(kept_.size()));
    }
  }
  // Has to run before CefShutdown, so that no browser reference is still held here when the
  // library goes down.
  void DropAll() { kept_.clear(); }

  // CefApp methods.
  void OnBeforeCommandLineProcessing(
      const CefString&,
      CefRefPtr<CefCommandLine> command_line) override {
    UseCommandLine(command_line);
  }
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) override {
    // The registrar is used without a null check, as a program on the binding would do. The libcef
    // side passes a null one now and then, so the binding must stop that call before it gets here.
    registrar->AddCustomScheme(Text(), p_.OneIn(2), p_.OneIn(2), p_.OneIn(2));
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override {
    // The same object is returned under each interface, and every pointer handed out adds to its
    // one reference count. The occasional null makes the binding deal with a handler that is there
    // on one call and gone on the next.
    return p_.OneIn(8) ? nullptr : this;
  }

  // CefBrowserProcessHandler methods.
  void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> command_line) override {
    UseCommandLine(command_line);
  }

  // CefClient methods.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override {
    return p_.OneIn(8) ? nullptr : this;
  }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override {
    return p_.OneIn(8) ? nullptr : this;
  }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override {
    return p_.OneIn(8) ? nullptr : this;
  }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override {
    return p_.OneIn(8) ? nullptr : this;
  }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override {
    return p_.OneIn(8) ? nullptr : this;
  }
  // Exercises messages in both directions: the received one is read and changed, then a new one
  // with the same name is made, filled and sent to the renderer.
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId,
                                CefRefPtr<CefProcessMessage> message) override {
    UseMessage(message);
    // An answer to the renderer, with what came.
    CefRefPtr<CefProcessMessage> answer =
        CefProcessMessage::Create(message->GetName());
    UseList(answer->GetArgumentList());
    browser->SendProcessMessage(PID_RENDERER, answer);
    UseBrowser(browser);
    return p_.OneIn(2);
  }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    // Nothing looks for an earlier entry, so a browser announced twice is kept twice, with a
    // reference for each.
    kept_.push_back(browser);
    UseBrowser(browser);
  }
  bool DoClose(CefRefPtr<CefBrowser> browser) override {
    UseBrowser(browser);
    return p_.OneIn(2);
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    // Compares identifiers and not pointers, and removes only the first match: after two
    // OnAfterCreated calls and one OnBeforeClose, one entry remains until DropSome or DropAll. The
    // loop must stop after erase, which invalidates the iterator.
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if ((*it)->GetIdentifier() == browser->GetIdentifier()) {
        kept_.erase(it);
        break;
      }
    }
  }

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser,
                 CefRefPtr<CefFrame> frame,
                 int) override {
    UseFrame(frame);
    UseBrowser(browser);
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode,
                   const CefString& error_text,
                   const CefString& failed_url) override {
    // Converting both strings makes the binding's copies be read to the end; the libcef side may
    // have passed null for either one.
    scratch_ = error_text.ToString() + failed_url.ToString();
    UseFrame(frame);
    UseBrowser(browser);
  }

  // CefDisplayHandler methods.
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                        const CefString& message,
                        const CefString& source,
                        int) override {
    scratch_ = message.ToString() + source.ToString();
    UseBrowser(browser);
    return p_.OneIn(2);
  }

  // CefRenderHandler methods.
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    // Any four ints may come out, negative ones included, and they are written whether the method
    // then returns true or false, so the binding has to cope with both.
    rect = CefRect(
        p_.input().ConsumeIntegral<int>(), p_.input().ConsumeIntegral<int>(),
        p_.input().ConsumeIntegral<int>(), p_.input().ConsumeIntegral<int>());
    return p_.OneIn(2);
  }
  void OnPaint(CefRefPtr<CefBrowser> browser,
               PaintElementType,
               const RectList& dirty,
               const void* buffer,
               int width,
               int height) override {
    // The values can be any int, and adding those as signed numbers could overflow, which is
    // undefined. As unsigned they wrap: an x of -1 and a y of 1 add up to 0.
    uint64_t sum = static_cast<unsigned>(width) + static_cast<unsigned>(height);
    for (const CefRect& rect : dirty) {
      sum += static_cast<unsigned>(rect.x) + static_cast<unsigned>(rect.y) +
             static_cast<unsigned>(rect.width) +
             static_cast<unsigned>(rect.height);
    }
    // Reads one byte and no more, because the buffer behind it has four bytes whatever width and
    // height say. A null buffer would crash here, so the binding must not pass one on.
    scratch_ = std::to_string(sum) + static_cast<const char*>(buffer)[0];
    UseBrowser(browser);
  }

  // CefRequestHandler methods.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus) override {
    UseBrowser(browser);
  }

 private:
  CefString Text() { return CefString(p_.Text()); }

  // Host and main frame are both checked, since the fake browser is sometimes built without one or
  // the other.
  void UseBrowser(CefRefPtr<CefBrowser> browser) {
    browser->GetIdentifier();
    browser->IsPopup();
    if (CefRefPtr<CefBrowserHost> host = browser->GetHost()) {
      switch (p_.Pick(3)) {
        case 0:
          host->SendFocusEvent(p_.OneIn(2));
          break;
        case 1:
          host->Invalidate(p_.OneIn(2) ? PET_VIEW : PET_POPUP);
          break;
        default:
          host->CloseBrowser(p_.OneIn(2));
      }
    }
    if (CefRefPtr<CefFrame> frame = browser->GetMainFrame()) {
      UseFrame(frame);
    }
  }

  void UseFrame(CefRefPtr<CefFrame> frame) {
    scratch_ = frame->GetURL().ToString();
    frame->IsMain();
    frame->GetIdentifier();
    // Asks only for the identifier. Calling UseBrowser here would lead back to UseFrame through
    // the main frame and recurse until the input happened to end it.
    if (CefRefPtr<CefBrowser> browser = frame->GetBrowser()) {
      browser->GetIdentifier();
    }
    // The result is dropped at once, so whatever reference comes with it has to be given back
    // right here.
    frame->GetV8Context();
    if (p_.OneIn(2)) {
      frame->ExecuteJavaScript(Text(), Text(),
                               p_.input().ConsumeIntegral<int>());
    } else {
      frame->LoadURL(Text());
    }
  }

  void UseMessage(CefRefPtr<CefProcessMessage> message) {
    message->IsValid();
    scratch_ = message->GetName().ToString();
    UseList(message->GetArgumentList());
  }

  // Reads every entry (and one on each side of them), then changes some.
  void UseList(CefRefPtr<CefListValue> list) {
    list->IsValid();
    // Taken once, before the changes below; it is not updated when SetSize alters the list.
    const int size = static_cast<int>(list->GetSize());
    // With two entries the indices run -1, 0, 1, 2, so the first and the last are out of range.
    // Every getter is tried on every entry, which also covers reading a value as a type it does
    // not have.
    for (int i = -1; i <= size; ++i) {
      list->GetType(i);
      list->GetBool(i);
      list->GetInt(i);
      list->GetDouble(i);
      scratch_ = list->GetString(i).ToString();
    }
    for (int changes = p_.Pick(4); changes > 0; --changes) {
      // The range is inclusive and based on the size at the start. After a SetSize(0), an index
      // that was valid before lies past the end, which the binding has to bear.
      const int index = p_.input().ConsumeIntegralInRange(-1, size + 1);
      switch (p_.Pick(6)) {
        case 0:
          list->SetNull(index);
          break;
        case 1:
          list->SetBool(index, p_.OneIn(2));
          break;
        case 2:
          list->SetInt(index, p_.input().ConsumeIntegral<int>());
          break;
        case 3:
          list->SetDouble(index, p_.input().ConsumeFloatingPoint<double>());
          break;
        case 4:
          list->SetString(index, Text());
          break;
        default:
          // Gives a size from 0 to 5, so the list may shrink, grow or stay as it is.
          list->SetSize(p_.Pick(6));
      }
    }
  }

  void UseCommandLine(CefRefPtr<CefCommandLine> command_line) {
    const CefString name = Text();
    // The name is random, so the switch is usually absent, and its value is asked for regardless
    // of the answer.
    command_line->HasSwitch(name);
    scratch_ = command_line->GetSwitchValue(name).ToString();
    if (p_.OneIn(2)) {
      command_line->AppendSwitch(Text());
    } else {
      command_line->AppendSwitchWithValue(Text(), Text());
    }
  }

  LibcefPlayer& p_;
  // Each entry holds a reference to a browser, possibly long after the call that brought it. That
  // is how the fuzzer covers references that outlive a callback.
  std::vector<CefRefPtr<CefBrowser>> kept_;
  // What was read, so that reading it is not optimized away.
  std::string scratch_;

  // Gives all the base interfaces one common count, so a reference taken as a client and one taken
  // as a load handler keep the same object alive.
  IMPLEMENT_REFCOUNTING(Everything);
};

// Accepts every scheme. It takes the C calling convention and signature of the registrar's slot
// because it is assigned to it directly.
int CEF_CALLBACK
AddCustomScheme(cef_scheme_registrar_t*, const cef_string_t*, int, int, int) {
  return 1;
}

// What libcef has in a browser process: a browser with its host and main
// frame, a message from a renderer, command lines, a scheme registrar.
struct BrowserProcess {
  // Makes the fake objects and installs the library hooks. It must run before CefInitialize and
  // the first CreateBrowser, whose calls are to land in these hooks.
  explicit BrowserProcess(LibcefPlayer& player)
      : player(player),
        browser(player.Make<FakeBrowser>(1, player.Pick(4))),
        host(player.Make<FakeBrowserHost>(1)),
        frame(player.Make<FakeFrame>(1, &browser, player.Text())),
        message(player.Make<FakeMessage>(1, player.Text())),
        command_line(player.Make<FakeCommandLine>(1)),
        registrar(player.Make<FakeStruct<cef_scheme_registrar_t>>(1)),
        extra_info(player.Make<FakeList>(1)) {
    // Either part may be missing for the whole run, which is why UseBrowser checks both.
    browser.main_frame = player.OneIn(8) ? nullptr : &frame;
    browser.host = player.OneIn(8) ? nullptr : &host;
    message.arguments.entries = player.Entries();
    player.Expect(message.arguments, 1);
    registrar->add_custom_scheme = &AddCustomScheme;
    // The hooks capture this, so they must be removed before the object is destroyed; ResetLibrary
    // does that inside the same block.
    Library().initialize = [this](const cef_main_args_t*, const cef_settings_t*,
                                  cef_app_t* app, void*) {
      // The explicit this-> is needed: the constructor's parameter has the same name and is not
      // captured by the lambda. Hold takes over the reference that came with the call.
      this->player.Hold(app);
      slots.app = *app;
      return 1;
    };
    Library().create_browser = [this](const cef_window_info_t*,
                                      cef_client_t* client, const cef_string_t*,
                                      const cef_browser_settings_t*) {
      // The client is held and its slots are copied even when the hook then reports failure, so
      // the reference is accounted for on both outcomes.
      this->player.Hold(client);
      slots.client = *client;
      return this->player.OneIn(8) ? 0 : 1;
    };
    Library().create_message = [this](const cef_string_t* name) {
      // Made with 0 where the constructor's own objects are made with 1: the pointer goes straight
      // to the caller, and this side keeps no reference to the message.
      FakeMessage& made =
          this->player.Make<FakeMessage>(0, cef_binding::Units(name));
      this->player.Expect(made.arguments, 1);
      return made.get();
    };
  }

  // The slots of each structure of ours, kept from the first one libcef
  // got: they are called with a null |self| even when none is left.
  struct Slots {
    // Zeroed slots have a base.size of 0, which the Call methods take to mean that this structure
    // was never received. A filled copy stays usable after the structure itself has been released.
    cef_app_t app = {};
    cef_browser_process_handler_t process_handler = {};
    cef_client_t client = {};
    cef_life_span_handler_t life_span = {};
    cef_load_handler_t load = {};
    cef_display_handler_t display = {};
    cef_render_handler_t render = {};
    cef_request_handler_t request = {};
  };

  // Holds |structure| (one reference) and keeps its slots.
  template <class Struct>
  void Got(Struct* structure, Struct* slot_copy) {
    // A null result leaves the earlier copy in place, so a getter that declines once does not take
    // away slots already known.
    if (structure) {
      *slot_copy = *structure;
      player.Hold(structure);
    }
  }

  template <class Struct>
  Struct* Self() {
    // Null comes either from the one-in-eight choice or because no structure of this type is held
    // any more. The call is made in both cases, so every slot must stand a null self.
    return player.OneIn(8) ? nullptr : player.Held<Struct>();
  }

  // Needs no size check, unlike the other Call methods: CefInitialize has filled slots.app before
  // the first step.
  void CallApp() {
    cef_app_t* self = Self<cef_app_t>();
    switch (player.Pick(5)) {
      case 0:
        slots.app.on_before_command_line_processing(self, player.MaybeString(),
                                                    player.Maybe(command_line));
        break;
      case 1:
        slots.app.on_register_custom_schemes(self, player.Maybe(registrar));
        break;
      case 2:
        // Everything does not override this getter or the next one. Their results still go to
        // Hold, so that a reference, if one came, would be released with the rest.
        player.Hold(slots.app.get_resource_bundle_handler(self));
        break;
      case 3:
        player.Hold(slots.app.get_render_process_handler(self));
        break;
      default:
        // The only place that fills slots.process_handler; until it has succeeded once,
        // CallProcessHandler does nothing.
        Got(slots.app.get_browser_process_handler(self),
            &slots.process_handler);
    }
  }

  void CallProcessHandler() {
    const cef_browser_process_handler_t& s = slots.process_handler;
    // Returns before anything is picked, so the step uses up no further input.
    if (!s.base.size) {
      return;
    }
    cef_browser_process_handler_t* self = Self<cef_browser_process_handler_t>();
    switch (player.Pick(4)) {
      case 0:
        s.on_context_initialized(self);
        break;
      case 1:
        s.on_before_child_process_launch(self, player.Maybe(command_line));
        break;
      case 2:
        s.on_render_process_thread_created(self, player.Maybe(extra_info));
        break;
      default:
        // Everything offers no print handler, so a non-null answer breaks an invariant, with a
        // null self as well.
        libcef_fuzz::Check(!s.get_print_handler(self), "a print handler came");
    }
  }

  // The five getters fill the slots that CallHandlers works with, so a handler's callbacks can be
  // played only after its getter has returned it at least once.
  void CallClient() {
    const cef_client_t& s = slots.client;
    if (!s.base.size) {
      return;
    }
    cef_client_t* self = Self<cef_client_t>();
    switch (player.Pick(6)) {
      case 0:
        Got(s.get_display_handler(self), &slots.display);
        break;
      case 1:
        Got(s.get_life_span_handler(self), &slots.life_span);
        break;
      case 2:
        Got(s.get_load_handler(self), &slots.load);
        break;
      case 3:
        Got(s.get_render_handler(self), &slots.render);
        break;
      case 4:
        Got(s.get_request_handler(self), &slots.request);
        break;
      default:
        // Pick(2) gives 0 or 1, the values of the browser and the renderer process, so the sender
        // is also one a browser process would not expect.
        s.on_process_message_received(
            self, player.Maybe(browser),
            static_cast<cef_process_id_t>(player.Pick(2)),
            player.Maybe(message));
    }
  }

  // The handler is chosen without regard to which ones are known; a choice that has no slots yet
  // makes the step do nothing. No order is kept either: a close may come before any creation, or
  // twice.
  void CallHandlers() {
    switch (player.Pick(5)) {
      case 0:
        if (slots.life_span.base.size) {
          cef_life_span_handler_t* self = Self<cef_life_span_handler_t>();
          switch (player.Pick(3)) {
            case 0:
              slots.life_span.on_after_created(self, player.Maybe(browser));
              break;
            case 1:
              slots.life_span.do_close(self, player.Maybe(browser));
              break;
            default:
              slots.life_span.on_before_close(self, player.Maybe(browser));
          }
        }
        break;
      case 1:
        if (slots.load.base.size) {
          cef_load_handler_t* self = Self<cef_load_handler_t>();
          switch (player.Pick(4)) {
            case 0:
              // Three independent flags of 0 or 1, so combinations that contradict each other come
              // up too.
              slots.load.on_loading_state_change(self, player.Maybe(browser),
                                                 player.Pick(2), player.Pick(2),
                                                 player.Pick(2));
              break;
            case 1:
              slots.load.on_load_start(self, player.Maybe(browser),
                                       player.Maybe(frame));
              break;
            case 2:
              slots.load.on_load_end(self, player.Maybe(browser),
                                     player.Maybe(frame),
                                     player.input().ConsumeIntegral<int>());
              break;
            default:
              // Browser, frame and both strings are chosen separately, so any mix of present and
              // null arguments can occur.
              slots.load.on_load_error(
                  self, player.Maybe(browser), player.Maybe(frame),
                  player.input().ConsumeIntegral<int>(), player.MaybeString(),
                  player.MaybeString());
          }
        }
        break;
      case 2:
        if (slots.request.base.size) {
          slots.request.on_render_process_terminated(
              Self<cef_request_handler_t>(), player.Maybe(browser),
              static_cast<cef_termination_status_t>(player.Pick(3)));
        }
        break;
      case 3:
        if (slots.display.base.size) {
          slots.display.on_console_message(
              Self<cef_display_handler_t>(), player.Maybe(browser),
              player.MaybeString(), player.MaybeString(),
              player.input().ConsumeIntegral<int>());
        }
        break;
      default:
        CallRenderHandler();
    }
  }

  void CallRenderHandler() {
    if (!slots.render.base.size) {
      return;
    }
    cef_render_handler_t* self = Self<cef_render_handler_t>();
    if (player.OneIn(2)) {
      cef_rect_t rect = {};
      // The rectangle is where the answer goes, and it is null at times; the binding must then not
      // write to it.
      slots.render.get_view_rect(self, player.Maybe(browser),
                                 player.OneIn(8) ? nullptr : &rect);
      return;
    }
    // Holds 0 to 3 rectangles. As the pointer passed below may be null on its own, a count of 3
    // can arrive with no array behind it.
    std::vector<cef_rect_t> rects(player.Pick(4));
    for (cef_rect_t& rect : rects) {
      rect = {player.input().ConsumeIntegral<int>(),
              player.input().ConsumeIntegral<int>(),
              player.input().ConsumeIntegral<int>(),
              player.input().ConsumeIntegral<int>()};
    }
    // Static, so the bytes stay valid after the call. Only the first one is set; the others are
    // zero.
    static const char kPixels[4] = {'p'};
    // Width and height go up to 999 and have no relation to the four bytes of kPixels, so nothing
    // behind this call may read the buffer by its announced size.
    slots.render.on_paint(self, player.Maybe(browser),
                          player.OneIn(2) ? PET_VIEW : PET_POPUP, rects.size(),
                          player.OneIn(8) ? nullptr : rects.data(),
                          player.OneIn(8) ? nullptr : kPixels,
                          player.Pick(1000), player.Pick(1000));
  }

  // Members are initialized in this order, whatever the constructor's list says. The browser has
  // to stay ahead of the frame, which is given its address, and a reordering would also change
  // which input bytes feed which object.
  LibcefPlayer& player;
  FakeBrowser& browser;
  FakeBrowserHost& host;
  FakeFrame& frame;
  FakeMessage& message;
  FakeCommandLine& command_line;
  FakeStruct<cef_scheme_registrar_t>& registrar;
  FakeList& extra_info;
  Slots slots;
};

}  // namespace

// Plays one input from start to finish: set up both sides, make up to 64 random calls, let go of
// everything, then check the counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LibcefPlayer player(data, size);
  {
    // Built ahead of the calls below because it installs the hooks they run into, and destroyed
    // after ours, which is declared later.
    BrowserProcess process(player);
    CefRefPtr<Everything> ours = new Everything(&player);
    CefInitialize(CefMainArgs(), CefSettings(), ours, nullptr);
    // One browser is asked for before the loop, so that a client's slots are normally there from
    // the first step on.
    CefBrowserHost::CreateBrowser(CefWindowInfo(), ours, player.Text(),
                                  CefBrowserSettings());
    // Ends early when the input is used up; the limit of 64 keeps a long input from making a slow
    // run.
    for (int step = 0; step < 64 && !player.done(); ++step) {
      switch (player.Pick(8)) {
        case 0:
          process.CallApp();
          break;
        case 1:
          process.CallProcessHandler();
          break;
        case 2:
          process.CallClient();
          break;
        case 3:
        // Two of the eight choices lead here, because the handlers have the most callbacks to
        // cover and many of these steps find no slots yet.
        case 4:
          process.CallHandlers();
          break;
        case 5:
          player.TouchHeld();
          break;
        case 6:
          ours->DropSome();
          break;
        default:
          CefBrowserHost::CreateBrowser(CefWindowInfo(), ours, player.Text(),
                                        CefBrowserSettings());
      }
    }
    // The order matters: first the libcef side gives back the structures it holds, then our side
    // drops its browsers, and only then does the library shut down.
    player.ReleaseHeld();
    ours->DropAll();
    CefShutdown();
    // Removes the hooks while the object they point to still exists; it is gone at the end of this
    // block.
    cef_binding::ResetLibrary();
  }
  // Runs after the block, when the last reference to ours has been dropped. Inside it, that object
  // would still count as alive.
  player.CheckTheEnd();
  return 0;
}
