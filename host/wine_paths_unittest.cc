#include "host/wine_paths.h"

#include <gtest/gtest.h>

#include "base/scoped_temp_dir.h"
#include "host/files.h"

namespace host {
namespace {

TEST(WinePathsTest, PagesNamedInScenarios) {
  struct {
    const char* text;
    bool under_wine;
    const char* url;
  } cases[] = {
      // URLs stay as written, blanks and quotes included.
      {"data:text/html,<p id=\"a b\">x</p>", true,
       "data:text/html,<p id=\"a b\">x</p>"},
      {"about:blank", true, "about:blank"},
      // Paths are relative to the scenario's folder unless absolute.
      {"bridge.html", true, "file:///Z:/work/examples/bridge.html"},
      {"pages/a b.html", false, "file:///work/examples/pages/a%20b.html"},
      {"/tmp/x#1.html", true, "file:///Z:/tmp/x%231.html"},
      // A colon after a slash is no scheme.
      {"sub/c:d.html", true, "file:///Z:/work/examples/sub/c:d.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PageUrl(c.text, "/work/examples", c.under_wine), c.url);
  }
}

TEST(WinePathsTest, PosixPathsUnderWine) {
  EXPECT_EQ(WindowsPathUnderWine("/tmp/a b/c.bgra"), "Z:\\tmp\\a b\\c.bgra");
}

TEST(WinePathsTest, WindowsCommandLineLength) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    size_t length;
  } kCases[] = {
      // Z:\a\b.exe
      {"the program alone", {}, 10},
      {"a switch", {"--type=renderer"}, 10 + 1 + 15},
      {"a blank in quotes", {"a b"}, 10 + 1 + 5},
      {"an empty word in quotes", {""}, 10 + 1 + 2},
      {"a quote escaped", {"a\"b"}, 10 + 1 + 4},
      // Two bytes of UTF-8, one unit; four bytes, two units.
      {"units, not bytes", {"\xc3\xa9\xf0\x9f\x98\x80"}, 10 + 1 + 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WindowsCommandLineLength("/a/b.exe", c.arguments), c.length);
  }
}

TEST(WineLocalAppDataFolderTest, FindsTheUsersFolder) {
  vorel::ScopedTempDir prefix;
  ASSERT_FALSE(prefix.path().string().empty());
  EXPECT_EQ("", WineLocalAppDataFolder(prefix.path().string()));
  // Public has no AppData of its own to offer.
  ASSERT_TRUE(WriteFile(
      prefix.path().string() + "/drive_c/users/Public/AppData/Local/x", ""));
  EXPECT_EQ("", WineLocalAppDataFolder(prefix.path().string()));
  ASSERT_TRUE(WriteFile(
      prefix.path().string() + "/drive_c/users/someone/AppData/Local/x", ""));
  EXPECT_EQ(prefix.path().string() + "/drive_c/users/someone/AppData/Local",
            WineLocalAppDataFolder(prefix.path().string()));
}

}  // namespace
}  // namespace host
