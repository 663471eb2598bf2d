#include "host/cef_browser/page_script.h"

#include <stdlib.h>

#include <memory>

#include <json/reader.h>
#include <json/writer.h>

namespace cef_browser {

namespace {

// Starts every report; no page writes it by chance.
constexpr char kReportMarker[] = "\x01render-script ";

// Evaluates the code (a string literal) indirectly, in global scope, and
// logs the marker, the id and {"result":VALUE} or {"exception":TEXT}. Numbers
// that are 32-bit integers (not -0) are ints, as V8 tells them apart.
constexpr char kWrapperHead[] = R"JS((function(log, stringify) {
  var report;
  try {
    var r = (0, eval)()JS";
constexpr char kWrapperTail[] = R"JS();
    var t = typeof r, v;
    if (r === null) v = {type: 'null'};
    else if (t === 'undefined') v = {type: 'undefined'};
    else if (t === 'boolean') v = {type: 'bool', value: r};
    else if (t === 'number')
      v = r === (r | 0) && !(r === 0 && 1 / r < 0) ?
          {type: 'int', value: r} : {type: 'double', value: r};
    else if (t === 'string') v = {type: 'string', value: r};
    else if (t === 'function') v = {type: 'function'};
    else if (Array.isArray(r)) v = {type: 'array'};
    else v = {type: 'object'};
    report = {result: v};
  } catch (e) {
    var text;
    try { text = 'Uncaught ' + String(e); } catch (f) { text = 'Uncaught'; }
    report = {exception: text};
  }
  log(MARKER + stringify(report).replace(/[\u007f-\uffff]/g, function(c) {
    return '\\u' + ('000' + c.charCodeAt(0).toString(16)).slice(-4);
  }));
})(console.log.bind(console), JSON.stringify))JS";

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

std::string WrapPageScript(int64_t id, const std::string& code) {
  std::string tail = kWrapperTail;
  ReplaceAll(&tail, "MARKER",
             StringLiteral(kReportMarker + std::to_string(id) + " "));
  return kWrapperHead + StringLiteral(code) + tail;
}

bool ParseScriptOutcome(const std::string& text, ScriptOutcome* outcome) {
  const std::string marker = kReportMarker;
  if (text.compare(0, marker.size(), marker) != 0)
    return false;
  const char* id_begin = text.c_str() + marker.size();
  char* id_end = nullptr;
  long long id = strtoll(id_begin, &id_end, 10);
  if (id_end == id_begin || *id_end != ' ')
    return false;
  const char* json_begin = id_end + 1;
  const char* json_end = text.c_str() + text.size();

  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value report;
  std::string errors;
  if (!reader->parse(json_begin, json_end, &report, &errors) ||
      !report.isObject()) {
    return false;
  }
  outcome->id = id;
  const Json::Value& exception = report["exception"];
  const Json::Value& result = report["result"];
  if (exception.isString()) {
    outcome->threw = true;
    outcome->exception = exception.asString();
    return true;
  }
  if (!result.isObject() || !result["type"].isString())
    return false;
  outcome->threw = false;
  outcome->result = result;
  return true;
}

std::string FocusCode(FocusTarget target) {
  switch (target) {
    case FocusTarget::kEditable:
      return "(function() { var e = document.querySelector('input, textarea, "
             "[contenteditable]:not([contenteditable=false])'); if (!e) "
             "return false; e.focus(); return document.activeElement === e; "
             "})()";
    case FocusTarget::kNonEditable:
      return "(function() { var e = document.querySelector('button, a[href], "
             "select, [tabindex]:not([contenteditable])'); if (!e) return "
             "false; e.focus(); return document.activeElement === e; })()";
    case FocusTarget::kNone:
      return "(function() { var e = document.activeElement; if (e && e !== "
             "document.body) e.blur(); return document.activeElement === "
             "document.body || !document.activeElement; })()";
  }
  return "false";
}

}  // namespace cef_browser
