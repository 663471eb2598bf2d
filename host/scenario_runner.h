#ifndef HOST_SCENARIO_RUNNER_H_
#define HOST_SCENARIO_RUNNER_H_

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "host/scenario.h"
#include "host/secrets/secrets.h"

namespace host {

// What a scenario runs against and how it reports.
struct ScenarioOptions {
  std::string executable;
  // Command prefix that runs the executable (see SubProcessOptions).
  std::vector<std::string> launcher;
  // Linux: the local application-data folder, given to the process as
  // XDG_DATA_HOME and written by `write` steps.
  std::string app_data;
  // Windows under Wine: the prefix, whose own app-data folder `write` steps
  // write to. When set, app_data is not used.
  std::string wine_prefix;
  std::chrono::milliseconds timeout = std::chrono::seconds(10);
  // The executable is a real browser process (see host/cef_browser): the
  // scenario starts it with `start browser [SWITCH...]`, which passes only
  // the switches.
  bool real_browser = false;
  // The absolute folder against which the paths of pages are resolved: the
  // scenario's.
  std::string scenario_folder = "/";
  // JSON lines instead of text for a person.
  bool json = false;
};

// Has SECRETS watch the data file that a sub-process run with OPTIONS reads,
// and learn its values as they are now.
void LearnDataFileSecrets(const ScenarioOptions& options, Secrets* secrets);

// Runs STEPS against the executable, printing to OUT each step and what
// happens: answers, process messages with their arguments, exit codes,
// checks. Stops at the first step that fails (an error answer nobody
// expected, a failed check, a process that cannot be started, hangs or
// dies). True when every step passed.
bool RunScenario(const std::vector<Step>& steps,
                 const ScenarioOptions& options,
                 std::ostream& out);

}  // namespace host

#endif  // HOST_SCENARIO_RUNNER_H_
