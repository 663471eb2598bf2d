#ifndef HOST_TESTING_TEST_ENVIRONMENT_H_
#define HOST_TESTING_TEST_ENVIRONMENT_H_

#include <set>
#include <string>
#include <vector>

#include "base/scoped_temp_dir.h"
#include "host/files.h"
#include "host/sub_process.h"

namespace host {

enum class Platform { kLinux, kWindows };

// What an end-to-end test drives, as render_add_host_test describes it in the
// test's environment: the platform of the sub-processes, their paths and the
// launcher that runs them.
class TestEnvironment {
 public:
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  // Read from the environment once.
  static const TestEnvironment& Get();

  Platform platform() const { return platform_; }
  bool is_windows() const { return platform_ == Platform::kWindows; }

  // Full path of the sub-process executable built by the target NAME (with
  // ".exe" on windows). Fails the current test and returns "" when NAME is not
  // among the SUBPROCESSES of the test's registration.
  std::string ExecutablePath(const std::string& name) const;

  // {wine_run.sh, PREFIX} on windows, empty on linux.
  const std::vector<std::string>& launcher() const { return launcher_; }

  // The Wine prefix on windows, empty on linux.
  const std::string& wine_prefix() const { return wine_prefix_; }

  // Options that start NAME with ARGUMENTS through the launcher, with
  // APP_DATA (a ScopedAppDataFolder's path) as its local application-data
  // folder.
  SubProcessOptions OptionsFor(const std::string& name,
                               std::vector<std::string> arguments,
                               const std::string& app_data) const;

 private:
  TestEnvironment();

  Platform platform_ = Platform::kLinux;
  std::vector<std::string> launcher_;
  std::string wine_prefix_;
};

// The local application-data folder a test gives its sub-processes. Linux: a
// fresh temporary folder, passed to them as XDG_DATA_HOME. Windows: the Wine
// prefix's own folder, shared by every test (ctest runs them one at a time);
// what WriteFile adds there is removed again at the end.
class ScopedAppDataFolder {
 public:
  explicit ScopedAppDataFolder(
      const TestEnvironment& environment = TestEnvironment::Get());
  ScopedAppDataFolder(const ScopedAppDataFolder&) = delete;
  ScopedAppDataFolder& operator=(const ScopedAppDataFolder&) = delete;
  ~ScopedAppDataFolder();

  // The folder, without a trailing slash; empty (and the test failed) when
  // it cannot be had.
  const std::string& path() const { return path_; }

  // Writes CONTENTS to RELATIVE_PATH under the folder, creating folders on
  // the way.
  bool WriteFile(const std::string& relative_path, const std::string& contents);
  // Writes CONTENTS to the data file a renderer given this folder reads.
  bool WriteDataFile(const std::string& contents);

  // Removes RELATIVE_PATH under the folder with all it holds.
  bool Remove(const std::string& relative_path);
  // Removes the data folder with all it holds, e.g. one left by an earlier
  // run that was cut short.
  bool RemoveDataFolder();

 private:
  vorel::ScopedTempDir temp_dir_;
  std::string path_;
  bool shared_ = false;
  // First components of what WriteFile added to a shared folder.
  std::set<std::string> added_;
};

}  // namespace host

#endif  // HOST_TESTING_TEST_ENVIRONMENT_H_
