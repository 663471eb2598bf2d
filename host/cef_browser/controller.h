#ifndef HOST_CEF_BROWSER_CONTROLLER_H_
#define HOST_CEF_BROWSER_CONTROLLER_H_

#include <stdint.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "host/cef_browser/screenshots.h"
#include "host/cef_browser/waiting_steps.h"
#include "host/secrets/secrets.h"
#include "include/cef_browser.h"
#include "include/cef_request_handler.h"
#include "standin/channel/protocol.h"

namespace host {

class BrowserChannel;

// Carries out render-host's commands against real browsers and answers
// them, on CEF's main thread: creates windowless browsers and loads pages,
// runs page script and focus moves and reads their outcome back from the
// console, sends and reports process messages, takes pictures of the view,
// and asks for the end. Every text it sends is cleared of the values of the
// data file at DATA_FILE. With ENDS_WATCHED, OnRendererEnded is told of every
// renderer's end.
class Controller {
 public:
  Controller(BrowserChannel* channel,
             const std::u16string& data_file,
             bool ends_watched);
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller();

  // One line of input.
  void HandleLine(const std::string& line);
  // The input ended: as an exit with code 0.
  void InputClosed();

  // Called by the loop between its rounds of CEF's work: answers the steps
  // of the browsers whose renderer CEF saw end, and the screenshots whose
  // paints have settled, NOW_MS being the time in milliseconds
  // (GetTickCount, which wraps).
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
  // The renderer of browser NUMBER ended when it was not to end, and CEF has
  // handled it: the browser's steps waiting for its page fail at the next
  // Tick that knows how it ended (once OnRendererEnded has told, when ends
  // are watched).
  void OnRendererTerminated(int number,
                            CefRequestHandler::TerminationStatus status);

  // From the watcher of the sub-processes: a renderer ended. One that ended
  // abnormally is named in the errors of the steps it ends.
  void OnRendererEnded(uint32_t pid, uint32_t exit_code);

 private:
  struct BrowserState {
    CefRefPtr<CefBrowser> browser;
    WaitingSteps waiting;
    Screenshots screenshots;
  };
  // A run_script or focus step waiting for the page's report.
  struct PendingScript {
    Json::Value id;
    int browser = 0;
    bool focus = false;
  };
  // A renderer's end, as CEF reported it for a browser.
  struct Termination {
    int browser = 0;
    CefRequestHandler::TerminationStatus status;
  };

  void Dispatch(const standin::Command& command, BrowserState& state);
  void CreateBrowser(const standin::Command& command);
  void RunScript(const standin::Command& command,
                 BrowserState& state,
                 const std::string& code,
                 bool focus);
  void Focus(const standin::Command& command, BrowserState& state);
  void Navigate(const standin::Command& command, BrowserState& state);
  void Screenshot(const standin::Command& command, BrowserState& state);
  void SendToRenderer(const standin::Command& command, BrowserState& state);
  void Exit(int code);
  // Answers the steps of STATE that wait for WHAT: with an error when ERROR
  // is set, else as done.
  void Settle(BrowserState& state, Awaits what, const std::string& error);
  // Fails the steps waiting for the page of each browser in terminations_.
  void AnswerTerminations();
  // Browser NUMBER's state; null once it closed (or before it was asked
  // for): late callbacks must not bring it back.
  BrowserState* Find(int number);
  // The open browser COMMAND names; null (and an error answered) when none.
  BrowserState* BrowserOf(const standin::Command& command);

  void Answer(const Json::Value& id, Json::Value answer);
  void AnswerError(const Json::Value& id, const std::string& error);
  // Writes VALUE after the secrets' values are hidden.
  void Send(const Json::Value& value);

  BrowserChannel* const channel_;
  Secrets secrets_;
  std::map<int, BrowserState> browsers_;
  // By their reports' ids.
  std::map<std::string, PendingScript> scripts_;
  // CEF's reports of ended renderers not yet answered.
  std::vector<Termination> terminations_;
  const bool ends_watched_;
  // The last renderer that ended abnormally, not yet named: its error.
  std::optional<std::string> renderer_end_;
  bool exiting_ = false;
  int exit_code_ = 0;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_CONTROLLER_H_
