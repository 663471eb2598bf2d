#ifndef HOST_CEF_BROWSER_PAGE_SCRIPT_H_
#define HOST_CEF_BROWSER_PAGE_SCRIPT_H_

#include <string>

#include <json/value.h>

#include "standin/channel/protocol.h"

namespace host {

// How a script run in a page ended: a typed value as the channel carries it
// ({"type":"int","value":3}, {"type":"object"}...) or an exception text
// ("Uncaught Error: boom").
struct ScriptOutcome {
  std::string id;
  bool threw = false;
  Json::Value result;
  std::string exception;
};

// Script that runs CODE in the page's global scope and reports its outcome,
// under ID (which no page can guess: see NewScriptId), as one console
// message that ParseScriptOutcome reads back. The script is ASCII.
std::string WrapPageScript(const std::string& id, const std::string& code);

// Reads the console message TEXT; false when it is no report of a wrapped
// script, or an unreadable one.
bool ParseScriptOutcome(const std::string& text, ScriptOutcome* outcome);

// Page code, to be wrapped, that moves focus to the first element of TARGET's
// kind (an input, a text area or a contenteditable element; a button, a link
// or another focusable element that is not editable) or away from the
// focused element. Its result is true when focus moved as asked.
std::string FocusCode(standin::FocusNode target);

}  // namespace host

#endif  // HOST_CEF_BROWSER_PAGE_SCRIPT_H_
