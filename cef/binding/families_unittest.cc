// The class families over a fake libcef: every reference CEF hands over is
// released once, every reference we hand to CEF is one it owns, and the
// API hash is checked before anything else.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cef/binding/api_hash.h"
#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/binding/live_objects.h"
#include "cef/testing/fake_library.h"
#include "cef/testing/fake_strings.h"
#include "cef/testing/fake_struct.h"
#include "cef/testing/live_objects.h"
#include "include/cef_app.h"
#include "include/cef_command_line.h"
#include "include/cef_v8.h"

namespace {

using cef_binding::FakeStruct;
using cef_binding::Library;
using testing::HasSubstr;

// The tests put hooks into the shared Library() that capture their locals by reference, so a hook
// must not be called once its test body has returned. The library is therefore reset at both ends.
class FakeLibraryTest : public testing::Test {
 protected:
  void SetUp() override { cef_binding::ResetLibrary(); }
  void TearDown() override {
    cef_binding::ResetLibrary();
    // A string still allocated here was handed out or set during the test and never freed.
    EXPECT_EQ(0, cef_binding::LiveStringAllocations());
  }
};

// An application that records what its render-process handler saw.
class RecordingApp : public CefApp, public CefRenderProcessHandler {
 public:
  // The destructor writes through |destroyed|, so the counter must outlive the last reference to
  // the application.
  explicit RecordingApp(int* destroyed) : destroyed_(destroyed) {}
  ~RecordingApp() override { ++*destroyed_; }

  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    // The application is its own handler, so a handler structure that CEF keeps also keeps the
    // whole application alive.
    return this;
  }
  void OnBrowserCreated(CefRefPtr<CefBrowser> browser) override {
    browser_ids.push_back(browser->GetIdentifier());
  }
  void OnFocusedNodeChanged(CefRefPtr<CefBrowser>,
                            CefRefPtr<CefFrame>,
                            CefRefPtr<CefDOMNode> node) override {
    // A null node is recorded as false and never called.
    editable.push_back(node && node->IsEditable());
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser>,
                                CefProcessId,
                                CefRefPtr<CefProcessMessage>) override {
    // Thrown to show that a C++ exception does not cross the C callback that called us.
    throw std::bad_alloc();
  }

  std::vector<int> browser_ids;
  std::vector<bool> editable;

 private:
  int* destroyed_;

  IMPLEMENT_REFCOUNTING(RecordingApp);
};

// The 7 comes back in |browser_ids| and shows that the wrapped browser reached this slot.
int CEF_CALLBACK BrowserId(cef_browser_t*) {
  return 7;
}
int CEF_CALLBACK Editable(cef_domnode_t*) {
  return 1;
}

// A differing hash and an empty one must both end in kApiMismatchExitCode, with a message that
// names the expected hash.
TEST_F(FakeLibraryTest, AnotherApiHashIsRefusedBeforeTheLibraryRuns) {
  Library().api_hash = "0123456789abcdef0123456789abcdef01234567";
  bool executed = false;
  Library().execute_process = [&](const cef_main_args_t*, cef_app_t*, void*) {
    executed = true;
    return 0;
  };
  int destroyed = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      cef_binding::kApiMismatchExitCode,
      CefExecuteProcess(CefMainArgs(), new RecordingApp(&destroyed), nullptr));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(executed);
  // The refused application was never wrapped for CEF, so its only reference was the argument, and
  // that is gone when the call returns.
  EXPECT_EQ(1, destroyed);
  EXPECT_THAT(printed, HasSubstr("0123456789abcdef0123456789abcdef01234567"));
  EXPECT_THAT(printed, HasSubstr(cef_binding::kBuiltApiHash));
  EXPECT_THAT(printed, HasSubstr(std::string("the ") +
                                 cef_binding::kLibraryName + " beside it"));

  // With no hash to show for the library, the message must still name the one we were built with.
  Library().api_hash.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      cef_binding::kApiMismatchExitCode,
      CefExecuteProcess(CefMainArgs(), new RecordingApp(&destroyed), nullptr));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr(cef_binding::kBuiltApiHash));
}

// Plays libcef in a renderer process and counts references. The browser starts with one, spent by
// on_browser_created, and gets one more before each of the three later calls: four given, four
// released. The frame gets two for its two calls, the node and the message have one each.
TEST_F(FakeLibraryTest, RendererCallbacksReleaseEveryReferenceOnce) {
  FakeStruct<cef_browser_t> browser;
  browser->get_identifier = &BrowserId;
  FakeStruct<cef_frame_t> frame;
  FakeStruct<cef_domnode_t> node;
  node->is_editable = &Editable;
  FakeStruct<cef_process_message_t> message;

  Library().execute_process = [&](const cef_main_args_t*, cef_app_t* app,
                                  void*) {
    // As libcef does: the application's reference is ours to drop.
    cef_render_process_handler_t* handler =
        app->get_render_process_handler(app);
    app->base.release(&app->base);

    // Each argument comes with a reference for the callee.
    handler->on_browser_created(handler, browser.get());
    // The call above took the browser's count to 0. The fake is a local that its last release does
    // not delete, so the count can rise to 1 again for the next call.
    browser->base.add_ref(&browser->base);
    handler->on_focused_node_changed(handler, browser.get(), frame.get(),
                                     node.get());
    browser->base.add_ref(&browser->base);
    frame->base.add_ref(&frame->base);
    // The null node must still reach the handler, which then records the false in {true, false}
    // below.
    handler->on_focused_node_changed(handler, browser.get(), frame.get(),
                                     nullptr);
    // A handler that throws: the callback answers "not handled".
    browser->base.add_ref(&browser->base);
    // The callback reports the caught exception on stderr under its slot's name.
    testing::internal::CaptureStderr();
    const int handled = handler->on_process_message_received(
        handler, browser.get(), PID_BROWSER, message.get());
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("on_process_message_received"));
    EXPECT_EQ(0, handled);
    // Gives back the reference that came with the getter's result; otherwise the application would
    // not be down to one reference below.
    handler->base.release(&handler->base);
    return 3;
  };
  int destroyed = 0;
  CefRefPtr<RecordingApp> app = new RecordingApp(&destroyed);
  // The hook's 3 must come back unchanged. As it is not negative, builds that check live objects
  // also run that check here, and a leaked wrapper would replace the 3 with kLiveObjectsExitCode.
  EXPECT_EQ(3, CefExecuteProcess(CefMainArgs(), app, nullptr));

  EXPECT_THAT(app->browser_ids, testing::ElementsAre(7));
  EXPECT_THAT(app->editable, testing::ElementsAre(true, false));
  for (int references : {browser.references(), frame.references(),
                         node.references(), message.references()}) {
    EXPECT_EQ(0, references);
  }
  EXPECT_EQ(0, browser.over_releases() + frame.over_releases() +
                   node.over_releases() + message.over_releases());
  EXPECT_TRUE(app->HasOneRef());  // CEF's references are all gone
  app = nullptr;
  EXPECT_EQ(1, destroyed);
}

// A wrapper that CEF still holds when a sub-process ends must be reported by family and count, but
// only in builds that check.
TEST_F(FakeLibraryTest, ObjectsLeftAliveWhenTheSubProcessEndsAreNamed) {
  FakeStruct<cef_browser_t> browser;
  browser->get_identifier = &BrowserId;
  cef_render_process_handler_t* kept = nullptr;
  Library().execute_process = [&](const cef_main_args_t*, cef_app_t* app,
                                  void*) {
    // A libcef that keeps the handler, and a browser of its own in it.
    kept = app->get_render_process_handler(app);
    app->base.release(&app->base);
    // The handler records the identifier and lets the browser go, so the handler itself is the one
    // object left to report.
    kept->on_browser_created(kept, browser.get());
    return 5;
  };
  int destroyed = 0;
  CefRefPtr<RecordingApp> app = new RecordingApp(&destroyed);
  testing::internal::CaptureStderr();
  const int exit_code = CefExecuteProcess(CefMainArgs(), app, nullptr);
  const std::string printed = testing::internal::GetCapturedStderr();
  // Builds that check (debug ones, windows-x64) end with 71 and name the
  // family; the others answer libcef's code.
  if (cef_binding::kChecksLiveObjects) {
    EXPECT_EQ(cef_binding::kLiveObjectsExitCode, exit_code);
    EXPECT_THAT(printed, HasSubstr("render_process_handler (ours) 1"));
  } else {
    EXPECT_EQ(5, exit_code);
    EXPECT_EQ("", printed);
  }
  // The counts are kept in both kinds of build; kChecksLiveObjects only decides whether
  // CefExecuteProcess acts on them.
  EXPECT_EQ("render_process_handler (ours) 1", cef_binding::LiveObjects());
  // The live count is static, so a wrapper left here would still be counted in later tests.
  kept->base.release(&kept->base);
  EXPECT_EQ("none", cef_binding::LiveObjects());
  EXPECT_EQ(0, browser.references());
}

// A handler answering as each row says.
class ScriptedHandler : public CefV8Handler {
 public:
  // kResult and kException both count as handled; with an exception text |retval| stays null.
  enum class Answer { kResult, kException, kNotHandled, kThrow };
  explicit ScriptedHandler(Answer answer) : answer_(answer) {}

  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value>,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    seen_name = name.ToString();
    seen_arguments = arguments.size();
    switch (answer_) {
      case Answer::kResult:
        // The test's create_bool hook answers with its own |result|, so the pointer that comes out
        // can be compared with it.
        retval = CefV8Value::CreateBool(true);
        return true;
      case Answer::kException:
        // The character outside ASCII shows that the text crosses as UTF-16 unharmed.
        exception = CefString(u"bad \u6570");
        return true;
      case Answer::kNotHandled:
        return false;
      case Answer::kThrow:
        throw std::bad_alloc();
    }
    // Each listed answer has returned or thrown by now; this is for compilers that want a return
    // after the switch.
    return false;
  }

  std::string seen_name;
  size_t seen_arguments = 0;

 private:
  const Answer answer_;

  IMPLEMENT_REFCOUNTING(ScriptedHandler);
};

// Calls a registered handler's execute slot as CEF would, once for each row, with one reference on
// the receiver and on each of the two arguments. Whatever the handler answers, even by throwing,
// those three references must be dropped.
TEST_F(FakeLibraryTest, HandlerExecuteHandsBackResultsAndExceptions) {
  using Answer = ScriptedHandler::Answer;
  struct Case {
    const char* name;
    Answer answer;
    int handled;
    bool has_retval;
    std::u16string exception;
  };
  const Case kCases[] = {
      {"a result", Answer::kResult, 1, true, u""},
      {"an exception text", Answer::kException, 1, false, u"bad \u6570"},
      {"not handled", Answer::kNotHandled, 0, false, u""},
      {"a C++ exception stops at the boundary", Answer::kThrow, 0, false, u""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FakeStruct<cef_v8value_t> result;
    Library().create_bool = [&](int) { return result.get(); };
    FakeStruct<cef_v8value_t> receiver;
    FakeStruct<cef_v8value_t> first;
    FakeStruct<cef_v8value_t> second;
    cef_v8value_t* arguments[] = {first.get(), second.get()};

    CefRefPtr<ScriptedHandler> handler = new ScriptedHandler(c.answer);
    // Registration hands CEF the handler's structure with one reference.
    cef_v8handler_t* registered = nullptr;
    Library().register_extension = [&](const cef_string_t*, const cef_string_t*,
                                       cef_v8handler_t* structure) {
      registered = structure;
      return 1;
    };
    ASSERT_TRUE(
        CefRegisterExtension("v8/test", "native function f();", handler));
    ASSERT_TRUE(registered);

    // Kept in a variable because |name| only points into it; a temporary CefString would be gone
    // before execute reads the name.
    const CefString function_name("f");
    const cef_string_t name = cef_binding::BorrowString(function_name);
    cef_v8value_t* retval = nullptr;
    // Must start zeroed, because setting the string frees whatever it held before.
    cef_string_t exception = {};
    // The throwing row writes to stderr; the text is captured to keep it out of the test output
    // and then dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.handled,
              registered->execute(registered, &name, receiver.get(), 2,
                                  arguments, &retval, &exception));
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(c.has_retval, retval == result.get());
    if (!c.has_retval) {
      EXPECT_EQ(nullptr, retval);
    }
    // A result's one reference is the caller's now (a value never made
    // keeps the fake's own); the arguments' are dropped.
    EXPECT_EQ(1, result.references());
    EXPECT_EQ(0,
              receiver.references() + first.references() + second.references());
    EXPECT_EQ(c.exception, cef_binding::CopyString(&exception).ToString16());
    // The text in |exception| is a copy that belongs to the caller, which has to free it.
    cef_string_utf16_clear(&exception);
    if (c.answer != Answer::kThrow) {
      EXPECT_EQ("f", handler->seen_name);
      EXPECT_EQ(2u, handler->seen_arguments);
    }

    // CEF letting go of the handler: the last release deletes the wrapper and with it the
    // wrapper's reference, which leaves |handler| as the only one.
    registered->base.release(&registered->base);
    EXPECT_TRUE(handler->HasOneRef());
  }
}

// Send has to be a plain function pointer and cannot capture, so it leaves what it saw here.
// |sent_message| holds no reference and serves only for comparison.
int sent_target = -1;
cef_process_message_t* sent_message = nullptr;

int CEF_CALLBACK Send(cef_browser_t*,
                      cef_process_id_t target,
                      cef_process_message_t* message) {
  sent_target = target;
  sent_message = message;
  // The callee owns the argument's reference.
  message->base.release(&message->base);
  return 1;
}

// Sending must give the callee a reference of its own. The message starts at 1, held by |created|;
// sending makes it 2, Send's release brings it back to 1, and the end of the block to 0.
TEST_F(FakeLibraryTest, SentMessagesCarryTheirOwnReference) {
  FakeStruct<cef_browser_t> browser;
  browser->send_process_message = &Send;
  FakeStruct<cef_process_message_t> message;
  Library().create_message = [&](const cef_string_t*) { return message.get(); };
  {
    CefRefPtr<CefBrowser> held =
        cef_binding::BrowserCToCpp::Adopt(browser.get());
    CefRefPtr<CefProcessMessage> created =
        CefProcessMessage::Create("FocusedNodeChanged");
    EXPECT_TRUE(held->SendProcessMessage(PID_BROWSER, created));
    EXPECT_EQ(PID_BROWSER, sent_target);
    EXPECT_EQ(message.get(), sent_message);
    EXPECT_EQ(1, message.references());  // ours, until |created| goes
  }
  EXPECT_EQ(0, message.references());
  EXPECT_EQ(0, browser.references());
  EXPECT_EQ(0, message.over_releases() + browser.over_releases());
}

// Counts the calls that reach the two list slots below, which cannot capture a local.
int list_calls = 0;
cef_list_value_t* the_list = nullptr;
cef_list_value_t* CEF_CALLBACK ArgumentList(cef_process_message_t*) {
  // The caller will release the result, so it gets a reference beyond the one the fake already
  // has.
  the_list->base.add_ref(&the_list->base);
  return the_list;
}
int CEF_CALLBACK ListSetBool(cef_list_value_t*, int, int) {
  ++list_calls;
  return 1;
}
cef_value_type_t CEF_CALLBACK ListGetType(cef_list_value_t*, int) {
  ++list_calls;
  return VTYPE_BOOL;
}

// A negative index must be answered by the binding itself, with false, VTYPE_INVALID or an empty
// string. The two calls with index 0 then take the count from 0 to 2, which proves that the
// counting slots are in place.
TEST_F(FakeLibraryTest, ListIndexesBelowZeroNeverReachTheLibrary) {
  FakeStruct<cef_list_value_t> list;
  list->set_bool = &ListSetBool;
  list->get_type = &ListGetType;
  the_list = list.get();
  FakeStruct<cef_process_message_t> message;
  message->get_argument_list = &ArgumentList;
  Library().create_message = [&](const cef_string_t*) { return message.get(); };
  // The message's wrapper is a temporary that goes at the end of this statement; |held| lives on
  // through the list's own reference.
  CefRefPtr<CefListValue> held =
      CefProcessMessage::Create("JsCallback")->GetArgumentList();
  list_calls = 0;
  EXPECT_FALSE(held->SetBool(-1, true));
  EXPECT_FALSE(held->SetNull(-1));
  EXPECT_FALSE(held->SetString(-2, "x"));
  EXPECT_EQ(VTYPE_INVALID, held->GetType(-1));
  EXPECT_FALSE(held->GetBool(-1));
  EXPECT_TRUE(held->GetString(-1).empty());
  EXPECT_EQ(0, list_calls);
  EXPECT_TRUE(held->SetBool(0, true));
  EXPECT_EQ(VTYPE_BOOL, held->GetType(0));
  EXPECT_EQ(2, list_calls);
}

// A userfree string as libcef hands one out.
cef_string_userfree_t UserfreeString(const char16_t* text) {
  // The structure and its text are separate allocations, and the receiver frees both with
  // cef_string_userfree_utf16_free. The final 1 below asks for a copy, so |text| may be a literal.
  cef_string_userfree_t string = cef_string_userfree_utf16_alloc();
  cef_string_utf16_set(text, std::char_traits<char16_t>::length(text), string,
                       1);
  return string;
}

// Set by the test before ContextFrame runs, since a slot cannot capture the frame.
FakeStruct<cef_frame_t>* entered_frame = nullptr;
std::u16string switch_asked;

cef_frame_t* CEF_CALLBACK ContextFrame(cef_v8context_t*) {
  // A result carries one reference for the caller.
  entered_frame->get()->base.add_ref(&entered_frame->get()->base);
  return entered_frame->get();
}
cef_string_userfree_t CEF_CALLBACK FrameUrl(cef_frame_t*) {
  return UserfreeString(u"http://127.0.0.1:8123/");
}
int CEF_CALLBACK HasSwitch(cef_command_line_t*, const cef_string_t* name) {
  // Copied, because the borrowed name is valid only during this call.
  switch_asked = cef_binding::CopyString(name).ToString16();
  return 1;
}
cef_string_userfree_t CEF_CALLBACK SwitchValue(cef_command_line_t*,
                                               const cef_string_t* name) {
  switch_asked = cef_binding::CopyString(name).ToString16();
  return UserfreeString(u"http://127.0.0.1:8123");
}

// Follows results instead of arguments: a context, its frame, a command line and two userfree
// strings all come from the library, and each must be released or freed exactly once.
TEST_F(FakeLibraryTest, EnteredFrameUrlAndGlobalSwitchesReleaseEverything) {
  FakeStruct<cef_v8context_t> context;
  FakeStruct<cef_frame_t> frame;
  entered_frame = &frame;
  context->get_frame = &ContextFrame;
  frame->get_url = &FrameUrl;
  // The count is now 0. GetFrame's result raises it to 1, and |held| brings it back to 0 at the
  // end of the block.
  frame.get()->base.release(&frame.get()->base);  // only results hold it
  // Hands over the fake's starting reference without adding one, so the count is 0 once |entered|
  // is gone; the command line below works the same way.
  Library().entered_context = [&] { return context.get(); };
  FakeStruct<cef_command_line_t> line;
  line->has_switch = &HasSwitch;
  line->get_switch_value = &SwitchValue;
  Library().global_command_line = [&] { return line.get(); };
  {
    CefRefPtr<CefV8Context> entered = CefV8Context::GetEnteredContext();
    ASSERT_TRUE(entered);
    CefRefPtr<CefFrame> held = entered->GetFrame();
    ASSERT_TRUE(held);
    EXPECT_EQ("http://127.0.0.1:8123/", held->GetURL().ToString());
    CefRefPtr<CefCommandLine> global = CefCommandLine::GetGlobalCommandLine();
    ASSERT_TRUE(global);
    EXPECT_TRUE(global->HasSwitch("bridge-origins"));
    EXPECT_EQ(u"bridge-origins", switch_asked);
    // Cleared so that the next check can pass only if get_switch_value received the name too.
    switch_asked.clear();
    EXPECT_EQ("http://127.0.0.1:8123",
              global->GetSwitchValue("bridge-origins").ToString());
    EXPECT_EQ(u"bridge-origins", switch_asked);
  }
  EXPECT_EQ(0, context.references() + frame.references() + line.references());
  EXPECT_EQ(0, context.over_releases() + frame.over_releases() +
                   line.over_releases());
  // |frame| is a local of this test, so the global must not keep pointing at it.
  entered_frame = nullptr;

  // Without a context or a command line, nothing is adopted.
  Library().entered_context = nullptr;
  Library().global_command_line = nullptr;
  EXPECT_FALSE(CefV8Context::GetEnteredContext());
  EXPECT_FALSE(CefCommandLine::GetGlobalCommandLine());
}

}  // namespace
