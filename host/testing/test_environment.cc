/*
 * Turns the variables set for a test into one process-wide TestEnvironment and gives tests a data
 * folder that matches it. A platform value other than "windows" leaves the Linux defaults, with no
 * launcher and no prefix. ScopedAppDataFolder chooses its folder by that platform, and in the
 * shared Wine folder it records what WriteFile adds so that the destructor can remove it.
 */
#include "host/testing/test_environment.h"

#include <stdlib.h>

#include <utility>

#include "base/utf8.h"
#include "gtest/gtest.h"
#include "host/wine_paths.h"
#include "render/store/data_file_path.h"

namespace host {

namespace {

// Set by render_add_host_test (tests/CMakeLists.txt).
constexpr char kPlatformVariable[] = "RENDER_HOST_PLATFORM";
constexpr char kExecutablePrefix[] = "RENDER_HOST_EXECUTABLE_";
constexpr char kWineRunVariable[] = "RENDER_HOST_WINE_RUN";
constexpr char kWinePrefixVariable[] = "RENDER_HOST_WINE_PREFIX";

std::string GetVariable(const std::string& name) {
  const char* value = getenv(name.c_str());
  return value ? value : "";
}

}  // namespace

TestEnvironment::TestEnvironment() {
  if (GetVariable(kPlatformVariable) != "windows")
    return;
  platform_ = Platform::kWindows;
  wine_prefix_ = GetVariable(kWinePrefixVariable);
  launcher_ = {GetVariable(kWineRunVariable), wine_prefix_};
}

const TestEnvironment& TestEnvironment::Get() {
  // Allocated once and not deleted, so the reference stays valid even during static destruction.
  static const TestEnvironment* environment = new TestEnvironment();
  return *environment;
}

std::string TestEnvironment::ExecutablePath(const std::string& name) const {
  std::string path = GetVariable(kExecutablePrefix + name);
  // ADD_FAILURE records the failure without leaving the function, so the caller goes on with an
  // empty path.
  if (path.empty()) {
    ADD_FAILURE() << kExecutablePrefix << name << " is not set: list " << name
                  << " in the SUBPROCESSES of this test's render_add_host_test"
                     " and run it through ctest";
  }
  return path;
}

SubProcessOptions TestEnvironment::OptionsFor(
    const std::string& name,
    std::vector<std::string> arguments,
    const std::string& app_data) const {
  SubProcessOptions options;
  options.executable = ExecutablePath(name);
  options.launcher = launcher_;
  options.arguments = std::move(arguments);
  // Under Wine the program uses the prefix's own folder, so app_data is not passed on.
  if (!is_windows())
    options.local_app_data = app_data;
  return options;
}

ScopedAppDataFolder::ScopedAppDataFolder(const TestEnvironment& environment) {
  if (!environment.is_windows()) {
    path_ = temp_dir_.path().string();
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
    return;
  }
  shared_ = true;
  path_ = WineLocalAppDataFolder(environment.wine_prefix());
  EXPECT_FALSE(path_.empty())
      << "the Wine prefix " << environment.wine_prefix()
      << " has no drive_c/users/<user>/AppData/Local: is the wine fixture set"
         " up?";
}

ScopedAppDataFolder::~ScopedAppDataFolder() {
  for (const std::string& entry : added_)
    RemoveRecursively(path_ + "/" + entry);
}

bool ScopedAppDataFolder::WriteFile(const std::string& relative_path,
                                    const std::string& contents) {
  if (path_.empty())
    return false;
  // Recorded before the write, so what a write that fails halfway leaves behind is removed too.
  // For "a/b/c.txt" the entry is "a", and all of "a" goes at the end; a name without a slash is
  // kept whole.
  if (shared_)
    added_.insert(relative_path.substr(0, relative_path.find('/')));
  return host::WriteFile(path_ + "/" + relative_path, contents);
}

bool ScopedAppDataFolder::WriteDataFile(const std::string& contents) {
  return WriteFile(vorel::EncodeUtf8(DataFilePath(u"")), contents);
}

bool ScopedAppDataFolder::Remove(const std::string& relative_path) {
  // With an empty path_ the joined name would start at the root of the file system, so that case
  // is refused first.
  return !path_.empty() && RemoveRecursively(path_ + "/" + relative_path);
}

bool ScopedAppDataFolder::RemoveDataFolder() {
  return Remove(vorel::EncodeUtf8(DataFolderIn(u"")));
}

}  // namespace host
