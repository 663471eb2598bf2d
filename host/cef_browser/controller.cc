/*
 * Turns parsed commands into CEF calls and CEF's callbacks into answers. A command is either
 * answered at once or parked: its id waits in the browser's WaitingSteps for a load or close, in
 * scripts_ for a console report, or in Screenshots for a settled picture. Callbacks find the
 * browser's state by number, and do nothing for a number no longer in browsers_, except a new
 * popup's. Renderer ends are only recorded when reported; Tick answers them, and saves the
 * screenshots that are due. Everything written to the channel passes through Send, which redacts
 * it.
 */
#include "host/cef_browser/controller.h"

#include <stdio.h>
#include <windows.h>

#include <utility>

#include "host/cef_browser/browser_channel.h"
#include "host/cef_browser/browser_client.h"
#include "host/cef_browser/page_script.h"
#include "host/cef_browser/same_document.h"
#include "host/cef_browser/script_id.h"
#include "include/internal/cef_string.h"
#include "standin/channel/list_json.h"
#include "standin/channel/protocol.h"

namespace host {

namespace {

constexpr char kScriptUrl[] = "about:render-host";
constexpr char kPeer[] = "real browser process";

// Completes the phrase "the renderer ..." when no exit code text is at hand. A status not listed
// here also reads as "ended abnormally".
const char* HowItEnded(CefRequestHandler::TerminationStatus status) {
  switch (status) {
    case TS_PROCESS_WAS_KILLED:
      return "was killed";
    case TS_PROCESS_CRASHED:
      return "crashed";
    case TS_ABNORMAL_TERMINATION:
      break;
  }
  return "ended abnormally";
}

// What a renderer's CefString makes of STORED: libcef's own conversion.
std::string AsARendererReceives(const std::string& stored) {
  return CefString(stored).ToString();
}

}  // namespace

// CHANNEL is kept as a plain pointer and not owned, so it must outlive the controller.
Controller::Controller(BrowserChannel* channel,
                       const std::u16string& data_file,
                       bool ends_watched)
    : channel_(channel),
      secrets_(&AsARendererReceives),
      ends_watched_(ends_watched) {
  secrets_.WatchDataFile(data_file);
}

Controller::~Controller() = default;

// The checks run in a fixed order: unreadable line, exit under way, commands that need no open
// browser, then the browser lookup. A command that fails one gets that one's error and goes no
// further.
void Controller::HandleLine(const std::string& line) {
  standin::Command command;
  std::string error;
  if (!standin::ParseCommand(line, command, error)) {
    AnswerError(command.id, error);
    return;
  }
  // Refuses a second exit too, so the first exit's code stands.
  if (exiting_) {
    AnswerError(command.id, "the browser process is ending");
    return;
  }
  switch (command.type) {
    case standin::CommandType::kExit:
      Exit(command.exit_code);
      return;
    case standin::CommandType::kCreateBrowser:
      CreateBrowser(command);
      return;
    // Refused before the browser is looked up, so the answer is the same whether or not the
    // browser exists.
    case standin::CommandType::kCallNative:
    case standin::CommandType::kFailNextSend:
    case standin::CommandType::kListExtensions:
      AnswerError(command.id, standin::CannotCarryOut(kPeer, command.type));
      return;
    default:
      break;
  }
  // On null BrowserOf has already answered the error; a second answer here would give one id two.
  if (BrowserState* state = BrowserOf(command))
    Dispatch(command, *state);
}

// An exit already asked for keeps its code: after an exit with code 3, the end of the input leaves
// it 3.
void Controller::InputClosed() {
  if (!exiting_)
    Exit(0);
}

void Controller::Dispatch(const standin::Command& command,
                          BrowserState& state) {
  switch (command.type) {
    case standin::CommandType::kDestroyBrowser:
      // Recorded before the close is asked for, because the browser may close inside CloseBrowser
      // and OnBeforeClose then looks for this step.
      state.waiting.Add(command.id, Awaits::kClose);
      state.browser->GetHost()->CloseBrowser(true);
      break;
    case standin::CommandType::kRunScript:
      RunScript(command.id, command.browser, state,
                PendingScript::Kind::kScript, command.code);
      break;
    case standin::CommandType::kFocus:
      Focus(command, state);
      break;
    case standin::CommandType::kNavigate:
      Navigate(command, state);
      break;
    case standin::CommandType::kScreenshot:
      Screenshot(command, state);
      break;
    case standin::CommandType::kSendToRenderer:
      SendToRenderer(command, state);
      break;
    default:
      break;
  }
}

// The entry goes into browsers_ before CEF has a browser for it. Until OnAfterCreated fills in the
// browser, a second create of the same number is told it exists, while other commands are told
// that none is open.
void Controller::CreateBrowser(const standin::Command& command) {
  const int number = command.browser;
  if (browsers_.count(number)) {
    AnswerError(command.id,
                "browser " + std::to_string(number) + " exists already");
    return;
  }
  // Creation is answered when the main frame has loaded or failed to, not when the browser object
  // appears.
  browsers_[number].waiting.Add(command.id, Awaits::kLoad);

  CefWindowInfo window_info;
  window_info.windowless_rendering_enabled = true;
  CefBrowserSettings settings;
  settings.windowless_frame_rate = 30;
  if (!CefBrowserHost::CreateBrowser(window_info,
                                     new BrowserClient(this, number),
                                     command.url, settings)) {
    // Dropping the entry frees the number for another try and discards the waiting step, so this
    // error is its one answer.
    browsers_.erase(number);
    AnswerError(command.id, "CEF refused to create the browser");
  }
}

// Returns the id the page will report under, or an empty string when there is no main frame. In
// that case the error has been answered already, so callers must not answer again. CODE is not
// used for kFrame, which runs the frame counting script instead.
std::string Controller::RunScript(const Json::Value& id,
                                  int number,
                                  BrowserState& state,
                                  PendingScript::Kind kind,
                                  const std::string& code) {
  CefRefPtr<CefFrame> frame = state.browser->GetMainFrame();
  if (!frame) {
    AnswerError(id, "the browser has no main frame");
    return std::string();
  }
  const std::string report = NewScriptId();
  // Entered before the script is started, so that its report finds the entry however soon it
  // comes.
  scripts_[report] = {id, number, kind};
  frame->ExecuteJavaScript(kind == PendingScript::Kind::kFrame
                               ? FrameScript(report)
                               : WrapPageScript(report, code),
                           kScriptUrl, 1);
  return report;
}

void Controller::Focus(const standin::Command& command, BrowserState& state) {
  // A real browser moves focus within a frame.
  if (!command.frame) {
    AnswerError(command.id,
                "focus moves to editable, non_editable or none, in the main "
                "frame");
    return;
  }
  // The code's result is a boolean, which OnConsoleMessage turns into success or an error for
  // kFocus.
  RunScript(command.id, command.browser, state, PendingScript::Kind::kFocus,
            FocusCode(command.node));
}

void Controller::Navigate(const standin::Command& command,
                          BrowserState& state) {
  CefRefPtr<CefFrame> frame = state.browser->GetMainFrame();
  if (!frame) {
    AnswerError(command.id, "the browser has no main frame");
    return;
  }
  // Compared before LoadURL, while the frame still has the URL it is leaving.
  const bool same_document =
      IsSameDocumentNavigation(frame->GetURL().ToString(), command.url);
  // A move within the document loads nothing: answered once asked for; the
  // next command reaches the page after it.
  if (!same_document)
    state.waiting.Add(command.id, Awaits::kLoad);
  frame->LoadURL(command.url);
  if (same_document)
    Answer(command.id, Json::Value(Json::objectValue));
}

void Controller::Screenshot(const standin::Command& command,
                            BrowserState& state) {
  // The picture is not taken here. The frame script's report leads to OnFramesDrawn, which asks
  // for a fresh paint once the view has settled, and Tick saves and answers it.
  const std::string frames = RunScript(command.id, command.browser, state,
                                       PendingScript::Kind::kFrame, "");
  if (!frames.empty())
    state.screenshots.Ask(command.id, command.path, frames);
}

void Controller::SendToRenderer(const standin::Command& command,
                                BrowserState& state) {
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(command.name);
  std::string error;
  if (!standin::SetListEntriesFromJson(*message->GetArgumentList(),
                                       command.args, error)) {
    AnswerError(command.id, error);
    return;
  }
  Json::Value answer(Json::objectValue);
  // A message CEF did not send is still an OK answer, with "sent" false; errors are kept for
  // arguments that cannot be converted.
  answer["sent"] = state.browser->SendProcessMessage(PID_RENDERER, message);
  Answer(command.id, answer);
}

// Only starts the end: the browsers leave browsers_ one by one in OnBeforeClose. One that CEF is
// still creating has no host to close yet and is closed in OnAfterCreated.
void Controller::Exit(int code) {
  exiting_ = true;
  exit_code_ = code;
  // A browser may close at once, inside close_browser, and leave browsers_.
  std::vector<CefRefPtr<CefBrowserHost>> hosts;
  for (const auto& [number, state] : browsers_) {
    if (state.browser)
      hosts.push_back(state.browser->GetHost());
  }
  for (const CefRefPtr<CefBrowserHost>& host : hosts)
    host->CloseBrowser(true);
}

// An empty ERROR means success, answered with no further members.
void Controller::Settle(BrowserState& state,
                        Awaits what,
                        const std::string& error) {
  for (const Json::Value& id : state.waiting.Take(what)) {
    if (error.empty())
      Answer(id, Json::Value(Json::objectValue));
    else
      AnswerError(id, error);
  }
}

Controller::BrowserState* Controller::Find(int number) {
  auto found = browsers_.find(number);
  return found == browsers_.end() ? nullptr : &found->second;
}

Controller::BrowserState* Controller::BrowserOf(
    const standin::Command& command) {
  BrowserState* state = Find(command.browser);
  if (!state || !state->browser) {
    AnswerError(command.id,
                "no browser " + std::to_string(command.browser) + " is open");
    return nullptr;
  }
  return state;
}

void Controller::OnAfterCreated(int number,
                                int opener,
                                CefRefPtr<CefBrowser> browser) {
  BrowserState* state = Find(number);
  // An unknown number with an opener is a popup the page opened, so its state is made here and
  // announced. An unknown number without one has no entry left, and is ignored rather than brought
  // back.
  if (!state && opener != 0) {
    state = &browsers_[number];
    Send(standin::EventToJson(standin::PopupEvent{number, opener}));
  }
  if (!state)
    return;
  state->browser = browser;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  // An exit came while CEF was creating it.
  if (exiting_) {
    host->CloseBrowser(true);
    return;
  }
  // The page has the focus a windowless view can have.
  host->SendFocusEvent(true);
}

void Controller::OnBeforeClose(int number) {
  auto found = browsers_.find(number);
  if (found == browsers_.end())
    return;
  // Moved out of the map first, since erasing destroys the entry while its waiting steps still
  // need answers. With a destroy and a navigate both waiting, the destroy succeeds and the
  // navigate fails.
  BrowserState state = std::move(found->second);
  browsers_.erase(found);
  Settle(state, Awaits::kClose, "");
  Settle(state, Awaits::kLoad, "the browser closed");
}

void Controller::OnMainFrameLoaded(int number) {
  if (BrowserState* state = Find(number))
    Settle(*state, Awaits::kLoad, "");
}

void Controller::OnMainFrameFailed(int number,
                                   int code,
                                   const std::string& text,
                                   const std::string& url) {
  if (BrowserState* state = Find(number)) {
    Settle(*state, Awaits::kLoad,
           "loading " + url + " failed: " + text + " (" + std::to_string(code) +
               ")");
  }
}

// Other console text returns false and is left to the caller. A report whose id is no longer
// pending, such as one whose step AnswerTerminations has failed, is still swallowed as a report.
bool Controller::OnConsoleMessage(int, const std::string& message) {
  ScriptOutcome outcome;
  if (!ParseScriptOutcome(message, &outcome))
    return false;
  auto found = scripts_.find(outcome.id);
  if (found == scripts_.end())
    return true;
  // Copied because the erase invalidates FOUND. The entry goes before the report is handled, so a
  // repeated report cannot answer twice.
  const PendingScript script = found->second;
  scripts_.erase(found);
  if (script.kind == PendingScript::Kind::kFrame) {
    if (BrowserState* state = Find(script.browser))
      OnFramesDrawn(script, outcome.id, *state);
    return true;
  }
  if (script.kind == PendingScript::Kind::kFocus) {
    // A script that threw and one that returned false end alike, as a failed focus.
    if (!outcome.threw && outcome.result["value"] == true)
      Answer(script.id, Json::Value(Json::objectValue));
    else
      AnswerError(script.id, "the page has no such element to focus");
    return true;
  }
  // A script that throws is still an OK answer, carrying "exception". A report of "int 3" gives
  // "result" as {"type":"int","value":3}.
  Json::Value answer(Json::objectValue);
  if (outcome.threw)
    answer["exception"] = outcome.exception;
  else
    answer["result"] = outcome.result;
  Answer(script.id, answer);
  return true;
}

void Controller::OnPaint(int number,
                         const void* buffer,
                         int width,
                         int height) {
  if (BrowserState* state = Find(number))
    state->screenshots.Painted(buffer, width, height);
}

// Decides what follows a finished run of frames: nothing, the final paint, or another run.
void Controller::OnFramesDrawn(const PendingScript& script,
                               const std::string& report,
                               BrowserState& state) {
  switch (state.screenshots.FrameDrawn(report)) {
    case Screenshots::Chain::kNotAsked:
      break;
    case Screenshots::Chain::kSettled:
      // The next paint, a whole view, is the screenshot's picture.
      state.browser->GetHost()->Invalidate(PET_VIEW);
      break;
    // The new run keeps the command's id but reports under a new one, so the screenshot must be
    // moved from REPORT to NEXT. If it could not start, RunScript has answered the error and the
    // screenshot is dropped to avoid a second answer.
    case Screenshots::Chain::kAgain: {
      const std::string next = RunScript(script.id, script.browser, state,
                                         PendingScript::Kind::kFrame, "");
      if (next.empty())
        state.screenshots.Forget(report);
      else
        state.screenshots.ChainAgain(report, next);
      break;
    }
  }
}

void Controller::Tick() {
  // A value the file holds only for a moment is learned as well.
  secrets_.Refresh();
  // Goes before the screenshots, so that those whose frame script died with its renderer are
  // forgotten before the due ones are saved.
  AnswerTerminations();
  for (auto& [number, state] : browsers_) {
    if (!state.screenshots.Due())
      continue;
    // One picture that fails is answered with its own error and does not hold up the rest.
    for (const Screenshots::Outcome& outcome : state.screenshots.Save()) {
      if (!outcome.error.empty()) {
        AnswerError(outcome.id, outcome.error);
        continue;
      }
      Json::Value answer(Json::objectValue);
      answer["width"] = outcome.width;
      answer["height"] = outcome.height;
      Answer(outcome.id, answer);
    }
  }
}

void Controller::OnProcessMessage(int number,
                                  CefRefPtr<CefProcessMessage> message) {
  standin::MessageEvent event;
  event.browser = number;
  event.target = "browser";
  event.name = message->GetName().ToString();
  event.args = standin::ListToJson(message->GetArgumentList());
  event.delivered = true;
  Send(standin::EventToJson(std::move(event)));
}

void Controller::OnRendererTerminated(
    int number,
    CefRequestHandler::TerminationStatus status) {
  // Only queued: how the renderer ended may not be known yet, and AnswerTerminations wants to name
  // it.
  terminations_.push_back({number, status});
}

// Keeps one text, so a later abnormal end replaces an earlier one not yet used. Exit code 0 leaves
// it untouched.
void Controller::OnRendererEnded(uint32_t pid, uint32_t exit_code) {
  if (exit_code == 0)
    return;
  char code[16];
  // Codes up to 255 are written in decimal, larger ones in hex: 1 gives "1", 256 gives
  // "0x00000100". The longest text is 10 characters, which fits the buffer with its end.
  snprintf(code, sizeof(code), exit_code > 255 ? "0x%08X" : "%u", exit_code);
  renderer_end_ = "the renderer (pid " + std::to_string(pid) +
                  ") ended with exit code " + code;
}

// Fails what waits on a page whose renderer is gone: its scripts, focus moves, pictures and loads.
// Steps waiting for a close are left, since the browser itself is still there to close.
void Controller::AnswerTerminations() {
  // The watcher learns of the end on a thread of its own: it may come after
  // CEF's report.
  if (terminations_.empty() || (ends_watched_ && !renderer_end_))
    return;
  // Takes the queue and leaves it empty, so each end is answered once. The text from
  // OnRendererEnded, when there is one, serves every end in the batch; otherwise CEF's status
  // words it.
  for (const Termination& termination : std::exchange(terminations_, {})) {
    const std::string error = renderer_end_.value_or(
        std::string("the renderer ") + HowItEnded(termination.status));
    BrowserState* state = Find(termination.browser);
    // Runs even when STATE is null, because scripts_ is kept apart from browsers_ and may still
    // hold steps of a browser that has closed.
    for (auto it = scripts_.begin(); it != scripts_.end();) {
      if (it->second.browser == termination.browser) {
        AnswerError(it->second.id, error);
        // The screenshot shares the script's command id, which has just been answered, so it must
        // not be saved and answered as well.
        if (state && it->second.kind == PendingScript::Kind::kFrame)
          state->screenshots.Forget(it->first);
        it = scripts_.erase(it);
      } else {
        ++it;
      }
    }
    if (state)
      Settle(*state, Awaits::kLoad, error);
  }
  // Cleared so that a later, unrelated end is not blamed on this renderer.
  renderer_end_.reset();
}

// Copies the members of ANSWER into the OK answer for ID; a member of the same name replaces the
// one already there.
void Controller::Answer(const Json::Value& id, Json::Value answer) {
  Json::Value ok = standin::OkAnswer(id);
  for (const std::string& name : answer.getMemberNames())
    ok[name] = std::move(answer[name]);
  Send(std::move(ok));
}

void Controller::AnswerError(const Json::Value& id, const std::string& error) {
  Send(standin::ErrorAnswer(id, error));
}

// The one place that writes to the channel. The data file is read again just before redacting, so
// a value it gained since the last Tick is hidden too.
void Controller::Send(Json::Value value) {
  secrets_.Refresh();
  channel_->Write(secrets_.Redact(std::move(value)));
}

}  // namespace host
