/*
 * Runs a test body against the real browser process and repeats it once if Wine itself died. An
 * attempt's gtest failures, including those BrowserRun reports through its callback, are first
 * caught in an array. They are passed on to the test only when the attempt counts.
 */
#include "host/testing/real_cef_run.h"

#include <stdio.h>

#include <chrono>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace host {

namespace {

// The current test, as the count of shutdown crashes names it.
std::string TestName() {
  // This is null while no test is running; the name is then empty.
  const testing::TestInfo* test =
      testing::UnitTest::GetInstance()->current_test_info();
  return test ? std::string(test->test_suite_name()) + "." + test->name() : "";
}

SubProcessOptions Options(const std::vector<std::string>& switches,
                          const ScopedAppDataFolder& app_data) {
  SubProcessOptions options = TestEnvironment::Get().OptionsFor(
      "cef_browser", switches, app_data.path());
  options.timeout = std::chrono::seconds(30);
  return options;
}

}  // namespace

// ADD_FAILURE records the failure without leaving the function, so the run goes on. The folder is
// kept by reference and must outlive the run.
RealCefRun::RealCefRun(const std::vector<std::string>& switches,
                       ScopedAppDataFolder& app_data)
    : BrowserRun(Options(switches, app_data),
                 TestName(),
                 [](const std::string& what) { ADD_FAILURE() << what; }),
      app_data_(app_data) {}

void RunRealCef(const std::vector<std::string>& switches,
                const std::string& data_file,
                const std::function<void(RealCefRun&)>& body) {
  for (int attempt = 1;; ++attempt) {
    testing::TestPartResultArray results;
    std::string wine_died;
    {
      // While this reporter lives, failures on this thread land in results. The inner block ends
      // it before the replay below, which would otherwise be caught too.
      testing::ScopedFakeTestPartResultReporter intercept(
          testing::ScopedFakeTestPartResultReporter::
              INTERCEPT_ONLY_CURRENT_THREAD,
          &results);
      // Declared before the run, so the folder is destroyed after it.
      ScopedAppDataFolder app_data;
      RealCefRun run(switches, app_data);
      if (!app_data.path().empty()) {
        app_data.RemoveDataFolder();
        app_data.WriteDataFile(data_file);
        if (run.Start())
          body(run);
        // Does nothing if Start failed; otherwise it sets wine_died, so it must come before that
        // is read.
        run.End();
      }
      wine_died = run.wine_died();
    }
    if (!wine_died.empty() && attempt == 1) {
      printf(
          "[ WINE DIED ] Wine itself ended the browser process (%s): the"
          " case runs once more\n",
          wine_died.c_str());
      // The next pass starts with a new array, which drops this attempt's failures.
      continue;
    }
    if (!wine_died.empty())
      ADD_FAILURE() << "Wine itself ended the browser process twice: "
                    << wine_died;
    for (int i = 0; i < results.size(); ++i) {
      const testing::TestPartResult& result = results.GetTestPartResult(i);
      if (result.failed()) {
        // Replays the failure with its original file, line and type, so it points at the failed
        // check.
        GTEST_MESSAGE_AT_(result.file_name() ? result.file_name() : "",
                          result.line_number(), result.message(),
                          result.type());
      }
    }
    return;
  }
}

}  // namespace host
