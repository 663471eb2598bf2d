/*
 * Tests the helpers that other tests lean on: the browser that records sends, the scopes that set
 * the current context, the node that counts calls and the clearing of registered extensions.
 * Several checks are about reference counts, since a helper that kept a reference would distort
 * the leak checks of its users.
 */
#include "gtest/gtest.h"
#include "include/cef_process_message.h"
#include "include/cef_v8.h"
#include "standin/testing/recording_browser.h"
#include "standin/testing/registered_extensions.h"
#include "standin/testing/scoped_current_context.h"
#include "standin/testing/test_dom_node.h"

namespace {

CefRefPtr<CefProcessMessage> MessageWithBool(const char* name, bool value) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  message->GetArgumentList()->SetBool(0, value);
  return message;
}

TEST(RecordingBrowserTest, RecordsCopiesAndFailsOnlyTheNextSend) {
  CefRefPtr<standin::RecordingBrowser> browser =
      new standin::RecordingBrowser(7);
  CefRefPtr<CefProcessMessage> message = MessageWithBool("A", true);
  EXPECT_TRUE(browser->SendProcessMessage(PID_BROWSER, message));
  // The recorded list must be a copy: the first record keeps true, while the third, sent from this
  // same message, shows false.
  message->GetArgumentList()->SetBool(0, false);  // After the send.
  // Covers one send only: the second fails and the third succeeds again.
  browser->FailNextSend();
  EXPECT_FALSE(
      browser->SendProcessMessage(PID_RENDERER, MessageWithBool("B", false)));
  EXPECT_TRUE(browser->SendProcessMessage(PID_BROWSER, message));
  // A null message is refused without being recorded, hence three records from four sends.
  EXPECT_FALSE(browser->SendProcessMessage(PID_BROWSER, nullptr));

  const auto& sent = browser->sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].target, PID_BROWSER);
  EXPECT_EQ(sent[0].name, "A");
  EXPECT_TRUE(sent[0].arguments->GetBool(0));
  EXPECT_TRUE(sent[0].delivered);
  EXPECT_EQ(sent[1].target, PID_RENDERER);
  EXPECT_FALSE(sent[1].delivered);
  EXPECT_TRUE(sent[2].delivered);
  EXPECT_FALSE(sent[2].arguments->GetBool(0));
}

TEST(RecordingBrowserTest, MainFrameKnowsItsBrowser) {
  CefRefPtr<standin::RecordingBrowser> browser =
      new standin::RecordingBrowser(3);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  EXPECT_TRUE(frame->IsMain());
  EXPECT_EQ(frame->GetBrowser(), browser);
  EXPECT_EQ(browser->GetIdentifier(), 3);
  // The frame's link back to the browser must not be counted, or the two would keep each other
  // alive.
  EXPECT_TRUE(browser->HasOneRef());
  // Drops the last reference and so destroys the browser, while the frame is still held here.
  browser = nullptr;
  EXPECT_FALSE(frame->GetBrowser());  // The frame outlived its browser.
}

TEST(ScopedCurrentContextTest, ScopesNestAndReleaseTheirContext) {
  CefRefPtr<standin::RecordingBrowser> browser =
      new standin::RecordingBrowser();
  EXPECT_FALSE(CefV8Context::InContext());
  {
    auto scope = standin::ScopedCurrentContext::ForBrowser(browser);
    // Kept for the end of the block, where it shows that the inner scopes restored this very
    // context.
    CefRefPtr<CefV8Context> current = CefV8Context::GetCurrentContext();
    ASSERT_TRUE(current);
    EXPECT_TRUE(CefV8Context::InContext());
    EXPECT_TRUE(current->IsValid());
    EXPECT_EQ(current->GetBrowser(), browser);
    EXPECT_EQ(current->GetFrame(), browser->GetMainFrame());
    {
      // Hides the outer context instead of leaving it visible.
      auto none = standin::ScopedCurrentContext::None();
      EXPECT_FALSE(CefV8Context::GetCurrentContext());
      EXPECT_FALSE(CefV8Context::InContext());
    }
    {
      // Differs from None(): a context is current, but it belongs to no browser.
      auto detached = standin::ScopedCurrentContext::WithoutBrowser();
      ASSERT_TRUE(CefV8Context::GetCurrentContext());
      EXPECT_FALSE(CefV8Context::GetCurrentContext()->GetBrowser());
    }
    {
      // The one case here where current and entered differ: the current context is the called
      // frame's, the entered one the caller's.
      auto called = standin::ScopedCurrentContext::ForFrameCalledFrom(
          browser, "about:blank", "http://127.0.0.1:8000/");
      CefRefPtr<CefV8Context> entered = CefV8Context::GetEnteredContext();
      ASSERT_TRUE(entered);
      EXPECT_EQ(CefV8Context::GetCurrentContext()->GetFrame()->GetURL(),
                "about:blank");
      EXPECT_EQ(entered->GetFrame()->GetURL(), "http://127.0.0.1:8000/");
      EXPECT_EQ(entered->GetBrowser(), browser);
    }
    EXPECT_EQ(CefV8Context::GetCurrentContext(), current);
    EXPECT_EQ(CefV8Context::GetEnteredContext(), current);
  }
  EXPECT_FALSE(CefV8Context::InContext());
  EXPECT_FALSE(CefV8Context::GetEnteredContext());
  // No context or frame made above may still hold the browser once the scopes have ended.
  EXPECT_TRUE(browser->HasOneRef());
}

TEST(TestDomNodeTest, CountsIsEditableCalls) {
  CefRefPtr<standin::TestDomNode> node = new standin::TestDomNode(true);
  EXPECT_EQ(node->is_editable_calls(), 0);
  EXPECT_TRUE(node->IsEditable());
  EXPECT_TRUE(node->IsEditable());
  // Two calls, two counted; reading the counter does not add to it.
  EXPECT_EQ(node->is_editable_calls(), 2);
  EXPECT_FALSE(
      CefRefPtr<CefDOMNode>(new standin::TestDomNode(false))->IsEditable());
}

TEST(RegisteredExtensionsTest, ClearingDropsTheHandlers) {
  // The list is shared by the whole process, so entries left by an earlier test would upset the
  // size check below.
  standin::ClearRegisteredExtensions();
  CefRefPtr<CefV8Handler> handler;
  // A handler that handles nothing.
  class Handler : public CefV8Handler {
   public:
    bool Execute(const CefString&,
                 CefRefPtr<CefV8Value>,
                 const CefV8ValueList&,
                 CefRefPtr<CefV8Value>&,
                 CefString&) override {
      return false;
    }

   private:
    IMPLEMENT_REFCOUNTING(Handler);
  };
  handler = new Handler();
  ASSERT_TRUE(CefRegisterExtension("v8/x", "native function x();", handler));
  ASSERT_EQ(standin::RegisteredExtensions().size(), 1u);
  EXPECT_EQ(standin::RegisteredExtensions()[0].handler, handler);
  EXPECT_EQ(standin::RegisteredExtensions()[0].name.ToString(), "v8/x");
  // The list holds the second reference, which clearing must release, leaving only the local one.
  EXPECT_FALSE(handler->HasOneRef());
  standin::ClearRegisteredExtensions();
  EXPECT_TRUE(handler->HasOneRef());
}

}  // namespace
