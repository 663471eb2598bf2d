#ifndef HOST_SCENARIO_OPTIONS_H_
#define HOST_SCENARIO_OPTIONS_H_

#include <chrono>
#include <string>
#include <vector>

#include "host/sub_process.h"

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
  // How long a step may go without progress before it counts as hung (see
  // SubProcessOptions::hang_budget).
  std::chrono::milliseconds hang_budget = kDefaultHangBudget;
  // The executable is a real browser process (see host/cef_browser): the
  // scenario starts it with `start browser [SWITCH...]`, which passes only
  // the switches.
  bool real_browser = false;
  // The absolute folder against which the paths of pages are resolved: the
  // scenario's.
  std::string scenario_folder = "/";
  // JSON lines instead of text for a person.
  bool json = false;
  // Where a line naming SCENARIO_NAME is appended when the browser process
  // ends inside CEF's shutdown after every step before; not when empty.
  std::string shutdown_crash_log;
  std::string scenario_name;
};

}  // namespace host

#endif  // HOST_SCENARIO_OPTIONS_H_
