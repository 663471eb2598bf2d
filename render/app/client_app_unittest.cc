#include "render/app/client_app.h"

#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "standin/testing/recording_browser.h"
#include "standin/testing/registered_extensions.h"
#include "standin/testing/test_dom_node.h"

namespace qel_cef {
namespace {

using standin::RecordingBrowser;
using standin::SentMessage;
using standin::TestDomNode;

// A ClientApp that reports its destruction.
class ObservedClientApp : public ClientApp {
 public:
  explicit ObservedClientApp(bool* destroyed) : destroyed_(destroyed) {}
  ~ObservedClientApp() override { *destroyed_ = true; }

 private:
  // Not owned; it must outlive the app, whose destructor writes through it.
  bool* destroyed_;
};

TEST(ClientAppTest, KeepsCefDefaults) {
  CefRefPtr<ClientApp> app = new ClientApp();
  CefRefPtr<RecordingBrowser> browser = new RecordingBrowser();
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();

  // ClientApp overrides none of these getters, so the CEF base classes answer with null.
  EXPECT_EQ(nullptr, app->GetResourceBundleHandler());
  EXPECT_EQ(nullptr, app->GetBrowserProcessHandler());
  EXPECT_EQ(nullptr, app->GetLoadHandler());
  for (auto type : {NAVIGATION_LINK_CLICKED, NAVIGATION_FORM_SUBMITTED,
                    NAVIGATION_BACK_FORWARD, NAVIGATION_RELOAD,
                    NAVIGATION_FORM_RESUBMITTED, NAVIGATION_OTHER}) {
    for (bool redirect : {false, true}) {
      // False lets the navigation go on, whatever its type and redirect flag.
      EXPECT_FALSE(
          app->OnBeforeNavigation(browser, frame, nullptr, type, redirect))
          << type << " " << redirect;
    }
  }
  for (const char* name : {"FocusedNodeChanged", "JsCallback", ""}) {
    for (CefProcessId source : {PID_BROWSER, PID_RENDERER}) {
      // False means not handled, and that holds even for the name ClientApp itself sends.
      EXPECT_FALSE(app->OnProcessMessageReceived(
          browser, source, CefProcessMessage::Create(name)))
          << name << " " << source;
    }
  }

  // The other callbacks neither send nor touch the focus state.
  app->OnBeforeCommandLineProcessing("renderer", nullptr);
  app->OnRegisterCustomSchemes(nullptr);
  app->OnRenderThreadCreated(CefListValue::Create());
  // This one does have an effect outside the app: it registers the bridge, hence the clearing at
  // the end.
  app->OnWebKitInitialized();
  app->OnBrowserCreated(browser);
  app->OnContextCreated(browser, frame, nullptr);
  app->OnUncaughtException(browser, frame, nullptr, nullptr, nullptr);
  app->OnContextReleased(browser, frame, nullptr);
  app->OnBrowserDestroyed(browser);
  EXPECT_TRUE(browser->sent().empty());
  // The state starts as false, so an editable node must cause exactly one message. Had a callback
  // above changed the state to true, nothing would be sent here.
  app->OnFocusedNodeChanged(browser, frame, new TestDomNode(true));
  EXPECT_EQ(1u, browser->sent().size());
  standin::ClearRegisteredExtensions();
}

TEST(ClientAppTest, WebKitInitializedRegistersTheBridge) {
  // An extension left by an earlier test would spoil the count of one below.
  standin::ClearRegisteredExtensions();
  CefRefPtr<ClientApp> app = new ClientApp();
  app->OnWebKitInitialized();
  const auto extensions = standin::RegisteredExtensions();
  ASSERT_EQ(1u, extensions.size());
  EXPECT_EQ("v8/extern", extensions[0].name.ToString());
  // Pins the length of the bridge script, so this number has to change together with the script.
  EXPECT_EQ(675u, extensions[0].code.length());
  standin::ClearRegisteredExtensions();
}

TEST(ClientAppTest, RenderProcessHandlerIsTheAppWithOneMoreReference) {
  CefRefPtr<ClientApp> app = new ClientApp();
  ASSERT_TRUE(app->HasOneRef());
  // Converting to a base class can shift the address, so the returned pointers are compared with
  // the app's handler part.
  CefRenderProcessHandler* const self = app.get();

  CefRefPtr<CefRenderProcessHandler> first = app->GetRenderProcessHandler();
  EXPECT_EQ(self, first.get());
  CefRefPtr<CefRenderProcessHandler> second = app->GetRenderProcessHandler();
  EXPECT_EQ(self, second.get());

  // Two references remain, those of app and second.
  first = nullptr;
  EXPECT_FALSE(app->HasOneRef());
  second = nullptr;
  EXPECT_TRUE(app->HasOneRef());
}

TEST(ClientAppTest, LastReleaseDestroysTheAppOnce) {
  bool destroyed = false;
  // A raw pointer leaves the counting to the test. The count starts at 0, the three AddRef calls
  // bring it to 3, and the releases below take it to 2, 1 and 0.
  ClientApp* app = new ObservedClientApp(&destroyed);
  app->AddRef();
  app->AddRef();
  // Both bases must work on the same counter, so that a reference taken through one type can be
  // given back through another.
  CefApp* as_app = app;
  CefRenderProcessHandler* as_handler = app;
  as_handler->AddRef();
  EXPECT_FALSE(app->HasOneRef());

  EXPECT_FALSE(as_app->Release());
  EXPECT_FALSE(as_handler->Release());
  EXPECT_TRUE(app->HasOneRef());
  EXPECT_FALSE(destroyed);
  // Release returns true only when it drops the last reference; app, as_app and as_handler all
  // dangle from here on.
  EXPECT_TRUE(app->Release());
  EXPECT_TRUE(destroyed);
}

// What receives focus in a step. kNone is passed as a null node, which ClientApp counts as not
// editable.
enum class Node { kEditable, kNotEditable, kNone };

// One OnFocusedNodeChanged call and the message it must cause.
struct Step {
  int browser;  // Index into the scenario's two browsers.
  Node node;
  // Makes the send fail. The browser still records the attempt, so sent_through names a browser
  // for such a step too.
  bool fail_send;
  // The browser through which a message goes, or -1 for none.
  int sent_through;
  // Compared only when sent_through names a browser.
  bool sent_value;
};

constexpr int kNoMessage = -1;
constexpr bool kFail = true;

// Each step builds on the state left by those before it. In "alternates true and false" the state
// runs true, true, false, false, false, true, false, and only the four changes send a message.
TEST(ClientAppTest, ReportsEveryChangeOfEditability) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } kScenarios[] = {
      {"first report is not editable",
       {{0, Node::kNotEditable, false, kNoMessage, false},
        {0, Node::kNone, false, kNoMessage, false},
        {0, Node::kEditable, false, 0, true}}},
      {"alternates true and false",
       {{0, Node::kEditable, false, 0, true},
        {0, Node::kEditable, false, kNoMessage, false},
        {0, Node::kNone, false, 0, false},
        {0, Node::kNone, false, kNoMessage, false},
        {0, Node::kNotEditable, false, kNoMessage, false},
        {0, Node::kEditable, false, 0, true},
        {0, Node::kNotEditable, false, 0, false}}},
      // The state belongs to the process; each message goes through the
      // browser in which focus moved.
      {"two browsers",
       {{0, Node::kEditable, false, 0, true},
        {1, Node::kEditable, false, kNoMessage, false},
        {1, Node::kNotEditable, false, 1, false},
        {0, Node::kNone, false, kNoMessage, false},
        {1, Node::kEditable, false, 1, true}}},
      // The state changes before the send, which is not repeated.
      {"failed send",
       {{0, Node::kEditable, kFail, 0, true},
        {0, Node::kEditable, false, kNoMessage, false},
        {0, Node::kNotEditable, kFail, 0, false},
        {0, Node::kNone, false, kNoMessage, false},
        {1, Node::kEditable, false, 1, true}}},
  };
  for (const auto& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    // A new app starts from "not editable" again, which is why the first two steps of the first
    // scenario send nothing.
    CefRefPtr<ClientApp> app = new ClientApp();
    CefRefPtr<RecordingBrowser> browsers[] = {new RecordingBrowser(1),
                                              new RecordingBrowser(2)};
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& step = scenario.steps[i];
      RecordingBrowser* browser = browsers[step.browser].get();
      // The table asks for a failure only in steps that send, so none is left waiting for a later
      // step.
      if (step.fail_send) {
        browser->FailNextSend();
      }
      CefRefPtr<TestDomNode> node;
      if (step.node != Node::kNone) {
        node = new TestDomNode(step.node == Node::kEditable);
      }
      // The records grow through the whole scenario, so each step is judged by what it adds to
      // them.
      const size_t before[] = {browsers[0]->sent().size(),
                               browsers[1]->sent().size()};

      app->OnFocusedNodeChanged(browser, browser->GetMainFrame(), node.get());

      if (node) {
        // The node is new in each step, so this counts the calls of this step alone.
        EXPECT_EQ(1, node->is_editable_calls());
      }
      for (int b = 0; b < 2; ++b) {
        const std::vector<SentMessage>& sent = browsers[b]->sent();
        // With kNoMessage neither index matches, so both browsers are checked for having sent
        // nothing.
        if (b != step.sent_through) {
          EXPECT_EQ(before[b], sent.size()) << "browser " << b;
          continue;
        }
        // Ends the test on a mismatch, because back() below needs an entry.
        ASSERT_EQ(before[b] + 1, sent.size()) << "browser " << b;
        const SentMessage& message = sent.back();
        EXPECT_EQ(PID_BROWSER, message.target);
        EXPECT_EQ("FocusedNodeChanged", message.name);
        ASSERT_EQ(1u, message.arguments->GetSize());
        EXPECT_EQ(VTYPE_BOOL, message.arguments->GetType(0));
        EXPECT_EQ(step.sent_value, message.arguments->GetBool(0));
      }
    }
  }
}

// A browser whose sends run out of memory.
class ThrowingBrowser : public CefBrowser {
 public:
  ThrowingBrowser() = default;
  ThrowingBrowser(const ThrowingBrowser&) = delete;
  ThrowingBrowser& operator=(const ThrowingBrowser&) = delete;

  int sends() const { return sends_; }

  // CefBrowser methods.
  CefRefPtr<CefBrowserHost> GetHost() override { return nullptr; }
  int GetIdentifier() override { return 1; }
  bool IsPopup() override { return false; }
  CefRefPtr<CefFrame> GetMainFrame() override { return nullptr; }
  bool SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage>) override {
    // Counted before the throw, so the test can tell a send that was tried from none at all.
    ++sends_;
    throw std::bad_alloc();
  }

 private:
  int sends_ = 0;

  IMPLEMENT_REFCOUNTING(ThrowingBrowser);
};

TEST(ClientAppTest, SendThatThrowsCountsAsAFailedSend) {
  CefRefPtr<ClientApp> app = new ClientApp();
  CefRefPtr<ThrowingBrowser> throwing = new ThrowingBrowser();
  // The exception has to be caught inside OnFocusedNodeChanged, as it must not reach CEF.
  EXPECT_NO_THROW(
      app->OnFocusedNodeChanged(throwing, nullptr, new TestDomNode(true)));
  EXPECT_EQ(1, throwing->sends());

  CefRefPtr<RecordingBrowser> browser = new RecordingBrowser();
  app->OnFocusedNodeChanged(browser, nullptr, new TestDomNode(true));
  // The state became true before the throw, so a second editable node is no change, even in
  // another browser.
  EXPECT_TRUE(browser->sent().empty());
  // A null node takes the state back to false. That is a change, so reporting still works after
  // the exception.
  app->OnFocusedNodeChanged(browser, nullptr, nullptr);
  ASSERT_EQ(1u, browser->sent().size());
  EXPECT_FALSE(browser->sent()[0].arguments->GetBool(0));
}

}  // namespace
}  // namespace qel_cef
