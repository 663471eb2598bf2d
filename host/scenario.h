#ifndef HOST_SCENARIO_H_
#define HOST_SCENARIO_H_

#include <string>
#include <vector>

#include <json/value.h>

namespace host {

// One step of a scenario. The language, one step a line ('#' starts a
// comment line; blank lines are skipped):
//
//   start [TYPE [SWITCH...]]   start with --type=TYPE and wait until ready;
//                              without TYPE: start and see it end; a real
//                              browser process starts as `start browser
//                              [SWITCH...]`, with the switches only
//   create browser [N] [URL]   later steps act on the browser created last;
//                              a real browser process loads URL (the rest
//                              of the line: a URL, or a file's path relative
//                              to the scenario's folder; default
//                              about:blank) and answers once it has loaded
//   destroy browser [N]
//   script CODE                run CODE (the rest of the line) in the frame
//   wait-for CODE              run CODE every 100 ms until it yields true
//                              (a page that neither changes what CODE
//                              yields nor sends a message for the hang
//                              budget is stuck); the messages of every
//                              run are the step's
//   focus editable|non-editable|none [no-frame]
//   call NAME [VALUE...] [context=browser|none|detached] [retval=VALUE]
//   navigate URL [TYPE] [redirect]   TYPE: link-clicked, form-submitted,
//                              back-forward, reload, form-resubmitted, other
//   message NAME [VALUE...]    a process message to the renderer
//   screenshot PATH            a real browser process's picture of the page,
//                              saved as a PNG file at PATH (the rest of the
//                              line; relative to the scenario's folder)
//   fail-next-send             the renderer's next send fails
//   extensions                 list the registered extensions
//   write PATH TEXT            write TEXT to PATH in the app-data folder (a
//                              relative path that stays inside it)
//   serve PORT FOLDER          serve the files of FOLDER (relative to the
//                              scenario's folder) at http://127.0.0.1:PORT/
//                              until the scenario ends
//   exit CODE                  ask the process to end with CODE
//   expect result VALUE        checks of the step before:
//   expect exception TEXT        its result, exception, error answer,
//   expect error TEXT            handled or cancel field, the messages
//   expect handled true|false    it brought,
//   expect cancel true|false
//   expect message NAME [VALUE...]
//   expect no-message
//   expect exit CODE             or how the process ended
//
// CODE and TEXT are the rest of the line, exactly as written (quotes need
// not pair up). A VALUE is "text" (JSON escapes), an integer, a decimal number,
// true, false, null, undefined, object, array or function; process messages
// take only null, booleans, numbers and text.
struct Step {
  enum class Kind { kStart, kCommand, kWrite, kServe, kExit, kExpect };
  enum class Check {
    kNone,
    kResult,
    kException,
    kError,
    kHandled,
    kCancel,
    kMessage,
    kNoMessage,
    kExit,
  };

  int line = 0;
  std::string text;
  Kind kind = Kind::kCommand;

  // kStart: the arguments, "--type=TYPE" first; empty type: none.
  std::string process_type;
  std::vector<std::string> arguments;
  // kCommand: the command to send, without its id.
  Json::Value command;
  // Whether an `expect error` follows, so that an error answer is no failure.
  bool error_expected = false;
  // wait-for: the command is run again until its result is true.
  bool repeat_until_true = false;
  // kWrite: the file to write; a screenshot command: the PNG file; kServe:
  // the folder.
  std::string path;
  std::string contents;
  // kExit, and kExpect with kExit; kServe: the port.
  int code = 0;

  // kExpect.
  Check check = Check::kNone;
  // A value for kResult, true/false for kHandled and kCancel, the name and
  // arguments ({"name":..., "args":[...]}) for kMessage.
  Json::Value expected;
  // kException and kError.
  std::string expected_text;

  // Whether the output hides the values this step reads or writes: the data
  // file's contents and what the secret lookups return.
  bool secret = false;
};

// Parses SCENARIO into STEPS. False with ERROR ("LINE: what is wrong") for
// the first line that is not a step or does not fit where it stands; STEPS
// then holds the steps before it.
bool ParseScenario(const std::string& scenario,
                   std::vector<Step>* steps,
                   std::string* error);

// VALUE (a channel value such as {"type":"int","value":3}) in the scenario's
// syntax: 3, "text", true, undefined, object...
std::string FormatValue(const Json::Value& value);

}  // namespace host

#endif  // HOST_SCENARIO_H_
