/*
 * Turns scenario text into a list of steps and stops at the first line that is malformed or out of
 * place. ParseScenario feeds the lines in order to one Parser, whose ParseLine finds the verb,
 * chooses between tokens and free text, and hands over to the method for that verb. Without
 * running anything, the parser tracks whether a process would be running, which browser is current
 * and which step an expectation checks. A line can also change an earlier step: `expect error`
 * marks the command before it. FormatValue goes the other way, from a typed value to scenario
 * text.
 */
#include "host/scenario.h"

#include <errno.h>
#include <stdlib.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include <json/reader.h>

#include "standin/channel/json_line.h"
#include "standin/channel/typed_value.h"

namespace host {

namespace {

// Whether the relative PATH names something inside its folder, read as the
// file system reads it: no leading "/", and no ".." that climbs out.
bool StaysInside(const std::string& path) {
  if (path.empty() || path[0] == '/')
    return false;
  // Folders entered so far, less those left by "..": "a/../b" goes 1, 0, 1 and passes, while
  // "../a" drops to -1 and is refused at once, though it ends at 0.
  int depth = 0;
  size_t start = 0;
  // With <= the loop also visits an empty last part, as after a trailing "/"; the search then
  // finds no "/", and start moves past the size and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos)
      end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..")
      --depth;
    else if (!part.empty() && part != ".")
      ++depth;
    if (depth < 0)
      return false;
    start = end + 1;
  }
  // Depth 0 means the path names the folder itself, as "." or "a/.." do, and not something in it.
  return depth > 0;
}

using standin::Typed;

// Lookups whose answers the output never shows.
constexpr const char* kSecretNames[] = {"getAuth", "getToken"};

// A plain substring search, so a longer identifier that contains one of the names counts too; the
// doubt goes towards hiding.
bool MentionsSecret(const std::string& text) {
  for (const char* name : kSecretNames) {
    if (text.find(name) != std::string::npos)
      return true;
  }
  return false;
}

// Splits TEXT at blanks outside double quotes.
bool Tokenize(const std::string& text,
              std::vector<std::string>* tokens,
              std::string* error) {
  // Quotes and backslashes stay in the token, so ParseValue can tell "3" in quotes from the
  // integer 3. A quote may also open inside a token: retval="a b" is one token.
  std::string token;
  bool in_token = false;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_token)
        tokens->push_back(token);
      token.clear();
      in_token = false;
      continue;
    }
    in_token = true;
    token += c;
    // Inside quotes a backslash takes the next character with it, so an escaped quote does not end
    // the text. A backslash at the very end has nothing to take, and the text counts as
    // unterminated.
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < text.size()) {
      token += text[++i];
    }
  }
  if (quoted) {
    *error = "unterminated text: " + token;
    return false;
  }
  if (in_token)
    tokens->push_back(token);
  return true;
}

// What follows TEXT's first POSITION bytes and the blanks after them.
std::string TextAfter(const std::string& text, size_t position) {
  // A position at or past the end finds nothing and gives "", which is how a verb standing alone
  // gets an empty rest.
  size_t begin = text.find_first_not_of(" \t", position);
  return begin == std::string::npos ? "" : text.substr(begin);
}

// The first COUNT blank-separated words of TEXT, taken as they are.
std::vector<std::string> SplitWords(const std::string& text, size_t count) {
  std::vector<std::string> words;
  size_t begin = text.find_first_not_of(" \t");
  while (words.size() < count && begin != std::string::npos) {
    // At the last word end is npos: substr then takes all that is left, and the next search from
    // npos finds nothing, which ends the loop.
    size_t end = text.find_first_of(" \t", begin);
    words.push_back(text.substr(begin, end - begin));
    begin = text.find_first_not_of(" \t", end);
  }
  return words;
}

// How many words come before the free text that ends a step of VERB (its
// code, the contents of a file, an exception's or error's text), which is
// kept as written; 0: the step is made of words and values only.
size_t PlainWords(const std::string& verb, const std::string& rest) {
  // The count includes the verb itself. Quotes in the free text are never paired up, so code with
  // a lone quote still parses.
  if (verb == "script" || verb == "wait-for" || verb == "screenshot")
    return 1;
  if (verb == "create") {
    // create browser [N] [URL]: a URL may hold blanks and quotes.
    const std::vector<std::string> words = SplitWords(rest, 2);
    // Only a second word made of digits and "-" is taken for the browser's number: "404" is a
    // number, "404.html" begins the page's name.
    bool numbered =
        words.size() == 2 &&
        words[1].find_first_not_of("-0123456789") == std::string::npos;
    return numbered ? 3 : 2;
  }
  if (verb == "write")
    return 2;
  // With no blank in REST the search gives npos and the whole of it is the check's name; the other
  // checks take values and go through Tokenize.
  const std::string check = rest.substr(0, rest.find_first_of(" \t"));
  if (verb == "expect" && (check == "exception" || check == "error"))
    return 2;
  return 0;
}

// Leaves the unescaping to the JSON reader, quotes included; the reader's own message is dropped,
// since the callers name the offending word themselves.
bool ParseQuoted(const std::string& token, std::string* text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  std::string errors;
  if (!reader->parse(token.data(), token.data() + token.size(), &value,
                     &errors) ||
      !value.isString()) {
    return false;
  }
  *text = value.asString();
  return true;
}

// TOKEN as a channel value; false when it is none.
bool ParseValue(const std::string& token, Json::Value* value) {
  // Built at the first call and never deleted, so no destructor runs for it when the program ends.
  static const std::map<std::string, Json::Value>* const kWords =
      new std::map<std::string, Json::Value>{
          {"true", Typed("bool", true)},   {"false", Typed("bool", false)},
          {"null", Typed("null")},         {"undefined", Typed("undefined")},
          {"object", Typed("object")},     {"array", Typed("array")},
          {"function", Typed("function")},
      };
  if (token.empty())
    return false;
  auto word = kWords->find(token);
  if (word != kWords->end()) {
    *value = word->second;
    return true;
  }
  // A token that opens with a quote is text or nothing: when it does not parse, it is not tried as
  // a number.
  if (token[0] == '"') {
    std::string text;
    if (!ParseQuoted(token, &text))
      return false;
    *value = Typed("string", text);
    return true;
  }
  const char* begin = token.c_str();
  char* end = nullptr;
  // strtoll reports overflow only through errno, which it does not reset on success, so an old
  // error would otherwise reject a good integer.
  errno = 0;
  long long integer = strtoll(begin, &end, 10);
  // The whole token must be consumed and fit an int; anything else is tried as a double. So 3 is
  // an int, 3.0 a double, 1e3 the double 1000 (strtoll stops at "e"), and 2147483648, one above
  // the largest int, a double as well.
  if (*end == '\0' && errno == 0 &&
      integer >= std::numeric_limits<int>::min() &&
      integer <= std::numeric_limits<int>::max()) {
    *value = Typed("int", static_cast<int>(integer));
    return true;
  }
  double number = strtod(begin, &end);
  if (*end == '\0' && end != begin) {
    *value = Typed("double", number);
    return true;
  }
  return false;
}

// Leaves out undefined, object, array and function, which a call accepts but a process message
// does not.
bool IsListValue(const Json::Value& value) {
  const std::string type = value["type"].asString();
  return type == "null" || type == "bool" || type == "int" ||
         type == "double" || type == "string";
}

// Reads the scenario a line at a time and checks that every step has what
// it needs: a running process, a browser, a step before it to check.
class Parser {
 public:
  // STEPS is borrowed and must outlive the parser, which appends to it and also changes steps
  // already in it.
  explicit Parser(std::vector<Step>* steps) : steps_(steps) {}
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // False with error_ for a line that is not a step.
  bool ParseLine(int line_number, const std::string& text);
  // Set by the failure that made ParseLine return false; ParseScenario puts the line number in
  // front.
  const std::string& error() const { return error_; }

 private:
  bool ParseStart(const std::vector<std::string>& words, Step* step);
  bool ParseCommand(const std::string& verb,
                    const std::vector<std::string>& words,
                    const std::string& rest,
                    Step* step);
  bool ParseBrowserStep(const std::string& verb,
                        const std::vector<std::string>& words,
                        const std::string& rest,
                        Step* step);
  bool ParseCall(const std::vector<std::string>& words, Step* step);
  bool ParseExpect(const std::vector<std::string>& words,
                   const std::string& rest,
                   Step* step);
  bool ParseValues(const std::vector<std::string>& words,
                   size_t first,
                   bool list_only,
                   Json::Value* values);
  bool ParseInt(const std::string& word, int* number);
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }

  std::vector<Step>* steps_;
  // Whether a process would be running at this point of the scenario: set by a start with a type,
  // cleared by exit.
  bool running_ = false;
  // The number of the browser that later steps act on, 0 before the first create. Destroying a
  // browser leaves it as it is.
  int browser_ = 0;
  // The highest number given since the last start, from which an unnumbered create counts on:
  // after 5 and then 2, the next is 6, while browser_ is 2 in between.
  int last_browser_ = 0;
  // Index of the last step that is not an expectation; -1: none yet.
  int checked_ = -1;
  std::string error_;
};

bool Parser::ParseLine(int line_number, const std::string& line) {
  // "\r" is trimmed along with the blanks, so files with CRLF line ends parse alike. This happens
  // before the free text is cut out, so CODE and TEXT carry no trailing blanks.
  size_t begin = line.find_first_not_of(" \t\r");
  if (begin == std::string::npos || line[begin] == '#')
    return true;
  size_t end = line.find_last_not_of(" \t\r");
  Step step;
  step.line = line_number;
  step.text = line.substr(begin, end - begin + 1);

  const std::string verb = step.text.substr(0, step.text.find_first_of(" \t"));
  const std::string rest = TextAfter(step.text, verb.size());
  std::vector<std::string> words;
  // Must be known before the line is split: Tokenize would reject free text with an odd number of
  // quotes.
  size_t plain_words = PlainWords(verb, rest);
  if (plain_words > 0)
    words = SplitWords(step.text, plain_words);
  else if (!Tokenize(step.text, &words, &error_))
    return false;

  bool parsed;
  if (verb == "start") {
    parsed = ParseStart(words, &step);
  } else if (verb == "expect") {
    // write and serve, like expect, stand before the check for a running process, because they
    // need none: a scenario can prepare files and pages before its first start.
    parsed = ParseExpect(words, rest, &step);
  } else if (verb == "write") {
    if (words.size() < 2)
      return Fail("write needs a path and the text");
    if (!StaysInside(words[1]))
      return Fail("write's path must lie inside the application-data folder: " +
                  words[1]);
    step.kind = Step::Kind::kWrite;
    step.path = words[1];
    // Cut from REST, not joined from words, so the blanks inside the text survive: `write a.txt x
    // y` stores "x  y" with both blanks.
    step.contents = TextAfter(rest, words[1].size());
    step.secret = true;
    parsed = true;
  } else if (verb == "serve") {
    // The size is tested first, as words[1] may not exist. Port 0 is refused too; whatever went
    // wrong, the message is the usage line, which replaces the one ParseInt left.
    if (words.size() != 3 || !ParseInt(words[1], &step.code) ||
        step.code <= 0 || step.code > 65535) {
      return Fail("serve PORT FOLDER");
    }
    step.kind = Step::Kind::kServe;
    step.path = words[2];
    parsed = true;
  } else if (!running_) {
    return Fail("no process is running: start one first");
  } else if (verb == "exit") {
    step.kind = Step::Kind::kExit;
    if (words.size() != 2)
      return Fail("exit needs one code");
    parsed = ParseInt(words[1], &step.code);
    // From here on only start, write, serve and `expect exit` are accepted, so the runner never
    // gets a command for a process that has ended.
    running_ = false;
  } else {
    parsed = ParseCommand(verb, words, rest, &step);
  }
  if (!parsed)
    return false;
  steps_->push_back(step);
  // Expectations do not move the index, so several in a row check the same step: with start at 0
  // and script at 1, the expects at 2 and 3 both look at 1.
  if (step.kind != Step::Kind::kExpect)
    checked_ = static_cast<int>(steps_->size()) - 1;
  return true;
}

bool Parser::ParseStart(const std::vector<std::string>& words, Step* step) {
  if (running_)
    return Fail("a process is running already: exit it first");
  step->kind = Step::Kind::kStart;
  // Without a type running_ stays false: such a process is expected to end by itself, and only
  // `expect exit` can check it.
  if (words.size() > 1) {
    step->process_type = words[1];
    step->arguments.push_back("--type=" + words[1]);
    step->arguments.insert(step->arguments.end(), words.begin() + 2,
                           words.end());
    running_ = true;
  }
  // Browser numbers belong to one process; after a new start an unnumbered create gives 1 again.
  browser_ = 0;
  last_browser_ = 0;
  return true;
}

bool Parser::ParseCommand(const std::string& verb,
                          const std::vector<std::string>& words,
                          const std::string& rest,
                          Step* step) {
  step->kind = Step::Kind::kCommand;
  Json::Value& command = step->command;
  command = Json::Value(Json::objectValue);
  if (verb == "fail-next-send" || verb == "extensions") {
    if (words.size() != 1)
      return Fail(verb + " takes nothing more");
    command["cmd"] =
        verb == "extensions" ? "list_extensions" : "fail_next_send";
    return true;
  }
  if (verb == "create" || verb == "destroy") {
    const std::string usage =
        verb == "create" ? "create browser [N] [URL]" : "destroy browser [N]";
    // The number used when none is written: the next unused one for create, the current browser
    // for destroy.
    int browser = verb == "create" ? last_browser_ + 1 : browser_;
    if (words.size() < 2 || words[1] != "browser")
      return Fail(usage);
    // The page is found by cutting words off the front of REST. For `create browser 3 my
    // page.html` what is left is first "3 my page.html", then "my page.html", blanks kept.
    std::string after = TextAfter(rest, words[1].size());
    if (words.size() == 3) {
      if (!ParseInt(words[2], &browser))
        return false;
      after = TextAfter(after, words[2].size());
    }
    if (verb == "create" && !after.empty()) {
      command["url"] = after;
    } else if (!after.empty() || words.size() > 3) {
      return Fail(usage);
    }
    if (verb == "create") {
      browser_ = browser;
      // Taking the larger of the two keeps a lower explicit number from making a later unnumbered
      // create reuse one already given.
      last_browser_ = std::max(last_browser_, browser);
    } else if (browser_ == 0) {
      return Fail("no browser was created");
    }
    command["cmd"] = verb + "_browser";
    command["browser"] = browser;
    return true;
  }
  if (browser_ == 0) {
    // These verbs are listed so that a known step without a browser gets a fitting message and not
    // "unknown step". A verb added to ParseBrowserStep belongs here too.
    if (verb == "script" || verb == "focus" || verb == "call" ||
        verb == "navigate" || verb == "message" || verb == "screenshot" ||
        verb == "wait-for") {
      return Fail("no browser: create browser first");
    }
    return Fail("unknown step '" + verb + "'");
  }
  command["browser"] = browser_;
  return ParseBrowserStep(verb, words, rest, step);
}

// Entered with command["browser"] already filled in; each branch adds "cmd" and its own fields. An
// unknown verb that comes after a create ends up at the last line.
bool Parser::ParseBrowserStep(const std::string& verb,
                              const std::vector<std::string>& words,
                              const std::string& rest,
                              Step* step) {
  Json::Value& command = step->command;
  if (verb == "script" || verb == "wait-for") {
    if (rest.empty())
      return Fail(verb + " needs code");
    // wait-for sends the same command as script; this flag alone tells the runner to repeat it.
    step->repeat_until_true = verb == "wait-for";
    command["cmd"] = "run_script";
    command["code"] = rest;
    step->secret = MentionsSecret(rest);
    return true;
  }
  if (verb == "focus") {
    static const std::map<std::string, std::string> kNodes = {
        {"editable", "editable"},
        {"non-editable", "non_editable"},
        {"none", "none"}};
    // Falls back to end() when the word is missing, so that one test below covers both a missing
    // and an unknown node.
    auto node = words.size() > 1 ? kNodes.find(words[1]) : kNodes.end();
    if (node == kNodes.end() || words.size() > 3 ||
        (words.size() == 3 && words[2] != "no-frame")) {
      return Fail("focus editable|non-editable|none [no-frame]");
    }
    command["cmd"] = "focus";
    command["node"] = node->second;
    // A third word can only be "no-frame" after the check above, so the count alone decides.
    command["frame"] = words.size() == 2;
    return true;
  }
  if (verb == "call")
    return ParseCall(words, step);
  if (verb == "screenshot") {
    if (rest.empty())
      return Fail("screenshot needs the path of the PNG file");
    command["cmd"] = "screenshot";
    step->path = rest;
    return true;
  }
  if (verb == "navigate") {
    static const char* const kTypes[] = {"link-clicked",     "form-submitted",
                                         "back-forward",     "reload",
                                         "form-resubmitted", "other"};
    if (words.size() < 2 || words.size() > 4)
      return Fail("navigate URL [TYPE] [redirect]");
    std::string type = "other";
    bool redirect = false;
    // The type must come directly after the URL, while redirect may stand alone or follow it:
    // `reload redirect` passes, `redirect reload` fails because reload is then at index 3. A
    // second redirect is looked up as a type and refused.
    for (size_t i = 2; i < words.size(); ++i) {
      if (words[i] == "redirect" && !redirect) {
        redirect = true;
        continue;
      }
      bool known = false;
      for (const char* name : kTypes)
        known = known || words[i] == name;
      if (!known || i != 2)
        return Fail("unknown navigation type '" + words[i] + "'");
      type = words[i];
    }
    // The scenario writes types with hyphens, the command with underscores: link-clicked is sent
    // as link_clicked.
    for (char& c : type) {
      if (c == '-')
        c = '_';
    }
    command["cmd"] = "navigate";
    command["url"] = words[1];
    command["navigation_type"] = type;
    command["redirect"] = redirect;
    return true;
  }
  if (verb == "message") {
    if (words.size() < 2)
      return Fail("message needs a name");
    command["cmd"] = "send_to_renderer";
    command["name"] = words[1];
    return ParseValues(words, 2, true, &command["args"]);
  }
  return Fail("unknown step '" + verb + "'");
}

// Options may stand anywhere among the values, which keep their order: `call f 1 retval=true "a"`
// gives the arguments 1 and "a" and the return value true. An option left out adds no field to the
// command.
bool Parser::ParseCall(const std::vector<std::string>& words, Step* step) {
  Json::Value& command = step->command;
  if (words.size() < 2)
    return Fail("call needs a function name");
  command["cmd"] = "call_native";
  command["name"] = words[1];
  step->secret = MentionsSecret(words[1]);
  std::vector<std::string> values;
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    // rfind from position 0 tests for a prefix. A quoted "context=none" begins with the quote, so
    // it stays an ordinary text value.
    if (word.rfind("context=", 0) == 0) {
      std::string context = word.substr(8);
      if (context != "browser" && context != "none" && context != "detached")
        return Fail("context is browser, none or detached");
      command["context"] = context;
    } else if (word.rfind("retval=", 0) == 0) {
      if (!ParseValue(word.substr(7), &command["retval"]))
        return Fail("not a value: " + word.substr(7));
    } else {
      values.push_back(word);
    }
  }
  return ParseValues(values, 0, false, &command["args"]);
}

// Judges an expectation by the step at checked_ and stores what the runner will compare; nothing
// is compared here.
bool Parser::ParseExpect(const std::vector<std::string>& words,
                         const std::string& rest,
                         Step* step) {
  static const std::map<std::string, Step::Check> kChecks = {
      {"result", Step::Check::kResult},
      {"exception", Step::Check::kException},
      {"error", Step::Check::kError},
      {"handled", Step::Check::kHandled},
      {"cancel", Step::Check::kCancel},
      {"message", Step::Check::kMessage},
      {"no-message", Step::Check::kNoMessage},
      {"exit", Step::Check::kExit},
  };
  auto check = words.size() > 1 ? kChecks.find(words[1]) : kChecks.end();
  if (check == kChecks.end()) {
    return Fail(
        "expect result|exception|error|handled|cancel|message|no-message|"
        "exit");
  }
  step->kind = Step::Kind::kExpect;
  step->check = check->second;
  // An index is kept between lines because push_back may move the steps; this pointer is good only
  // until the next one is added.
  Step* checked = checked_ >= 0 ? &(*steps_)[checked_] : nullptr;
  // Handled before the command checks, since it is the one check that follows an exit or an
  // untyped start instead of a command.
  if (step->check == Step::Check::kExit) {
    bool after_end = checked && (checked->kind == Step::Kind::kExit ||
                                 (checked->kind == Step::Kind::kStart &&
                                  checked->process_type.empty()));
    if (!after_end)
      return Fail("expect exit follows exit or a start without a type");
    if (words.size() != 3 || !ParseInt(words[2], &step->code))
      return Fail("expect exit needs one code");
    return true;
  }
  if (!checked || checked->kind != Step::Kind::kCommand)
    return Fail("nothing to check: expect follows a command step");
  // What a secret command returned must stay hidden in the report of its check too.
  step->secret = checked->secret;

  const std::string text = TextAfter(rest, words[1].size());
  switch (step->check) {
    case Step::Check::kResult:
      if (words.size() != 3 || !ParseValue(words[2], &step->expected))
        return Fail("expect result needs one value");
      return true;
    case Step::Check::kError:
      // Set on the earlier step. Parsing is complete before anything runs, so the runner knows
      // when it sends the command that an error answer is wanted.
      checked->error_expected = true;
      [[fallthrough]];
    case Step::Check::kException:
      if (text.empty())
        return Fail("expect " + words[1] + " needs the text");
      step->expected_text = text;
      return true;
    case Step::Check::kHandled:
    case Step::Check::kCancel:
      if (words.size() != 3 || (words[2] != "true" && words[2] != "false"))
        return Fail("expect " + words[1] + " true|false");
      // A bare JSON boolean, not a typed value, because the answer's handled and cancel fields are
      // compared with it directly.
      step->expected = words[2] == "true";
      return true;
    case Step::Check::kMessage:
      if (words.size() < 3)
        return Fail("expect message needs a name");
      step->expected["name"] = words[2];
      return ParseValues(words, 3, true, &step->expected["args"]);
    // Only no-message gets here: exit has returned above, and the table holds no word for kNone.
    default:
      if (words.size() != 2)
        return Fail("expect no-message takes nothing more");
      return true;
  }
}

// Starts from an empty array, so that no values at all give [] and not null. With LIST_ONLY it
// also refuses the types a process message cannot carry.
bool Parser::ParseValues(const std::vector<std::string>& words,
                         size_t first,
                         bool list_only,
                         Json::Value* values) {
  *values = Json::Value(Json::arrayValue);
  for (size_t i = first; i < words.size(); ++i) {
    Json::Value value;
    if (!ParseValue(words[i], &value))
      return Fail("not a value: " + words[i] + " (text is quoted)");
    if (list_only && !IsListValue(value)) {
      return Fail(
          "a process message holds null, booleans, numbers and text,"
          " not " +
          words[i]);
    }
    values->append(value);
  }
  return true;
}

// Going through ParseValue brings its range check along: 2147483648 comes back as a double and is
// refused, as is quoted text.
bool Parser::ParseInt(const std::string& word, int* number) {
  Json::Value value;
  if (!ParseValue(word, &value) || value["type"] != "int")
    return Fail("not an integer: " + word);
  *number = value["value"].asInt();
  return true;
}

}  // namespace

// One parser serves all lines, since what a line may be depends on those before it.
bool ParseScenario(const std::string& scenario,
                   std::vector<Step>* steps,
                   std::string* error) {
  steps->clear();
  Parser parser(steps);
  std::istringstream lines(scenario);
  std::string line;
  // Skipped blank and comment lines are counted too, so the number in an error is the line's place
  // in the text, from 1.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!parser.ParseLine(number, line)) {
      *error = std::to_string(number) + ": " + parser.error();
      return false;
    }
  }
  return true;
}

// Content that does not fit its type, like types without content, falls through to the bare type
// name: {"type":"undefined"} gives undefined. A null VALUE has no type and gives "(no value)".
std::string FormatValue(const Json::Value& value) {
  const Json::Value& type = value["type"];
  const Json::Value& content = value["value"];
  if (!type.isString())
    return "(no value)";
  if (type == "bool" && content.isBool())
    return content.asBool() ? "true" : "false";
  if (type == "int" && content.isInt())
    return std::to_string(content.asInt());
  // Written as JSON, so text comes out quoted and escaped, in the syntax ParseValue reads.
  if ((type == "double" && content.isDouble()) ||
      (type == "string" && content.isString())) {
    return standin::CompactJson(content);
  }
  return type.asString();
}

}  // namespace host
