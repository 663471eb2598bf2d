#include "host/cef_browser/controller.h"

#include <stdio.h>
#include <windows.h>

#include <memory>
#include <utility>

#include <json/reader.h>

#include "base/utf8.h"
#include "cef/binding/cef_strings.h"
#include "host/cef_browser/browser_client.h"
#include "host/cef_browser/channel.h"
#include "host/cef_browser/same_document.h"
#include "host/cef_browser/script_id.h"

namespace cef_browser {

namespace {

using cef_binding::BorrowString;
using cef_binding::TakeString;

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

bool ParseLine(const std::string& line, Json::Value* command) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  try {
    return reader->parse(line.data(), line.data() + line.size(), command,
                         &errors) &&
           command->isObject();
  } catch (const std::exception&) {  // Nesting deeper than the reader allows.
    return false;
  }
}

Json::Value Typed(const char* type) {
  Json::Value value(Json::objectValue);
  value["type"] = type;
  return value;
}

// Entry INDEX of a process message's arguments as a channel value.
Json::Value ListEntry(cef_list_value_t* list, int index) {
  switch (list->get_type(list, index)) {
    case VTYPE_NULL:
      return Typed("null");
    case VTYPE_BOOL: {
      Json::Value value = Typed("bool");
      value["value"] = list->get_bool(list, index) != 0;
      return value;
    }
    case VTYPE_INT: {
      Json::Value value = Typed("int");
      value["value"] = list->get_int(list, index);
      return value;
    }
    case VTYPE_DOUBLE: {
      Json::Value value = Typed("double");
      value["value"] = list->get_double(list, index);
      return value;
    }
    case VTYPE_STRING: {
      Json::Value value = Typed("string");
      value["value"] = TakeString(list->get_string(list, index)).ToString();
      return value;
    }
    case VTYPE_BINARY:
      return Typed("binary");
    case VTYPE_DICTIONARY:
      return Typed("dictionary");
    case VTYPE_LIST:
      return Typed("list");
    default:
      return Typed("invalid");
  }
}

// Sets entry INDEX of LIST to the channel value VALUE; false for a type a
// process message cannot carry.
bool SetListEntry(cef_list_value_t* list, int index, const Json::Value& value) {
  const std::string type = value["type"].asString();
  const Json::Value& content = value["value"];
  if (type == "null")
    return list->set_null(list, index) != 0;
  if (type == "bool" && content.isBool())
    return list->set_bool(list, index, content.asBool()) != 0;
  if (type == "int" && content.isInt())
    return list->set_int(list, index, content.asInt()) != 0;
  if (type == "double" && content.isNumeric())
    return list->set_double(list, index, content.asDouble()) != 0;
  if (type == "string" && content.isString()) {
    const CefString text(content.asString());
    const cef_string_t borrowed = BorrowString(text);
    return list->set_string(list, index, &borrowed) != 0;
  }
  return false;
}

CefRef<cef_browser_host_t> HostOf(const CefRef<cef_browser_t>& browser) {
  return CefRef<cef_browser_host_t>::Adopt(browser->get_host(browser.get()));
}

}  // namespace

Controller::Controller(Channel* channel, const std::u16string& data_file)
    : channel_(channel) {
  secrets_.WatchDataFile(data_file);
}

Controller::~Controller() = default;

void Controller::HandleLine(const std::string& line) {
  Json::Value command;
  if (!ParseLine(line, &command)) {
    AnswerError(Json::Value(), "not a JSON object: " + line);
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
      "destroy_browser", "run_script", "focus", "navigate", "screenshot",
      "send_to_renderer"};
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
    CefRef<cef_browser_host_t> host = HostOf(state->browser);
    host->close_browser(host.get(), 1);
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
      AnswerError(id, "focus moves to editable, non_editable or none, in the"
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
    AnswerError(id, "browser " + std::to_string(number.asInt()) +
                        " exists already");
    return;
  }
  const std::string url =
      command["url"].isString() ? command["url"].asString() : "about:blank";
  BrowserState& state = browsers_[number.asInt()];
  state.waiting.push_back({id, "create_browser"});

  cef_window_info_t window_info = {};
  window_info.windowless_rendering_enabled = 1;
  cef_browser_settings_t settings = {};
  settings.size = sizeof(settings);
  settings.windowless_frame_rate = 30;
  const CefString url_text(url);
  const cef_string_t borrowed_url = BorrowString(url_text);
  CefRefPtr<BrowserClient> client = new BrowserClient(this, number.asInt());
  if (!cef_browser_host_create_browser(&window_info,
                                       BrowserClient::Wrap(client),
                                       &borrowed_url, &settings, nullptr)) {
    browsers_.erase(number.asInt());
    AnswerError(id, "CEF refused to create the browser");
  }
}

void Controller::RunScript(const Json::Value& command,
                           const std::string& code,
                           bool focus) {
  BrowserState& state = browsers_.at(command["browser"].asInt());
  CefRef<cef_frame_t> frame =
      CefRef<cef_frame_t>::Adopt(state.browser->get_main_frame(
          state.browser.get()));
  if (!frame) {
    AnswerError(command["id"], "the browser has no main frame");
    return;
  }
  const std::string script = NewScriptId();
  scripts_[script] = {{command["id"], command["cmd"].asString()},
                      command["browser"].asInt(), focus};
  const CefString wrapped(WrapPageScript(script, code));
  const CefString url(kScriptUrl);
  const cef_string_t borrowed_code = BorrowString(wrapped);
  const cef_string_t borrowed_url = BorrowString(url);
  frame->execute_java_script(frame.get(), &borrowed_code, &borrowed_url, 1);
}

void Controller::Navigate(const Json::Value& command, BrowserState* state) {
  if (!command["url"].isString()) {
    AnswerError(command["id"], "navigate needs a URL");
    return;
  }
  CefRef<cef_frame_t> frame = CefRef<cef_frame_t>::Adopt(
      state->browser->get_main_frame(state->browser.get()));
  if (!frame) {
    AnswerError(command["id"], "the browser has no main frame");
    return;
  }
  const std::string target = command["url"].asString();
  const bool same_document = IsSameDocumentNavigation(
      TakeString(frame->get_url(frame.get())).ToString(), target);
  // A move within the document loads nothing: answered once asked for; the
  // next command reaches the page after it.
  if (!same_document)
    state->waiting.push_back({command["id"], "navigate"});
  const CefString url(target);
  const cef_string_t borrowed = BorrowString(url);
  frame->load_url(frame.get(), &borrowed);
  if (same_document)
    Answer(command["id"], Json::Value(Json::objectValue));
}

void Controller::Screenshot(const Json::Value& command, BrowserState* state) {
  if (!command["path"].isString()) {
    AnswerError(command["id"], "screenshot needs the path of the picture");
    return;
  }
  state->screenshot_path = vorel::DecodeUtf8(command["path"].asString());
  state->screenshots.push_back({command["id"], "screenshot"});
  state->screenshot_asked_ms = NowMs();
  // The next paint is a whole view.
  CefRef<cef_browser_host_t> host = HostOf(state->browser);
  host->invalidate(host.get(), PET_VIEW);
}

void Controller::SendToRenderer(const Json::Value& command,
                                BrowserState* state) {
  const Json::Value& id = command["id"];
  const CefString name(command["name"].asString());
  const cef_string_t borrowed = BorrowString(name);
  CefRef<cef_process_message_t> message =
      CefRef<cef_process_message_t>::Adopt(
          cef_process_message_create(&borrowed));
  CefRef<cef_list_value_t> args = CefRef<cef_list_value_t>::Adopt(
      message->get_argument_list(message.get()));
  int index = 0;
  for (const Json::Value& value : command["args"]) {
    if (!SetListEntry(args.get(), index++, value)) {
      AnswerError(id, "a process message cannot carry that value");
      return;
    }
  }
  Json::Value answer(Json::objectValue);
  answer["sent"] = state->browser->send_process_message(
                       state->browser.get(), PID_RENDERER, message.Pass()) != 0;
  Answer(id, answer);
}

void Controller::Exit(int code) {
  exiting_ = true;
  exit_code_ = code;
  // A browser may close at once, inside close_browser, and leave browsers_.
  std::vector<CefRef<cef_browser_host_t>> hosts;
  for (const auto& [number, state] : browsers_) {
    if (state.browser)
      hosts.push_back(HostOf(state.browser));
  }
  for (const CefRef<cef_browser_host_t>& host : hosts)
    host->close_browser(host.get(), 1);
}

Controller::BrowserState* Controller::Find(int number) {
  auto found = browsers_.find(number);
  return found == browsers_.end() ? nullptr : &found->second;
}

Controller::BrowserState* Controller::BrowserOf(const Json::Value& command) {
  auto found = browsers_.find(command["browser"].asInt());
  if (found == browsers_.end() || !found->second.browser) {
    AnswerError(command["id"], "no browser " + command["browser"].asString() +
                                   " is open");
    return nullptr;
  }
  return &found->second;
}

void Controller::OnAfterCreated(int number,
                                int opener,
                                CefRef<cef_browser_t> browser) {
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
  state->browser = std::move(browser);
  CefRef<cef_browser_host_t> host = HostOf(state->browser);
  // An exit came while CEF was creating it.
  if (exiting_) {
    host->close_browser(host.get(), 1);
    return;
  }
  // The page has the focus a windowless view can have.
  host->send_focus_event(host.get(), 1);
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
  state->picture.assign(bytes,
                        bytes + static_cast<size_t>(width) * height * 4);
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
  std::vector<Pending> screenshots = std::move(state->screenshots);
  state->screenshots.clear();
  FILE* file = _wfopen(
      reinterpret_cast<const wchar_t*>(state->screenshot_path.c_str()), L"wb");
  bool written = file && !state->picture.empty() &&
                 fwrite(state->picture.data(), 1, state->picture.size(),
                        file) == state->picture.size();
  if (file && fclose(file) != 0)
    written = false;
  for (const Pending& pending : screenshots) {
    if (!written) {
      AnswerError(pending.id, state->picture.empty()
                                  ? "nothing has been painted yet"
                                  : "cannot write the picture");
      continue;
    }
    Json::Value answer(Json::objectValue);
    answer["width"] = state->picture_width;
    answer["height"] = state->picture_height;
    Answer(pending.id, answer);
  }
}

void Controller::OnProcessMessage(int number, cef_process_message_t* message) {
  Json::Value event(Json::objectValue);
  event["event"] = "message";
  event["browser"] = number;
  event["target"] = "browser";
  event["name"] = TakeString(message->get_name(message)).ToString();
  event["args"] = Json::Value(Json::arrayValue);
  CefRef<cef_list_value_t> args =
      CefRef<cef_list_value_t>::Adopt(message->get_argument_list(message));
  const int size = args ? static_cast<int>(args->get_size(args.get())) : 0;
  for (int i = 0; i < size; ++i)
    event["args"].append(ListEntry(args.get(), i));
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
