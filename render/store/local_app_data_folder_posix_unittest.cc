/*
 * Tests the choice of folder twice over: a table of cases runs against fake sources, then two
 * tests run against the real environment and password database. The fakes are plain functions that
 * can capture nothing, so they read the current case through a global pointer. The tests on real
 * sources change the variables of the whole process and rely on ScopedEnv to put them back.
 */
#include "render/store/local_app_data_folder.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qel_cef {

namespace {

// What the fake sources answer; null means not set.
struct Sources {
  const char* data_home;
  const char* home;
  const char* passwd_home;
};

// Must point to a case before the resolver runs, since the fakes read through it unchecked.
const Sources* g_sources = nullptr;

const char* FakeGetEnv(const char* name) {
  if (std::strcmp(name, "XDG_DATA_HOME") == 0) {
    return g_sources->data_home;
  }
  if (std::strcmp(name, "HOME") == 0) {
    return g_sources->home;
  }
  // Asking for any other variable fails the test, then counts as not set.
  ADD_FAILURE() << "unexpected variable " << name;
  return nullptr;
}

// A std::string cannot be built from null, so null becomes empty, which is how passwd_home reports
// that there is no home.
std::string FakePasswdHome() {
  return g_sources->passwd_home ? g_sources->passwd_home : "";
}

TEST(LocalAppDataFolderPosixTest, PicksTheFirstAbsoluteSource) {
  const struct {
    const char* name;
    Sources sources;
    std::u16string expected;
  } kCases[] = {
      {"data home", {"/d/data", "/home/u", "/home/p"}, u"/d/data/"},
      // No second separator.
      {"data home with slash", {"/d/data/", "/home/u", nullptr}, u"/d/data/"},
      {"root data home", {"/", nullptr, nullptr}, u"/"},
      // A relative or empty data home does not count.
      {"relative data home",
       {"d/data", "/home/u", nullptr},
       u"/home/u/.local/share/"},
      {"empty data home", {"", "/home/u", nullptr}, u"/home/u/.local/share/"},
      {"no data home", {nullptr, "/home/u", nullptr}, u"/home/u/.local/share/"},
      {"home with slash",
       {nullptr, "/home/u/", nullptr},
       u"/home/u/.local/share/"},
      {"root home", {nullptr, "/", nullptr}, u"/.local/share/"},
      // The password database only when neither variable serves.
      {"relative home",
       {nullptr, "home/u", "/home/p"},
       u"/home/p/.local/share/"},
      {"no home", {nullptr, nullptr, "/home/p"}, u"/home/p/.local/share/"},
      {"relative passwd home", {nullptr, nullptr, "home/p"}, u""},
      {"nothing", {nullptr, nullptr, nullptr}, u""},
      {"all empty", {"", "", ""}, u""},
  };
  const HomeFolderFunctions fakes = {FakeGetEnv, FakePasswdHome};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    g_sources = &c.sources;
    EXPECT_EQ(c.expected, ResolveLocalAppDataFolder(fakes));
  }
  // The cases end with this test, so the pointer must not outlast them.
  g_sources = nullptr;
}

// Sets or unsets an environment variable for one test, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because setenv may invalidate the text that
    // getenv returned.
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Not copied: the name must outlive this object, as a literal does.
  const char* name_;
  // Holds no value when the variable was unset, which differs from set but empty.
  std::optional<std::string> old_;
};

TEST(LocalAppDataFolderPosixTest, ReadsTheEnvironment) {
  ScopedEnv data_home("XDG_DATA_HOME", "/tmp/render data");
  EXPECT_EQ(u"/tmp/render data/", ResolveLocalAppDataFolder());
}

TEST(LocalAppDataFolderPosixTest, FallsBackToThePasswordDatabase) {
  passwd* entry = getpwuid(getuid());
  ASSERT_TRUE(entry && entry->pw_dir && entry->pw_dir[0] == '/');
  // Copied, because a later getpwuid call may overwrite the entry.
  std::string home = entry->pw_dir;
  // A home of "/" is dropped first, giving "/.local/share/" rather than a doubled slash.
  std::string expected =
      (home == "/" ? std::string() : home) + "/.local/share/";

  ScopedEnv data_home("XDG_DATA_HOME", nullptr);
  ScopedEnv no_home("HOME", nullptr);
  // Widens byte by byte, which matches the UTF-8 decoding only for an ASCII home.
  EXPECT_EQ(std::u16string(expected.begin(), expected.end()),
            ResolveLocalAppDataFolder());
}

}  // namespace

}  // namespace qel_cef
