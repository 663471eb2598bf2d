#ifndef HOST_CEF_BROWSER_CONTROLLER_H_
#define HOST_CEF_BROWSER_CONTROLLER_H_

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "host/cef_browser/page_script.h"
#include "host/secrets/secrets.h"
#include "include/cef_browser.h"

namespace host {

class BrowserChannel;

// Carries out render-host's commands against real browsers and answers
// them, on CEF's main thread: creates windowless browsers and loads pages,
// runs page script and focus moves and reads their outcome back from the
// console, sends and reports process messages, takes pictures of the view,
// and asks for the end. Every text it sends is cleared of the values of the
// data file at DATA_FILE.
class Controller {
 public:
  Controller(BrowserChannel* channel, const std::u16string& data_file);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller();

  // One line of input.
  void HandleLine(const std::string& line);
  // The input ended: as an exit with code 0.
  void InputClosed();

  // Called by the loop between its rounds of CEF's work: answers the
  // screenshots whose paints have settled, NOW_MS being the time in
  // milliseconds (GetTickCount, which wraps).
  void Tick(uint32_t now_ms);

  // Whether every browser has closed after an exit was asked for.
  bool finished() const { return exiting_ && browsers_.empty(); }
  int exit_code() const { return exit_code_; }

  // From the browsers' clients.
  // OPENER: the number of the browser whose page opened this one as a
  // popup, 0 for one a command created.
  void OnAfterCreated(int number, int opener, CefRefPtr<CefBrowser> browser);
  void OnBeforeClose(int number);
  void OnMainFrameLoaded(int number);
  void OnMainFrameFailed(int number,
                         int code,
                         const std::string& text,
                         const std::string& url);
  // True when MESSAGE was a script's report.
  bool OnConsoleMessage(int number, const std::string& message);
  void OnPaint(int number, const void* buffer, int width, int height);
  void OnProcessMessage(int number, CefRefPtr<CefProcessMessage> message);
  // A renderer ended: every step waiting for a page fails at once, in
  // whichever browser (which renderer serves which browser is not known).
  void OnRendererEnded(uint32_t pid, uint32_t exit_code);

 private:
  // What a command waits for before it is answered.
  struct Pending {
    Json::Value id;
    std::string cmd;
  };
  // A screenshot waiting for the paints to settle, and where it goes.
  struct PendingScreenshot {
    Json::Value id;
    std::u16string path;
  };
  struct BrowserState {
    CefRefPtr<CefBrowser> browser;
    // A create, navigate or destroy command waiting for the browser.
    std::vector<Pending> waiting;
    // The last picture painted.
    std::vector<uint8_t> picture;
    int picture_width = 0;
    int picture_height = 0;
    uint32_t painted_ms = 0;
    // The screenshots asked for, and when the last was.
    std::vector<PendingScreenshot> screenshots;
    uint32_t screenshot_asked_ms = 0;
  };
  struct PendingScript {
    Pending command;
    int browser = 0;
    bool focus = false;
  };

  void Dispatch(const Json::Value& command);
  void CreateBrowser(const Json::Value& command);
  void RunScript(const Json::Value& command,
                 const std::string& code,
                 bool focus);
  void Navigate(const Json::Value& command, BrowserState* state);
  void Screenshot(const Json::Value& command, BrowserState* state);
  void SendToRenderer(const Json::Value& command, BrowserState* state);
  void Exit(int code);
  void SaveScreenshots(BrowserState* state);
  // Browser NUMBER's state; null once it closed (or before it was asked
  // for): late callbacks must not bring it back.
  BrowserState* Find(int number);
  // The browser COMMAND names; null (and an error answered) when none.
  BrowserState* BrowserOf(const Json::Value& command);

  void Answer(const Json::Value& id, Json::Value answer);
  void AnswerError(const Json::Value& id, const std::string& error);
  // Writes VALUE after the secrets' values are hidden.
  void Send(const Json::Value& value);

  BrowserChannel* const channel_;
  host::Secrets secrets_;
  std::map<int, BrowserState> browsers_;
  // By their reports' ids.
  std::map<std::string, PendingScript> scripts_;
  bool exiting_ = false;
  int exit_code_ = 0;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_CONTROLLER_H_
