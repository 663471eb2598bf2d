#include "host/cef_browser/page_script.h"

#include <stdint.h>
#include <stdlib.h>

#include <cmath>

#include <json/writer.h>

namespace host {

namespace {

// Starts every report; no page writes it by chance.
constexpr char kReportMarker[] = "\x01render-script ";

// Evaluates the code (a string literal) indirectly, in global scope, and
// logs the marker, the id and the outcome as "KIND TEXT": "int 3",
// "string TEXT", "exception Uncaught Error: boom"... Numbers that are 32-bit
// integers (not -0) are ints, as V8 tells them apart. Only the language's
// own operators make the report: a page that redefines JSON, String or
// their methods changes nothing in it.
constexpr char kWrapperHead[] = R"JS((function() {
  var report;
  try {
    var r = (0, eval)()JS";
constexpr char kWrapperTail[] = R"JS();
    var t = typeof r;
    if (r === null) report = 'null';
    else if (t === 'undefined') report = 'undefined';
    else if (t === 'boolean') report = r ? 'bool true' : 'bool false';
    else if (t === 'number')
      report = (r === (r | 0) && !(r === 0 && 1 / r < 0) ? 'int ' : 'double ') + r;
    else if (t === 'string') report = 'string ' + r;
    else if (t === 'function') report = 'function';
    else if (Array.isArray(r)) report = 'array';
    else report = 'object';
  } catch (e) {
    var text;
    try { text = 'Uncaught ' + e; } catch (f) { text = 'Uncaught'; }
    report = 'exception ' + text;
  }
  console.log(MARKER + report);
})())JS";

// Reports once the page has drawn three frames.
constexpr char kFrameScript[] = R"JS((function() {
  var frames = 3;
  function next() {
    if (--frames > 0) requestAnimationFrame(next);
    else console.log(MARKER + 'undefined');
  }
  requestAnimationFrame(next);
})())JS";

// The kinds of outcome whose report is the kind alone.
constexpr const char* kBareKinds[] = {"null", "undefined", "function", "array",
                                      "object"};

// The typed value of a result of KIND reported with TEXT (HAS_TEXT: a
// space followed the kind); null when the report does not fit the kind.
Json::Value ResultOf(const std::string& kind,
                     bool has_text,
                     const std::string& text) {
  Json::Value result(Json::objectValue);
  result["type"] = kind;
  for (const char* bare : kBareKinds) {
    if (kind == bare)
      return has_text ? Json::Value() : result;
  }
  if (!has_text)
    return Json::Value();
  if (kind == "bool" && (text == "true" || text == "false")) {
    result["value"] = text == "true";
    return result;
  }
  if (kind == "string") {
    result["value"] = text;
    return result;
  }
  char* end = nullptr;
  if (kind == "int") {
    const long long value = strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end || value < INT32_MIN || value > INT32_MAX)
      return Json::Value();
    result["value"] = static_cast<Json::Int>(value);
    return result;
  }
  if (kind == "double") {
    const double value = strtod(text.c_str(), &end);
    if (text.empty() || *end)
      return Json::Value();
    // As JSON has it: a value that is no finite number is null.
    result["value"] = std::isfinite(value) ? Json::Value(value) : Json::Value();
    return result;
  }
  return Json::Value();
}

// CODE as a JavaScript string literal: JSON with every character beyond
// ASCII escaped (U+2028 and U+2029 end a line in older JavaScript).
std::string StringLiteral(const std::string& code) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = false;
  return Json::writeString(builder, Json::Value(code));
}

void ReplaceAll(std::string* text,
                const std::string& from,
                const std::string& to) {
  for (size_t at = text->find(from); at != std::string::npos;
       at = text->find(from, at + to.size())) {
    text->replace(at, from.size(), to);
  }
}

}  // namespace

std::string WrapPageScript(const std::string& id, const std::string& code) {
  std::string tail = kWrapperTail;
  ReplaceAll(&tail, "MARKER", StringLiteral(kReportMarker + id + " "));
  return kWrapperHead + StringLiteral(code) + tail;
}

std::string FrameScript(const std::string& id) {
  std::string script = kFrameScript;
  ReplaceAll(&script, "MARKER", StringLiteral(kReportMarker + id + " "));
  return script;
}

bool ParseScriptOutcome(const std::string& text, ScriptOutcome* outcome) {
  const std::string marker = kReportMarker;
  if (text.compare(0, marker.size(), marker) != 0)
    return false;
  const size_t id_end = text.find(' ', marker.size());
  if (id_end == std::string::npos || id_end == marker.size())
    return false;
  const size_t kind_end = text.find(' ', id_end + 1);
  const std::string kind = text.substr(id_end + 1, kind_end - id_end - 1);
  const std::string rest =
      kind_end == std::string::npos ? "" : text.substr(kind_end + 1);
  if (kind == "exception") {
    outcome->threw = true;
    outcome->exception = rest;
  } else {
    const Json::Value result =
        ResultOf(kind, kind_end != std::string::npos, rest);
    if (result.isNull())
      return false;
    outcome->threw = false;
    outcome->result = result;
  }
  outcome->id = text.substr(marker.size(), id_end - marker.size());
  return true;
}

std::string FocusCode(standin::FocusNode target) {
  switch (target) {
    case standin::FocusNode::kEditable:
      return "(function() { var e = document.querySelector('input, textarea, "
             "[contenteditable]:not([contenteditable=false])'); if (!e) "
             "return false; e.focus(); return document.activeElement === e; "
             "})()";
    case standin::FocusNode::kNonEditable:
      return "(function() { var e = document.querySelector('button, a[href], "
             "select, [tabindex]:not([contenteditable])'); if (!e) return "
             "false; e.focus(); return document.activeElement === e; })()";
    case standin::FocusNode::kNone:
      return "(function() { var e = document.activeElement; if (e && e !== "
             "document.body) e.blur(); return document.activeElement === "
             "document.body || !document.activeElement; })()";
  }
  return "false";
}

}  // namespace host
