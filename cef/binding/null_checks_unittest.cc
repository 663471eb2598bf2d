// Every slot of ours driven with each of its pointer parameters null in
// turn: a null that the slot needs makes it answer its neutral value without
// reaching our object, a null it may get is passed on, and every reference
// it was handed is released once either way.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cef/binding/app_cpptoc.h"
#include "cef/binding/browser_process_handler_cpptoc.h"
#include "cef/binding/capi/browser.h"
#include "cef/binding/capi/values.h"
#include "cef/binding/client_cpptoc.h"
#include "cef/binding/display_handler_cpptoc.h"
#include "cef/binding/life_span_handler_cpptoc.h"
#include "cef/binding/live_objects.h"
#include "cef/binding/load_handler_cpptoc.h"
#include "cef/binding/null_checks.h"
#include "cef/binding/render_handler_cpptoc.h"
#include "cef/binding/render_process_handler_cpptoc.h"
#include "cef/binding/request_handler_cpptoc.h"
#include "cef/binding/resource_bundle_handler_cpptoc.h"
#include "cef/binding/v8_handler_cpptoc.h"
#include "cef/testing/fake_strings.h"
#include "cef/testing/fake_struct.h"
#include "cef/testing/live_objects.h"

namespace cef_binding {
namespace {

using cef_binding::FakeStruct;

// Every interface of ours at once: each call is counted and answers what
// is not neutral (true, itself as a handler).
class Everything : public CefApp,
                   public CefBrowserProcessHandler,
                   public CefRenderProcessHandler,
                   public CefResourceBundleHandler,
                   public CefClient,
                   public CefLoadHandler,
                   public CefLifeSpanHandler,
                   public CefDisplayHandler,
                   public CefRenderHandler,
                   public CefRequestHandler,
                   public CefV8Handler {
 public:
  // One counter for all the interfaces, so a slot that reached the wrong method, or two methods,
  // is counted as well. The test expects exactly 0 or 1 after a single slot call.
  int calls = 0;

  // CefApp methods.
  void OnBeforeCommandLineProcessing(const CefString&,
                                     CefRefPtr<CefCommandLine>) override {
    ++calls;
  }
  void OnRegisterCustomSchemes(CefRefPtr<CefSchemeRegistrar>) override {
    ++calls;
  }
  CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() override {
    ++calls;
    // Returning itself makes the getter slot produce a structure, which the table records as the
    // answer 1; a null here could not be told from the neutral answer.
    return this;
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override {
    ++calls;
    return this;
  }
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    ++calls;
    return this;
  }

  // CefBrowserProcessHandler methods.
  void OnBeforeChildProcessLaunch(CefRefPtr<CefCommandLine>) override {
    ++calls;
  }

  // CefRenderProcessHandler methods.
  void OnRenderThreadCreated(CefRefPtr<CefListValue>) override { ++calls; }
  void OnWebKitInitialized() override { ++calls; }
  void OnBrowserCreated(CefRefPtr<CefBrowser>) override { ++calls; }
  void OnBrowserDestroyed(CefRefPtr<CefBrowser>) override { ++calls; }
  bool OnBeforeNavigation(CefRefPtr<CefBrowser>,
                          CefRefPtr<CefFrame>,
                          CefRefPtr<CefRequest>,
                          NavigationType,
                          bool) override {
    ++calls;
    // True becomes 1 in the slot's answer, which sets a call that went through apart from the
    // neutral 0.
    return true;
  }
  void OnContextCreated(CefRefPtr<CefBrowser>,
                        CefRefPtr<CefFrame>,
                        CefRefPtr<CefV8Context>) override {
    ++calls;
  }
  void OnContextReleased(CefRefPtr<CefBrowser>,
                         CefRefPtr<CefFrame>,
                         CefRefPtr<CefV8Context>) override {
    ++calls;
  }
  void OnUncaughtException(CefRefPtr<CefBrowser>,
                           CefRefPtr<CefFrame>,
                           CefRefPtr<CefV8Context>,
                           CefRefPtr<CefV8Exception>,
                           CefRefPtr<CefV8StackTrace>) override {
    ++calls;
  }
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser>,
                            CefRefPtr<CefFrame>,
                            CefRefPtr<CefDOMNode>) override {
    ++calls;
  }

  // CefRenderProcessHandler and CefClient methods.
  CefRefPtr<CefLoadHandler> GetLoadHandler() override {
    // This one override serves both base classes, so the load handler getters of the client and of
    // the render process handler end up in the same count.
    ++calls;
    return this;
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>,
                                CefProcessId,
                                CefRefPtr<CefProcessMessage>) override {
    ++calls;
    return true;
  }

  // CefClient methods.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override {
    ++calls;
    return this;
  }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override {
    ++calls;
    return this;
  }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override {
    ++calls;
    return this;
  }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override {
    ++calls;
    return this;
  }

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int) override {
    ++calls;
  }
  void OnLoadError(CefRefPtr<CefBrowser>,
                   CefRefPtr<CefFrame>,
                   ErrorCode,
                   const CefString&,
                   const CefString&) override {
    ++calls;
  }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser>) override { ++calls; }
  bool DoClose(CefRefPtr<CefBrowser>) override {
    ++calls;
    return true;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { ++calls; }

  // CefDisplayHandler methods.
  bool OnConsoleMessage(CefRefPtr<CefBrowser>,
                        const CefString&,
                        const CefString&,
                        int) override {
    ++calls;
    return true;
  }

  // CefRenderHandler methods.
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect&) override {
    ++calls;
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>,
               PaintElementType,
               const RectList&,
               const void*,
               int,
               int) override {
    ++calls;
  }

  // CefRequestHandler methods.
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser>,
                                 TerminationStatus) override {
    ++calls;
  }

  // CefV8Handler methods.
  bool Execute(const CefString&,
               CefRefPtr<CefV8Value>,
               const CefV8ValueList&,
               CefRefPtr<CefV8Value>&,
               CefString&) override {
    ++calls;
    return true;
  }

 private:
  // One reference count serves all the interfaces, so a reference leaked through any of the
  // wrappers shows up in HasOneRef at the end of a run.
  IMPLEMENT_REFCOUNTING(Everything);
};

// The arguments of one call of a slot, the pointer at position |null_at|
// (0 is |self|, then the pointer parameters in order) null. Structures come
// with the one reference a caller hands over; the destructor checks that
// every one passed was released once.
class Arguments {
 public:
  Arguments(CefRefPtr<Everything> object, int null_at)
      : object_(std::move(object)), null_at_(null_at) {}
  // A copy would release the structure of self a second time and run the checks twice.
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  // The body runs before the members are destroyed, so the fakes and strings are still there for
  // the checks. The test has to end the scope of this object before it looks at the object's
  // references or at the live counts.
  ~Arguments() {
    // Set by Wrap; calling an empty std::function would throw.
    if (release_self_) {
      release_self_();
    }
    for (const std::function<void()>& check : checks_) {
      check();
    }
  }

  // A new structure of |Family| for our object, released at the end; its
  // slots are called with Self(it).
  template <class Family>
  auto Wrap() {
    auto* structure = Family::Wrap(object_);
    // Put off until the destructor, because the slot is still to be called through this structure.
    // It is released in the run that passes a null self too, since the slot never saw it then.
    release_self_ = [structure] { structure->base.release(&structure->base); };
    return structure;
  }

  // |self| as the slot gets it.
  template <class Struct>
  Struct* Self(Struct* self) {
    // Only the argument becomes null. The caller still reads the function pointer from the real
    // structure, as in self->do_close(a.Self(self), ...), so the slot itself is entered with a
    // null self.
    return Given(0) ? self : nullptr;
  }

  // A structure of libcef carrying one reference for the callee.
  template <class Struct>
  Struct* Fake(int position) {
    // A null carries no reference, so no check is added for it.
    if (!Given(position)) {
      return nullptr;
    }
    // Shared, because std::function needs a copyable capture and because the check has to keep the
    // fake alive after the slot has returned.
    auto fake = std::make_shared<FakeStruct<Struct>>();
    checks_.push_back([fake, position] {
      SCOPED_TRACE("the structure at " + std::to_string(position));
      // The first expectation fails when the slot kept or forgot the reference it was handed, the
      // second when it released that reference more than once. The trace above tells which of
      // several structures was at fault.
      EXPECT_EQ(0, fake->references());
      EXPECT_EQ(0, fake->over_releases());
    });
    return fake->get();
  }

  // Whether the pointer at |position| is passed.
  bool Given(int position) const { return position != null_at_; }

  const cef_string_t* String(int position) {
    return Given(position) ? NewString() : nullptr;
  }

  // Room for what the slot writes, cleared at the end.
  cef_string_t* OutString(int position) {
    if (!Given(position)) {
      return nullptr;
    }
    // NewString is used here for its storage, which kept_ owns; the next line empties it, so the
    // slot starts from an empty string.
    cef_string_t* text = NewString();
    *text = {};
    // Frees whatever the slot wrote, in time for the test's look at LiveStringAllocations. The
    // pointer is still good then, because kept_ is destroyed only after the destructor's body.
    checks_.push_back([text] { cef_string_utf16_clear(text); });
    return text;
  }

  template <class T>
  T* Out(int position) {
    if (!Given(position)) {
      return nullptr;
    }
    // make_shared value-initializes, so a size starts at 0, a pointer at null and a rectangle with
    // zeros.
    auto value = std::make_shared<T>();
    // A shared_ptr<void> still deletes the value as the type it was made with, so one vector can
    // hold values of different types.
    kept_.push_back(value);
    return value.get();
  }

  // An array of |count| structures at |position|, whose element 1 is the
  // pointer at |position| + 1.
  template <class Struct>
  Struct* const* Array(int position, size_t count) {
    // No elements are made in this case, so there are no references to account for. The caller
    // passes its count all the same, which gives the slot a null array said to hold values.
    if (!Given(position)) {
      return nullptr;
    }
    auto elements = std::make_shared<std::vector<Struct*>>();
    for (size_t i = 0; i < count; ++i) {
      // With position 3 and count 2, element 0 is never null and element 1 is null when null_at is
      // 4. One element is enough to show that the slot looks into the array.
      elements->push_back(Fake<Struct>(i == 1 ? position + 1 : kNowhere));
    }
    // Stored once the vector is complete: another push_back on the elements could move them and
    // leave the pointer returned below dangling.
    kept_.push_back(elements);
    return elements->data();
  }

 private:
  // It must differ from every null_at the test uses. With -1, the value for a run without nulls,
  // Given would answer false and element 0 would be null in just that run.
  static constexpr int kNowhere = -2;

  cef_string_t* NewString() {
    auto text = std::make_shared<cef_string_t>();
    // The field is not const, hence the cast; the literal must not be written to or freed.
    text->str = const_cast<char16_t*>(u"text");
    // Counted in char16_t units, without the terminator.
    text->length = 4;
    kept_.push_back(text);
    return text.get();
  }

  CefRefPtr<Everything> object_;
  const int null_at_;
  std::function<void()> release_self_;
  // Run by the destructor in the order they were added: reference checks for fakes, clearing for
  // out-strings.
  std::vector<std::function<void()>> checks_;
  // Owns strings, out-values and arrays, whose raw pointers the slot receives, until the call is
  // over and the checks have run.
  std::vector<std::shared_ptr<void>> kept_;
};

// What a getter slot answered: 1 for a structure, which is released.
template <class Struct>
int Answer(Struct* structure) {
  if (!structure) {
    return 0;
  }
  // The getter hands its caller a reference; without this release the wrapper would stay alive and
  // both HasOneRef and the live objects check would fail.
  structure->base.release(&structure->base);
  return 1;
}

// One row of the table, from which the test predicts the answer and the number of calls for each
// null. Positions count pointers only, so an int such as http_status_code has none. The number of
// pointers must be the highest position plus one: the test tries 0 up to pointers - 1, and a
// smaller number would leave the last pointers untested.
struct SlotCase {
  // Must be the exact name of the slot's function, because the test searches the printed reports
  // for it and those carry the function's __func__.
  const char* slot;
  // Pointer positions, |self| included.
  int pointers;
  // The positions that may be null and are passed on.
  std::vector<int> optional;
  // Whether the slot calls our object at all.
  bool reaches_object;
  // Its answer when all is there; the neutral answer is always 0.
  int answer;
  // Makes the one call, with the arguments taken from the object it is given, and returns the
  // slot's answer, or 0 for a slot that returns nothing.
  std::function<int(Arguments&)> call;
};

const cef_rect_t kRect = {0, 0, 1, 1};

// One row a slot: its name, its pointers, those that may be null, whether
// it reaches our object, its answer, the call.
// clang-format off
std::vector<SlotCase> Slots() {
  using A = Arguments;
  // The lambdas capture nothing and wrap the object anew for each call, so a row can be run any
  // number of times. A void slot has the answer 0 with or without a null; for those it is the
  // count of calls that tells the two apart.
  return {
      // cef_app_t
      {"app_on_before_command_line_processing", 3, {1}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<AppCppToC>();
         // Position 1 is listed as optional: with null_at 1 the object is still called once, while
         // a null command line at 2 must keep the call from it.
         self->on_before_command_line_processing(a.Self(self), a.String(1),
             a.Fake<cef_command_line_t>(2));
         return 0;
       }},
      {"app_on_register_custom_schemes", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<AppCppToC>();
         self->on_register_custom_schemes(a.Self(self),
             a.Fake<cef_scheme_registrar_t>(1));
         return 0;
       }},
      {"app_get_resource_bundle_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<AppCppToC>();
         // With self present the object answers itself and Answer turns the structure into 1; with
         // self null the slot must return null, which gives 0.
         return Answer(self->get_resource_bundle_handler(a.Self(self)));
       }},
      {"app_get_browser_process_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<AppCppToC>();
         return Answer(self->get_browser_process_handler(a.Self(self)));
       }},
      {"app_get_render_process_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<AppCppToC>();
         return Answer(self->get_render_process_handler(a.Self(self)));
       }},
      // cef_browser_process_handler_t
      {"browser_process_handler_on_context_initialized", 1, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<BrowserProcessHandlerCppToC>();
         // The object is not expected to be called even with self present, so this row shows only
         // that the slot can be entered either way.
         self->on_context_initialized(a.Self(self));
         return 0;
       }},
      {"browser_process_handler_on_before_child_process_launch", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<BrowserProcessHandlerCppToC>();
         self->on_before_child_process_launch(a.Self(self),
             a.Fake<cef_command_line_t>(1));
         return 0;
       }},
      {"browser_process_handler_on_render_process_thread_created", 2, {}, false,
       0,
       [](A& a) {
         auto* self = a.Wrap<BrowserProcessHandlerCppToC>();
         self->on_render_process_thread_created(a.Self(self),
             a.Fake<cef_list_value_t>(1));
         return 0;
       }},
      {"browser_process_handler_get_print_handler", 1, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<BrowserProcessHandlerCppToC>();
         // No structure is expected from this slot, so the pointer is just compared with null and
         // does not go through Answer.
         return self->get_print_handler(a.Self(self)) ? 1 : 0;
       }},
      // cef_render_process_handler_t
      {"render_process_handler_on_render_thread_created", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_render_thread_created(a.Self(self),
             a.Fake<cef_list_value_t>(1));
         return 0;
       }},
      {"render_process_handler_on_web_kit_initialized", 1, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_web_kit_initialized(a.Self(self));
         return 0;
       }},
      {"render_process_handler_on_browser_created", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_browser_created(a.Self(self), a.Fake<cef_browser_t>(1));
         return 0;
       }},
      {"render_process_handler_on_browser_destroyed", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_browser_destroyed(a.Self(self), a.Fake<cef_browser_t>(1));
         return 0;
       }},
      {"render_process_handler_get_load_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         return Answer(self->get_load_handler(a.Self(self)));
       }},
      {"render_process_handler_on_before_navigation", 4, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         // The navigation type and the final 0 are not pointers and so have no position; the three
         // structures are 1, 2 and 3.
         return self->on_before_navigation(a.Self(self),
             a.Fake<cef_browser_t>(1), a.Fake<cef_frame_t>(2),
             a.Fake<cef_request_t>(3), NAVIGATION_OTHER, 0);
       }},
      {"render_process_handler_on_context_created", 4, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_context_created(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), a.Fake<cef_v8context_t>(3));
         return 0;
       }},
      {"render_process_handler_on_context_released", 4, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_context_released(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), a.Fake<cef_v8context_t>(3));
         return 0;
       }},
      {"render_process_handler_on_uncaught_exception", 6, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         self->on_uncaught_exception(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), a.Fake<cef_v8context_t>(3),
             a.Fake<cef_v8exception_t>(4), a.Fake<cef_v8stack_trace_t>(5));
         return 0;
       }},
      {"render_process_handler_on_focused_node_changed", 4, {2, 3}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         // Just self and the browser are needed: a null frame at 2 or a null node at 3 still leads
         // to one call, and the structure that was passed must be released.
         self->on_focused_node_changed(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), a.Fake<cef_domnode_t>(3));
         return 0;
       }},
      {"render_process_handler_on_process_message_received", 3, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<RenderProcessHandlerCppToC>();
         return self->on_process_message_received(a.Self(self),
             a.Fake<cef_browser_t>(1), PID_BROWSER,
             a.Fake<cef_process_message_t>(2));
       }},
      // cef_resource_bundle_handler_t
      {"resource_bundle_handler_get_localized_string", 2, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<ResourceBundleHandlerCppToC>();
         // The out-string has position 1, as the number before it is not a pointer. The slot
         // answers 0 even when there is room for a string.
         return self->get_localized_string(a.Self(self), 1, a.OutString(1));
       }},
      {"resource_bundle_handler_get_data_resource", 3, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<ResourceBundleHandlerCppToC>();
         return self->get_data_resource(a.Self(self), 1, a.Out<void*>(1),
             a.Out<size_t>(2));
       }},
      {"resource_bundle_handler_get_data_resource_for_scale", 3, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<ResourceBundleHandlerCppToC>();
         return self->get_data_resource_for_scale(a.Self(self), 1, 0,
             a.Out<void*>(1), a.Out<size_t>(2));
       }},
      // cef_client_t
      {"client_get_display_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return Answer(self->get_display_handler(a.Self(self)));
       }},
      {"client_get_life_span_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return Answer(self->get_life_span_handler(a.Self(self)));
       }},
      {"client_get_load_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return Answer(self->get_load_handler(a.Self(self)));
       }},
      {"client_get_render_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return Answer(self->get_render_handler(a.Self(self)));
       }},
      {"client_get_request_handler", 1, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return Answer(self->get_request_handler(a.Self(self)));
       }},
      {"client_on_process_message_received", 3, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<ClientCppToC>();
         return self->on_process_message_received(a.Self(self),
             a.Fake<cef_browser_t>(1), PID_RENDERER,
             a.Fake<cef_process_message_t>(2));
       }},
      // cef_load_handler_t
      {"load_handler_on_loading_state_change", 2, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<LoadHandlerCppToC>();
         // The object is not reached, yet the browser's reference must be released, also when self
         // is null; Fake's check covers that.
         self->on_loading_state_change(a.Self(self), a.Fake<cef_browser_t>(1),
             1, 0, 0);
         return 0;
       }},
      {"load_handler_on_load_start", 3, {}, false, 0,
       [](A& a) {
         auto* self = a.Wrap<LoadHandlerCppToC>();
         self->on_load_start(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2));
         return 0;
       }},
      {"load_handler_on_load_end", 3, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<LoadHandlerCppToC>();
         self->on_load_end(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), 200);
         return 0;
       }},
      {"load_handler_on_load_error", 5, {3}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<LoadHandlerCppToC>();
         // Position 3 is the error text and 4 the failed URL, the error code having none. A null
         // at 3 still gives one call, a null at 4 gives none, and browser and frame are released
         // in both runs.
         self->on_load_error(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Fake<cef_frame_t>(2), -2, a.String(3), a.String(4));
         return 0;
       }},
      // cef_life_span_handler_t
      {"life_span_handler_on_after_created", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<LifeSpanHandlerCppToC>();
         self->on_after_created(a.Self(self), a.Fake<cef_browser_t>(1));
         return 0;
       }},
      {"life_span_handler_do_close", 2, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<LifeSpanHandlerCppToC>();
         // DoClose of the object returns true, so 1 is expected with both pointers present and 0
         // as soon as one is null.
         return self->do_close(a.Self(self), a.Fake<cef_browser_t>(1));
       }},
      {"life_span_handler_on_before_close", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<LifeSpanHandlerCppToC>();
         self->on_before_close(a.Self(self), a.Fake<cef_browser_t>(1));
         return 0;
       }},
      // cef_display_handler_t
      {"display_handler_on_console_message", 4, {2, 3}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<DisplayHandlerCppToC>();
         return self->on_console_message(a.Self(self), a.Fake<cef_browser_t>(1),
             a.String(2), a.String(3), 7);
       }},
      // cef_render_handler_t
      {"render_handler_get_view_rect", 3, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<RenderHandlerCppToC>();
         // The rectangle is an out-parameter the slot needs, so a null at 2 must give 0 without a
         // call, although the browser is there.
         return self->get_view_rect(a.Self(self), a.Fake<cef_browser_t>(1),
             a.Out<cef_rect_t>(2));
       }},
      {"render_handler_on_paint", 4, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RenderHandlerCppToC>();
         static const char kPixels[4] = {};
         // Rectangles and pixels are plain data without references, so Given picks the pointer or
         // null directly. One rectangle and four bytes for one pixel agree with the count, width
         // and height of 1.
         self->on_paint(a.Self(self), a.Fake<cef_browser_t>(1), PET_VIEW, 1,
             a.Given(2) ? &kRect : nullptr, a.Given(3) ? kPixels : nullptr, 1,
             1);
         return 0;
       }},
      // cef_request_handler_t
      {"request_handler_on_render_process_terminated", 2, {}, true, 0,
       [](A& a) {
         auto* self = a.Wrap<RequestHandlerCppToC>();
         self->on_render_process_terminated(a.Self(self),
             a.Fake<cef_browser_t>(1), TS_PROCESS_CRASHED);
         return 0;
       }},
      // cef_v8handler_t: the arguments array, then its element 1.
      {"v8handler_execute", 7, {}, true, 1,
       [](A& a) {
         auto* self = a.Wrap<V8HandlerCppToC>();
         cef_v8value_t** retval = a.Out<cef_v8value_t*>(5);
         // The seven positions are self 0, the name 1, the object 2, the array 3, its element 1 at
         // 4, retval 5 and the exception string 6. The count of 2 is passed even when the array is
         // null, the case PresentArray refuses.
         return self->execute(a.Self(self), a.String(1),
             a.Fake<cef_v8value_t>(2), 2, a.Array<cef_v8value_t>(3, 2), retval,
             a.OutString(6));
       }},
  };
}
// clang-format on

TEST(NullChecksTest, EverySlotAnswersANullItNeedsWithItsNeutralValue) {
  // Started before the first slot is called, because a slot reports only its first null in the
  // life of the process. A report made earlier would be missing from the counts below.
  testing::internal::CaptureStderr();
  for (const SlotCase& c : Slots()) {
    // -1: nothing null.
    for (int null_at = -1; null_at < c.pointers; ++null_at) {
      SCOPED_TRACE(std::string(c.slot) + ", null at " +
                   std::to_string(null_at));
      // For load_handler_on_load_error, whose optional set is {3}, null_at 4 is needed, while 3 is
      // not and neither is -1, the run without nulls.
      const bool needed =
          null_at >= 0 && std::find(c.optional.begin(), c.optional.end(),
                                    null_at) == c.optional.end();
      // A new object for each run, so that its calls start at 0 and a leaked reference is blamed
      // on the right run.
      CefRefPtr<Everything> object = new Everything();
      // No row expects -1, so an answer that was never assigned cannot pass for the neutral 0.
      int answer = -1;
      {
        // The inner scope ends the arguments' life here: their destructor releases self and checks
        // the fakes before the object's references are examined.
        Arguments arguments(object, null_at);
        answer = c.call(arguments);
      }
      EXPECT_EQ(needed ? 0 : c.answer, answer);
      // The && binds tighter than the ?:, so one call is expected only when the slot reaches the
      // object and no needed pointer is null.
      EXPECT_EQ(c.reaches_object && !needed ? 1 : 0, object->calls);
      // Holds only when the wrapper of self, and any structure a getter returned, have given back
      // their references to the object.
      EXPECT_TRUE(object->HasOneRef());
      EXPECT_EQ("none", cef_binding::LiveObjects());
      EXPECT_EQ(0, cef_binding::LiveStringAllocations());
    }
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  // In debug builds each slot's first null is reported, and only that one.
  for (const SlotCase& c : Slots()) {
    SCOPED_TRACE(c.slot);
    // The comma that follows the name in the report matters: without it,
    // resource_bundle_handler_get_data_resource would also match the report of the slot whose name
    // goes on with _for_scale.
    const std::string report = std::string(" to ") + c.slot + ",";
    size_t reports = 0;
    for (size_t at = printed.find(report); at != std::string::npos;
         at = printed.find(report, at + 1)) {
      ++reports;
    }
    // Several nulls are tried on a slot with several pointers, but one report is expected. Slots
    // that do not reach the object are expected to print nothing, and in release builds
    // kReportsNulls makes each count 0.
    EXPECT_EQ(kReportsNulls && c.reaches_object ? 1u : 0u, reports);
  }
}

TEST(NullChecksTest, ArraysMayBeNullOnlyWhenEmpty) {
  FakeStruct<cef_v8value_t> value;
  // The null is the second element, so the count passed decides whether it is seen.
  cef_v8value_t* const with_null[] = {value.get(), nullptr};
  // Keeps the reports that debug builds print for the refused arrays out of the test's output.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(PresentArray("slot", "rects", nullptr, 0));
  EXPECT_TRUE(PresentArray("slot", "rects", &kRect, 1));
  EXPECT_FALSE(PresentArray("slot", "rects", nullptr, 1));
  // The explicit template argument picks the overload for arrays of structures; a bare nullptr
  // gives nothing to deduce the type from and would go to the plain one.
  EXPECT_TRUE(PresentArray<cef_v8value_t>("slot", "values", nullptr, 0));
  // Just the first count elements are examined: with 1 the null behind them is ignored, with 2 it
  // is found and the array refused.
  EXPECT_TRUE(PresentArray("slot", "values", with_null, 1));
  EXPECT_FALSE(PresentArray("slot", "values", with_null, 2));
  testing::internal::GetCapturedStderr();
}

TEST(NullChecksTest, CountsOfOurStructuresIgnoreANullBase) {
  CefRefPtr<Everything> object = new Everything();
  cef_v8handler_t* structure = V8HandlerCppToC::Wrap(object);
  testing::internal::CaptureStderr();
  // Must leave the count of the real structure alone: has_one_ref below still answers true for it.
  structure->base.add_ref(nullptr);
  EXPECT_EQ(0, structure->base.release(nullptr));
  EXPECT_EQ(0, structure->base.has_one_ref(nullptr));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(structure->base.has_one_ref(&structure->base));
  // The 1 says that this was the last reference. The structure is gone afterwards, and with it the
  // reference it held on the object, as the next line confirms.
  EXPECT_EQ(1, structure->base.release(&structure->base));
  EXPECT_TRUE(object->HasOneRef());
}

}  // namespace
}  // namespace cef_binding
