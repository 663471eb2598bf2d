// render-host: runs a scenario file against a sub-process executable and
// prints what happens.

#include <stdlib.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/scoped_temp_dir.h"
#include "host/files.h"
#include "host/scenario.h"
#include "host/scenario_runner.h"

namespace {

constexpr char kUsage[] =
    "usage: render-host [--json] [--wine PREFIX | --launcher WORD...]\n"
    "                   [--app-data DIR] [--timeout SECONDS]\n"
    "                   EXECUTABLE SCENARIO\n"
    "       render-host [--json] [--timeout SECONDS] --cef BUILD_DIR SCENARIO\n"
    "  --json           print JSON lines instead of text\n"
    "  --wine PREFIX    run a Windows EXECUTABLE under Wine in PREFIX\n"
    "  --cef BUILD_DIR  run the scenario against real CEF: the browser\n"
    "                   process of a windows-x64 build folder, with its\n"
    "                   render.exe as every sub-process, under 64-bit Wine\n"
    "                   in BUILD_DIR/wine\n"
    "  --launcher WORD  put WORD before the executable's path (repeatable)\n"
    "  --app-data DIR   the local application-data folder (XDG_DATA_HOME);\n"
    "                   default: a temporary folder. Under Wine the folder\n"
    "                   is the prefix's own.\n"
    "  --timeout SECONDS  how long a step may go without progress (nothing\n"
    "                   from the process) before it counts as hung\n"
    "                   (default 180)\n"
    "exit status: 0 every step passed, 1 a step failed, 2 a usage or\n"
    "scenario error\n";

// The least value is one millisecond, the unit the budget is stored in: 0.001 * 1000 gives 1,
// while a smaller number would be cut to 0.
constexpr double kLeastTimeout = 0.001;
constexpr double kLargestTimeout = 1e6;

// These match the exit statuses promised in kUsage; change them together.
constexpr int kStepFailed = 1;
constexpr int kUsageError = 2;

// Returns the exit status, so that main can report and leave in one statement.
int UsageError(const std::string& message) {
  std::cerr << "render-host: " << message << "\n" << kUsage;
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  host::ScenarioOptions options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option at the end of the line has no value, fails its own branch below and ends up in the
    // "--" branch, whose message covers both cases.
    const bool has_value = i + 1 < argc;
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--wine" && has_value) {
      options.wine_prefix = argv[++i];
      // Replaces the launcher, so --launcher words given before --wine are lost, while those given
      // after it are appended.
      options.launcher = {RENDER_WINE_RUN, options.wine_prefix};
    } else if (arg == "--cef" && has_value) {
      const std::string build_dir = argv[++i];
      options.real_browser = true;
      options.executable = build_dir + "/cef_runtime/cef_browser.exe";
      options.wine_prefix = build_dir + "/wine";
      options.launcher = {RENDER_WINE64_RUN, options.wine_prefix};
    } else if (arg == "--launcher" && has_value) {
      options.launcher.push_back(argv[++i]);
    } else if (arg == "--app-data" && has_value) {
      options.app_data = argv[++i];
    } else if (arg == "--timeout" && has_value) {
      char* end = nullptr;
      // The comparisons below are negated so that "nan", which strtod accepts and which fails
      // every comparison, is refused. An empty value converts to 0 and falls under the least.
      const double seconds = strtod(argv[++i], &end);
      // Past the largest, a wait's end no longer fits the clock.
      if (*end != '\0' || !(seconds >= kLeastTimeout) ||
          !(seconds <= kLargestTimeout)) {
        return UsageError(
            "--timeout takes a number of seconds from 0.001 to 1000000");
      }
      options.hang_budget =
          std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg.rfind("--", 0) == 0) {
      // Comes after the known options, so it catches what none of them took. An argument with a
      // single dash, apart from -h, is taken as a file name.
      return UsageError("unknown option or missing value: " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (options.real_browser) {
    if (positional.size() != 1)
      return UsageError("with --cef, give only the scenario file");
    // Puts the browser in first place, so that the code below finds the executable and then the
    // scenario in either form of the command.
    positional.insert(positional.begin(), options.executable);
  }
  if (positional.size() != 2)
    return UsageError("give the executable and the scenario file");
  // --cef sets a prefix as well, so it can't be combined with --app-data either.
  if (!options.wine_prefix.empty() && !options.app_data.empty())
    return UsageError("--app-data does not apply under Wine");
  options.executable = positional[0];
  const std::string& scenario_path = positional[1];
  options.scenario_name = scenario_path;
  // The suite counts the browser process's ends inside CEF's shutdown.
  if (const char* log = getenv("RENDER_HOST_CEF_CRASH_LOG"))
    options.shutdown_crash_log = log;
  const size_t slash = scenario_path.rfind('/');
  // realpath allocates the result because its second argument is null, hence the free below. The
  // string from substr lives until the call is over. For "runs/a.txt" this gives the absolute path
  // of "runs", for a bare "a.txt" that of the working folder.
  char* folder = realpath(
      slash == std::string::npos ? "." : scenario_path.substr(0, slash).c_str(),
      nullptr);
  if (folder) {
    options.scenario_folder = folder;
    free(folder);
  }

  struct stat info;
  std::string scenario;
  // stat comes first so that a folder, or a pipe whose read could block, is refused before
  // ReadFile is tried.
  if (stat(scenario_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      !host::ReadFile(scenario_path, &scenario)) {
    std::cerr << "render-host: cannot read " << scenario_path
              << ": not a readable file\n";
    return kUsageError;
  }
  std::vector<host::Step> steps;
  std::string error;
  if (!host::ParseScenario(scenario, &steps, &error)) {
    // The line quoted may hold a secret of a data file in place or written
    // before it.
    host::Secrets secrets;
    // Both sources must be learned before the message is printed, as Redact can only hide what the
    // object already knows.
    host::LearnDataFileSecrets(options, &secrets);
    // Goes through the steps that ParseScenario left in the vector although it failed.
    for (const host::Step& step : steps) {
      if (step.kind == host::Step::Kind::kWrite)
        secrets.AddFromDataFile(step.contents);
    }
    std::cerr << secrets.Redact(scenario_path + ":" + error) << "\n";
    return kUsageError;
  }
  // A file without steps counts as a scenario error, so that an empty one can't pass.
  if (steps.empty()) {
    std::cerr << "render-host: " << scenario_path << " has no steps\n";
    return kUsageError;
  }

  // Declared here so that it lives until main returns: the run below may use its folder as
  // app_data to the end.
  vorel::ScopedTempDir temp_dir;
  if (options.wine_prefix.empty() && options.app_data.empty()) {
    if (temp_dir.path().empty()) {
      std::cerr << "render-host: cannot create a temporary folder\n";
      // Status 1 and not 2, since neither the arguments nor the scenario caused this.
      return kStepFailed;
    }
    options.app_data = temp_dir.path().string();
  }
  return host::RunScenario(steps, options, std::cout) ? 0 : kStepFailed;
}
