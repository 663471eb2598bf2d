// The browser process's families over a fake libcef: CEF's calls reach our
// client and its handlers, every reference handed over is released once,
// and our calls reach the browser host, the frame and cef_initialize.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cef/binding/browser_ctocpp.h"
#include "cef/binding/cef_strings.h"
#include "cef/testing/fake_library.h"
#include "cef/testing/fake_strings.h"
#include "cef/testing/fake_struct.h"
#include "include/cef_app.h"
#include "include/cef_client.h"

namespace {

using cef_binding::BorrowString;
using cef_binding::CopyString;
using cef_binding::FakeStruct;
using cef_binding::Library;
using testing::ElementsAre;
using testing::HasSubstr;

// Resets the fake library on both sides of each test, because the hooks a test installs through
// Library() are lambdas that capture its locals by reference and must not be called once the test
// is over.
class FakeBrowserLibraryTest : public testing::Test {
 protected:
  void SetUp() override { cef_binding::ResetLibrary(); }
  void TearDown() override {
    cef_binding::ResetLibrary();
    // Counted after the reset, so whatever the reset frees is not taken for a leak, while a string
    // the binding left allocated fails the test that caused it.
    EXPECT_EQ(0, cef_binding::LiveStringAllocations());
  }
};

// A client that is its own handlers and writes down every call.
class RecordingClient : public CefClient,
                        public CefLifeSpanHandler,
                        public CefLoadHandler,
                        public CefDisplayHandler,
                        public CefRenderHandler,
                        public CefRequestHandler {
 public:
  // Returning this converts the client to the wanted handler base. All bases share the one
  // reference count of this class, so a reference kept through any handler shows in HasOneRef().
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRenderHandler> GetRenderHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source,
                                CefRefPtr<CefProcessMessage> message) override {
    // The two pointers are folded into one flag: a message from PID_RENDERER with both objects
    // present is written as "message 1 1".
    calls.push_back("message " + std::to_string(source) + " " +
                    std::to_string(browser != nullptr && message != nullptr));
    return true;
  }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    // GetIdentifier goes back out through the wrapper to the fake's slot, so "created 4" proves
    // that the browser handed in is usable and not merely non-null.
    calls.push_back("created " + std::to_string(browser->GetIdentifier()));
  }
  bool DoClose(CefRefPtr<CefBrowser>) override {
    calls.push_back("do_close");
    return true;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    calls.push_back("before_close");
  }
  void OnLoadEnd(CefRefPtr<CefBrowser>,
                 CefRefPtr<CefFrame> frame,
                 int status) override {
    // The comparison is promoted to int, so a frame that arrived prints as 1 and status 200 gives
    // "load_end 1 200".
    calls.push_back("load_end " + std::to_string(frame != nullptr) + " " +
                    std::to_string(status));
  }
  void OnLoadError(CefRefPtr<CefBrowser>,
                   CefRefPtr<CefFrame>,
                   ErrorCode code,
                   const CefString& text,
                   const CefString& url) override {
    calls.push_back("load_error " + std::to_string(code) + " " +
                    text.ToString() + " " + url.ToString());
  }
  bool OnConsoleMessage(CefRefPtr<CefBrowser>,
                        const CefString& message,
                        const CefString& source,
                        int line) override {
    // Throws before anything is recorded, so this call leaves no entry in the list and can be seen
    // only through the slot's result and stderr.
    if (message == "throw")
      throw std::bad_alloc();
    calls.push_back("console " + message.ToString() + " " + source.ToString() +
                    ":" + std::to_string(line));
    return true;
  }
  bool GetViewRect(CefRefPtr<CefBrowser>, CefRect& rect) override {
    // Four different values, so that two fields swapped on the way back to cef_rect_t would be
    // noticed.
    rect = CefRect(1, 2, 800, 600);
    return true;
  }
  void OnPaint(CefRefPtr<CefBrowser>,
               PaintElementType type,
               const RectList& dirty,
               const void* buffer,
               int width,
               int height) override {
    // The first rectangle is read only when there is one. The buffer is printed as a
    // null-terminated string, which holds only because the test passes a literal in place of
    // pixels.
    calls.push_back("paint " + std::to_string(type) + " " +
                    std::to_string(dirty.size()) + " " +
                    std::to_string(dirty.empty() ? 0 : dirty[0].width) + " " +
                    static_cast<const char*>(buffer) + " " +
                    std::to_string(width) + "x" + std::to_string(height));
  }

  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus status) override {
    calls.push_back("terminated " + std::to_string(browser->GetIdentifier()) +
                    " " + std::to_string(status));
  }

  // In order of arrival. The test compares the whole list, so a missing, repeated or reordered
  // call fails it.
  std::vector<std::string> calls;

 private:
  IMPLEMENT_REFCOUNTING(RecordingClient);
};

// The fixed number behind "created 4" and "terminated 4 2" in the recorded calls.
int CEF_CALLBACK BrowserId(cef_browser_t*) {
  return 4;
}

// The wrapper made for a callback releases the reference it adopts, so a fake that is passed again
// needs a new one first. The first pass uses up the reference the fake started with.
template <class Struct>
void AddRef(FakeStruct<Struct>& fake) {
  fake->base.add_ref(&fake->base);
}

// Drops one reference through the structure's own slot, the way libcef does when it has finished
// with an argument.
template <class Struct>
void Release(Struct* structure) {
  structure->base.release(&structure->base);
}

// Plays the part of libcef: the create_browser hook catches the C client, the handlers are fetched
// from its slots, and each callback is then called with fake structures. At the end the recorded
// calls show what reached our object, and the counts show that each reference was released exactly
// once.
TEST_F(FakeBrowserLibraryTest, BrowserCallbacksReachTheClientAndReleaseOnce) {
  cef_client_t* client = nullptr;
  Library().create_browser =
      [&](const cef_window_info_t* window, cef_client_t* structure,
          const cef_string_t* url, const cef_browser_settings_t* settings) {
        EXPECT_EQ(1, window->windowless_rendering_enabled);
        EXPECT_EQ(u"about:blank", CopyString(url).ToString16());
        EXPECT_EQ(sizeof(cef_browser_settings_t), settings->size);
        EXPECT_EQ(30, settings->windowless_frame_rate);
        // The structure comes with a reference for the callee. Keeping the pointer keeps that
        // reference, which the loop at the end of the test gives back.
        client = structure;
        return 1;
      };
  // Held for the whole test, so the recorded calls can still be read after the binding's
  // references are gone.
  CefRefPtr<RecordingClient> ours = new RecordingClient();
  CefWindowInfo window_info;
  window_info.windowless_rendering_enabled = true;
  CefBrowserSettings settings;
  settings.windowless_frame_rate = 30;
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(window_info, ours, "about:blank",
                                            settings));
  ASSERT_TRUE(client);

  FakeStruct<cef_browser_t> browser;
  // The one browser slot the recording client calls; the frame and the message are only checked
  // for null.
  browser->get_identifier = &BrowserId;
  FakeStruct<cef_frame_t> frame;
  FakeStruct<cef_process_message_t> message;
  // Each call hands over one reference to each structure argument.
  cef_life_span_handler_t* life_span = client->get_life_span_handler(client);
  life_span->on_after_created(life_span, browser.get());
  AddRef(browser);
  EXPECT_EQ(1, life_span->do_close(life_span, browser.get()));
  AddRef(browser);
  life_span->on_before_close(life_span, browser.get());

  cef_load_handler_t* load = client->get_load_handler(client);
  AddRef(browser);
  load->on_load_end(load, browser.get(), frame.get(), 200);
  AddRef(browser);
  // on_load_end used up the frame's first reference. The message is passed only once and so never
  // needs another.
  AddRef(frame);
  const CefString text("ERR_ABORTED");
  const CefString url("file:///x");
  // A borrowed string points at the text of its CefString without owning it, so the CefStrings are
  // named locals that live until the calls are done.
  const cef_string_t borrowed_text = BorrowString(text);
  const cef_string_t borrowed_url = BorrowString(url);
  load->on_load_error(load, browser.get(), frame.get(), -3, &borrowed_text,
                      &borrowed_url);

  cef_display_handler_t* display = client->get_display_handler(client);
  const CefString line("ok");
  const CefString thrown("throw");
  const cef_string_t borrowed_line = BorrowString(line);
  const cef_string_t borrowed_thrown = BorrowString(thrown);
  AddRef(browser);
  EXPECT_EQ(1, display->on_console_message(display, browser.get(),
                                           &borrowed_line, &borrowed_url, 9));
  AddRef(browser);
  testing::internal::CaptureStderr();
  // The handler throws on this text. The slot has to stop the exception, answer 0 and name itself
  // on stderr, and the browser's reference must still be released on that path.
  EXPECT_EQ(0, display->on_console_message(display, browser.get(),
                                           &borrowed_thrown, nullptr, 1));
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("on_console_message"));

  cef_render_handler_t* render = client->get_render_handler(client);
  // Zeroed first, so the values checked below can only have come from the handler.
  cef_rect_t rect = {};
  AddRef(browser);
  EXPECT_EQ(1, render->get_view_rect(render, browser.get(), &rect));
  EXPECT_EQ(1, rect.x);
  EXPECT_EQ(2, rect.y);
  EXPECT_EQ(800, rect.width);
  EXPECT_EQ(600, rect.height);
  // One rectangle five wide: it is recorded as the "1 5" in "paint 0 1 5 pixels 5x6".
  const cef_rect_t dirty = {0, 0, 5, 6};
  AddRef(browser);
  render->on_paint(render, browser.get(), PET_VIEW, 1, &dirty, "pixels", 5, 6);

  cef_request_handler_t* request = client->get_request_handler(client);
  AddRef(browser);
  request->on_render_process_terminated(request, browser.get(),
                                        TS_PROCESS_CRASHED);

  AddRef(browser);
  EXPECT_EQ(1, client->on_process_message_received(
                   client, browser.get(), PID_RENDERER, message.get()));

  // The console call that threw has no entry between "console" and "paint".
  EXPECT_THAT(
      ours->calls,
      ElementsAre("created 4", "do_close", "before_close", "load_end 1 200",
                  "load_error -3 ERR_ABORTED file:///x",
                  "console ok file:///x:9", "paint 0 1 5 pixels 5x6",
                  "terminated 4 2", "message 1 1"));
  // Each handler getter returned a structure with a reference for its caller, and the client came
  // with one through the hook, so there are six to give back.
  for (cef_base_t* base : {&life_span->base, &load->base, &display->base,
                           &render->base, &request->base, &client->base}) {
    base->release(base);
  }
  EXPECT_TRUE(ours->HasOneRef());  // CEF's references are all gone
  EXPECT_EQ(0,
            browser.references() + frame.references() + message.references());
  // A count of zero alone would not tell whether a structure was released once too often, so that
  // is asked separately.
  EXPECT_EQ(0, browser.over_releases() + frame.over_releases() +
                   message.over_releases());
}

// What the fake host and frame were asked.
std::vector<std::string> host_calls;

// Slots are plain function pointers and cannot capture, so the fakes they return are reached
// through globals that the test sets before any slot runs.
cef_browser_host_t* the_host = nullptr;
cef_browser_host_t* CEF_CALLBACK GetHost(cef_browser_t*) {
  // A returned structure carries a reference for its caller. Without this one, the wrapper would
  // release the fake's own.
  the_host->base.add_ref(&the_host->base);
  return the_host;
}
void CEF_CALLBACK CloseBrowser(cef_browser_host_t*, int force) {
  host_calls.push_back("close " + std::to_string(force));
}
void CEF_CALLBACK SendFocusEvent(cef_browser_host_t*, int set) {
  host_calls.push_back("focus " + std::to_string(set));
}
void CEF_CALLBACK Invalidate(cef_browser_host_t*, cef_paint_element_type_t t) {
  host_calls.push_back("invalidate " + std::to_string(t));
}
cef_frame_t* the_frame = nullptr;
cef_frame_t* CEF_CALLBACK GetMainFrame(cef_browser_t*) {
  the_frame->base.add_ref(&the_frame->base);
  return the_frame;
}
void CEF_CALLBACK ExecuteJavaScript(cef_frame_t*,
                                    const cef_string_t* code,
                                    const cef_string_t* url,
                                    int line) {
  host_calls.push_back("run " + CopyString(code).ToString() + " " +
                       CopyString(url).ToString() + ":" + std::to_string(line));
}
void CEF_CALLBACK LoadUrl(cef_frame_t*, const cef_string_t* url) {
  host_calls.push_back("load " + CopyString(url).ToString());
}

// The opposite direction: calls on our C++ wrappers must arrive in the fake's slots with their
// arguments intact, and the references taken on the way must be given back. The second half checks
// how CefInitialize turns CefSettings into the C structure.
TEST_F(FakeBrowserLibraryTest, BrowserHostFrameAndInitializeReachTheLibrary) {
  FakeStruct<cef_browser_host_t> host;
  host->close_browser = &CloseBrowser;
  host->send_focus_event = &SendFocusEvent;
  host->invalidate = &Invalidate;
  the_host = host.get();
  FakeStruct<cef_frame_t> frame;
  frame->execute_java_script = &ExecuteJavaScript;
  frame->load_url = &LoadUrl;
  the_frame = frame.get();
  FakeStruct<cef_browser_t> browser;
  browser->get_host = &GetHost;
  browser->get_main_frame = &GetMainFrame;
  // The list is global and outlives the test, so a repeated run in the same process has to start
  // from empty.
  host_calls.clear();
  {
    // Adopt takes over the only reference the fake browser has. The enclosing block destroys the
    // wrapper before the counts are read.
    CefRefPtr<CefBrowser> held =
        cef_binding::BrowserCToCpp::Adopt(browser.get());
    // Each getter call yields a temporary wrapper that dies at the end of its statement, so three
    // visits to the host and two to the frame should leave their counts where they began.
    held->GetHost()->SendFocusEvent(true);
    held->GetHost()->Invalidate(PET_VIEW);
    held->GetHost()->CloseBrowser(true);
    held->GetMainFrame()->ExecuteJavaScript("1+1", "about:x", 3);
    held->GetMainFrame()->LoadURL("about:blank");
  }
  EXPECT_THAT(host_calls, ElementsAre("focus 1", "invalidate 0", "close 1",
                                      "run 1+1 about:x:3", "load about:blank"));
  // The fakes' own references, which they started with, are left.
  EXPECT_EQ(1, host.references());
  EXPECT_EQ(1, frame.references());
  // The browser's own reference was given away to Adopt, so it ends at 0 where the host and the
  // frame end at 1.
  EXPECT_EQ(0, browser.references());
  EXPECT_EQ(0, host.over_releases() + frame.over_releases() +
                   browser.over_releases());

  // Overrides nothing, since only its reference count matters here.
  class App : public CefApp {
    IMPLEMENT_REFCOUNTING(App);
  };
  CefRefPtr<App> app = new App();
  // The settings are checked inside the hook because their strings are borrowed and need only be
  // valid while CefInitialize runs.
  Library().initialize = [&](const cef_main_args_t*,
                             const cef_settings_t* settings,
                             cef_app_t* application, void*) {
    EXPECT_EQ(sizeof(cef_settings_t), settings->size);
    EXPECT_EQ(1, settings->no_sandbox);
    EXPECT_EQ(1, settings->windowless_rendering_enabled);
    EXPECT_EQ(0, settings->multi_threaded_message_loop);
    EXPECT_EQ(u"C:\\render.exe",
              CopyString(&settings->browser_subprocess_path).ToString16());
    EXPECT_EQ(u"", CopyString(&settings->log_file).ToString16());
    EXPECT_EQ(LOGSEVERITY_WARNING, settings->log_severity);
    // The application carries a reference for the callee. If the fake kept it, the HasOneRef()
    // check below would fail.
    Release(application);
    return 1;
  };
  CefSettings settings;
  settings.no_sandbox = true;
  settings.windowless_rendering_enabled = true;
  settings.browser_subprocess_path = u"C:\\render.exe";
  settings.log_severity = LOGSEVERITY_WARNING;
  EXPECT_TRUE(CefInitialize(CefMainArgs(), settings, app, nullptr));
  EXPECT_TRUE(app->HasOneRef());
}

}  // namespace
