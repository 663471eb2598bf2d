#include "host/cef_browser/controller.h"

#include <stdio.h>
#include <windows.h>

#include <memory>
#include <utility>

#include "base/utf8.h"
#include "host/cef_browser/browser_client.h"
#include "host/cef_browser/channel.h"
#include "host/cef_browser/same_document.h"
#include "host/cef_browser/script_id.h"
#include "include/internal/cef_string.h"
#include "standin/channel/json_line.h"
#include "standin/channel/list_json.h"

namespace cef_browser {

namespace {

constexpr char kScriptUrl[] = "about:render-host";

// A screenshot is the last picture painted once the view has had time to
// paint what script changed and has stopped painting for a while, or, on a
// page that never stops, after the longest wait.
constexpr uint32_t kScreenshotLeastWaitMs = 300;
constexpr uint32_t kScreenshotQuietMs = 150;
constexpr uint32_t kScreenshotLongestWaitMs = 2000;

uint32_t NowMs() {
  return GetTickCount();
}

// Writes PICTURE's bytes to the file at PATH; false when they are not all
// there.
bool WritePicture(const std::u16string& path,
                  const std::vector<uint8_t>& picture) {
  FILE* file = _wfopen(reinterpret_cast<const wchar_t*>(path.c_str()), L"wb");
  if (!file)
    return false;
  const bool written =
      fwrite(picture.data(), 1, picture.size(), file) == picture.size();
  return fclose(file) == 0 && written;
}

// What a renderer's CefString makes of STORED: libcef's own conversion.
std::string AsARendererReceives(const std::string& stored) {
  return CefString(stored).ToString();
}

}  // namespace

Controller::Controller(Channel* channel, const std::u16string& data_file)
    : channel_(channel), secrets_(&AsARendererReceives) {
  secrets_.WatchDataFile(data_file);
}

Controller::~Controller() = default;

void Controller::HandleLine(const std::string& line) {
  Json::Value command;
  std::string error;
  if (!cef_channel::ParseJsonLine(line, command, error)) {
    AnswerError(Json::Value(), error);
    return;
  }
  Dispatch(command);
}

void Controller::InputClosed() {
  if (!exiting_)
    Exit(0);
}

void Controller::Dispatch(const Json::Value& command) {
  const Json::Value& id = command["id"];
  const std::string cmd = command["cmd"].asString();
  if (exiting_) {
    AnswerError(id, "the browser process is ending");
    return;
  }
  if (cmd == "exit") {
    Exit(command["code"].asInt());
    return;
  }
  if (cmd == "create_browser") {
    CreateBrowser(command);
    return;
  }
  static const char* const kBrowserCommands[] = {
      "destroy_browser", "run_script", "focus",
      "navigate",        "screenshot", "send_to_renderer"};
  bool known = false;
  for (const char* name : kBrowserCommands)
    known = known || cmd == name;
  if (!known) {
    AnswerError(id, "a real browser process cannot '" + cmd + "'");
    return;
  }
  BrowserState* state = BrowserOf(command);
  if (!state)
    return;
  if (cmd == "destroy_browser") {
    state->waiting.push_back({id, cmd});
    state->browser->GetHost()->CloseBrowser(true);
  } else if (cmd == "run_script") {
    if (!command["code"].isString()) {
      AnswerError(id, "run_script needs the code");
      return;
    }
    RunScript(command, command["code"].asString(), false);
  } else if (cmd == "focus") {
    const std::string node = command["node"].asString();
    FocusTarget target = FocusTarget::kNone;
    if (node == "editable") {
      target = FocusTarget::kEditable;
    } else if (node == "non_editable") {
      target = FocusTarget::kNonEditable;
    } else if (node != "none" || !command["frame"].asBool()) {
      AnswerError(id,
                  "focus moves to editable, non_editable or none, in the"
                  " main frame");
      return;
    }
    RunScript(command, FocusCode(target), true);
  } else if (cmd == "navigate") {
    Navigate(command, state);
  } else if (cmd == "screenshot") {
    Screenshot(command, state);
  } else {
    SendToRenderer(command, state);
  }
}

void Controller::CreateBrowser(const Json::Value& command) {
  const Json::Value& id = command["id"];
  const Json::Value& number = command["browser"];
  if (!number.isInt()) {
    AnswerError(id, "create_browser needs a browser number");
    return;
  }
  if (browsers_.count(number.asInt())) {
    AnswerError(
        id, "browser " + std::to_string(number.asInt()) + " exists already");
    return;
  }
  const std::string url =
      command["url"].isString() ? command["url"].asString() : "about:blank";
  BrowserState& state = browsers_[number.asInt()];
  state.waiting.push_back({id, "create_browser"});

  CefWindowInfo window_info;
  window_info.windowless_rendering_enabled = true;
  CefBrowserSettings settings;
  settings.windowless_frame_rate = 30;
  if (!CefBrowserHost::CreateBrowser(window_info,
                                     new BrowserClient(this, number.asInt()),
                                     url, settings)) {
    browsers_.erase(number.asInt());
    AnswerError(id, "CEF refused to create the browser");
  }
}

void Controller::RunScript(const Json::Value& command,
                           const std::string& code,
                           bool focus) {
  BrowserState& state = browsers_.at(command["browser"].asInt());
  CefRefPtr<CefFrame> frame = state.browser->GetMainFrame();
  if (!frame) {
    AnswerError(command["id"], "the browser has no main frame");
    return;
  }
  const std::string script = NewScriptId();
  scripts_[script] = {{command["id"], command["cmd"].asString()},
                      command["browser"].asInt(),
                      focus};
  frame->ExecuteJavaScript(WrapPageScript(script, code), kScriptUrl, 1);
}

void Controller::Navigate(const Json::Value& command, BrowserState* state) {
  if (!command["url"].isString()) {
    AnswerError(command["id"], "navigate needs a URL");
    return;
  }
  CefRefPtr<CefFrame> frame = state->browser->GetMainFrame();
  if (!frame) {
    AnswerError(command["id"], "the browser has no main frame");
    return;
  }
  const std::string target = command["url"].asString();
  const bool same_document =
      IsSameDocumentNavigation(frame->GetURL().ToString(), target);
  // A move within the document loads nothing: answered once asked for; the
  // next command reaches the page after it.
  if (!same_document)
    state->waiting.push_back({command["id"], "navigate"});
  frame->LoadURL(target);
  if (same_document)
    Answer(command["id"], Json::Value(Json::objectValue));
}

void Controller::Screenshot(const Json::Value& command, BrowserState* state) {
  if (!command["path"].isString()) {
    AnswerError(command["id"], "screenshot needs the path of the picture");
    return;
  }
  state->screenshots.push_back(
      {command["id"], vorel::DecodeUtf8(command["path"].asString())});
  state->screenshot_asked_ms = NowMs();
  // The next paint is a whole view.
  state->browser->GetHost()->Invalidate(PET_VIEW);
}

void Controller::SendToRenderer(const Json::Value& command,
                                BrowserState* state) {
  const Json::Value& id = command["id"];
  CefRefPtr<CefProcessMessage> message =
      CefProcessMessage::Create(command["name"].asString());
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  const Json::Value& values = command["args"];
  if (!values.isArray()) {
    AnswerError(id, "field \"args\" must be an array");
    return;
  }
  for (Json::ArrayIndex i = 0; i < values.size(); ++i) {
    std::string error;
    if (!cef_channel::SetListEntryFromJson(
            *args, static_cast<int>(i), values[i],
            "args[" + std::to_string(i) + "]", error)) {
      AnswerError(id, error);
      return;
    }
  }
  Json::Value answer(Json::objectValue);
  answer["sent"] = state->browser->SendProcessMessage(PID_RENDERER, message);
  Answer(id, answer);
}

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

Controller::BrowserState* Controller::Find(int number) {
  auto found = browsers_.find(number);
  return found == browsers_.end() ? nullptr : &found->second;
}

Controller::BrowserState* Controller::BrowserOf(const Json::Value& command) {
  auto found = browsers_.find(command["browser"].asInt());
  if (found == browsers_.end() || !found->second.browser) {
    AnswerError(command["id"],
                "no browser " + command["browser"].asString() + " is open");
    return nullptr;
  }
  return &found->second;
}

void Controller::OnAfterCreated(int number,
                                int opener,
                                CefRefPtr<CefBrowser> browser) {
  BrowserState* state = Find(number);
  if (!state && opener != 0) {
    state = &browsers_[number];
    Json::Value event(Json::objectValue);
    event["event"] = "popup";
    event["browser"] = number;
    event["opener"] = opener;
    Send(event);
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
  std::vector<Pending> waiting = std::move(found->second.waiting);
  browsers_.erase(found);
  for (const Pending& pending : waiting) {
    if (pending.cmd == "destroy_browser")
      Answer(pending.id, Json::Value(Json::objectValue));
    else
      AnswerError(pending.id, "the browser closed");
  }
}

void Controller::OnMainFrameLoaded(int number) {
  BrowserState* state = Find(number);
  if (!state)
    return;
  std::vector<Pending> waiting;
  for (Pending& pending : state->waiting) {
    if (pending.cmd == "destroy_browser")
      waiting.push_back(std::move(pending));
    else
      Answer(pending.id, Json::Value(Json::objectValue));
  }
  state->waiting = std::move(waiting);
}

void Controller::OnMainFrameFailed(int number,
                                   int code,
                                   const std::string& text,
                                   const std::string& url) {
  BrowserState* state = Find(number);
  if (!state)
    return;
  std::vector<Pending> waiting;
  for (Pending& pending : state->waiting) {
    if (pending.cmd == "destroy_browser") {
      waiting.push_back(std::move(pending));
      continue;
    }
    AnswerError(pending.id, "loading " + url + " failed: " + text + " (" +
                                std::to_string(code) + ")");
  }
  state->waiting = std::move(waiting);
}

bool Controller::OnConsoleMessage(int, const std::string& message) {
  ScriptOutcome outcome;
  if (!ParseScriptOutcome(message, &outcome))
    return false;
  auto found = scripts_.find(outcome.id);
  if (found == scripts_.end())
    return true;
  const PendingScript script = found->second;
  scripts_.erase(found);
  if (script.focus) {
    if (!outcome.threw && outcome.result["value"] == true)
      Answer(script.command.id, Json::Value(Json::objectValue));
    else
      AnswerError(script.command.id, "the page has no such element to focus");
    return true;
  }
  Json::Value answer(Json::objectValue);
  if (outcome.threw)
    answer["exception"] = outcome.exception;
  else
    answer["result"] = outcome.result;
  Answer(script.command.id, answer);
  return true;
}

void Controller::OnPaint(int number,
                         const void* buffer,
                         int width,
                         int height) {
  BrowserState* state = Find(number);
  if (!state)
    return;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  state->picture.assign(bytes, bytes + static_cast<size_t>(width) * height * 4);
  state->picture_width = width;
  state->picture_height = height;
  state->painted_ms = NowMs();
}

void Controller::Tick(uint32_t now_ms) {
  // A value the file holds only for a moment is learned as well.
  secrets_.Refresh();
  for (auto& [number, state] : browsers_) {
    const uint32_t waited = now_ms - state.screenshot_asked_ms;
    if (!state.screenshots.empty() && waited >= kScreenshotLeastWaitMs &&
        (now_ms - state.painted_ms >= kScreenshotQuietMs ||
         waited >= kScreenshotLongestWaitMs)) {
      SaveScreenshots(&state);
    }
  }
}

void Controller::SaveScreenshots(BrowserState* state) {
  std::vector<PendingScreenshot> screenshots = std::move(state->screenshots);
  state->screenshots.clear();
  for (const PendingScreenshot& pending : screenshots) {
    if (state->picture.empty()) {
      AnswerError(pending.id, "nothing has been painted yet");
      continue;
    }
    if (!WritePicture(pending.path, state->picture)) {
      AnswerError(pending.id, "cannot write the picture");
      continue;
    }
    Json::Value answer(Json::objectValue);
    answer["width"] = state->picture_width;
    answer["height"] = state->picture_height;
    Answer(pending.id, answer);
  }
}

void Controller::OnProcessMessage(int number,
                                  CefRefPtr<CefProcessMessage> message) {
  Json::Value event(Json::objectValue);
  event["event"] = "message";
  event["browser"] = number;
  event["target"] = "browser";
  event["name"] = message->GetName().ToString();
  event["args"] = cef_channel::ListToJson(message->GetArgumentList());
  event["delivered"] = true;
  Send(event);
}

void Controller::OnRendererEnded(uint32_t pid, uint32_t exit_code) {
  if (exiting_)
    return;
  char code[16];
  snprintf(code, sizeof(code), exit_code > 255 ? "0x%08X" : "%u", exit_code);
  const std::string error = "the renderer (pid " + std::to_string(pid) +
                            ") ended with exit code " + code;
  std::map<std::string, PendingScript> scripts = std::move(scripts_);
  scripts_.clear();
  for (const auto& [id, script] : scripts)
    AnswerError(script.command.id, error);
  for (auto& [number, state] : browsers_) {
    std::vector<Pending> waiting;
    for (Pending& pending : state.waiting) {
      if (pending.cmd == "destroy_browser")
        waiting.push_back(std::move(pending));
      else
        AnswerError(pending.id, error);
    }
    state.waiting = std::move(waiting);
  }
}

void Controller::Answer(const Json::Value& id, Json::Value answer) {
  if (!id.isNull())
    answer["id"] = id;
  if (!answer.isMember("ok"))
    answer["ok"] = true;
  Send(answer);
}

void Controller::AnswerError(const Json::Value& id, const std::string& error) {
  Json::Value answer(Json::objectValue);
  answer["ok"] = false;
  answer["error"] = error;
  Answer(id, answer);
}

void Controller::Send(const Json::Value& value) {
  secrets_.Refresh();
  channel_->Write(secrets_.Redact(value));
}

}  // namespace cef_browser
