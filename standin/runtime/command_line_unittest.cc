/*
 * Checks how an argument list becomes switches, through HasSwitch and GetSwitchValue. Each table
 * row builds a fresh CommandLine and asks for "type" alone; rows that expect no switch also expect
 * an empty value, which is what a lookup of an absent name returns.
 */
#include "standin/runtime/command_line.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace standin {
namespace {

TEST(CommandLineTest, ReadsSwitches) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    // Separates the rows whose type is empty: "--type" alone is present with no value, while a
    // plain argument leaves the switch absent.
    bool has_type;
    std::string type;
  } kCases[] = {
      {"no arguments", {"render"}, false, ""},
      {"renderer",
       {"render", "--type=renderer", "--lang=en"},
       true,
       "renderer"},
      {"single dash", {"render", "-type=gpu-process"}, true, "gpu-process"},
      {"no value", {"render", "--type"}, true, ""},
      {"value with equals", {"render", "--type=a=b"}, true, "a=b"},
      {"last one wins", {"render", "--type=a", "--type=b"}, true, "b"},
      {"program name is no switch", {"--type=x"}, false, ""},
      {"plain argument", {"render", "type=renderer"}, false, ""},
      {"after --", {"render", "--", "--type=renderer"}, false, ""},
      {"other case", {"render", "--Type=renderer"}, false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CefRefPtr<CommandLine> command_line = new CommandLine(c.arguments);
    EXPECT_EQ(command_line->HasSwitch("type"), c.has_type);
    EXPECT_EQ(command_line->GetSwitchValue("type").ToString(), c.type);
  }
}

TEST(CommandLineTest, AppendedSwitchHasNoValue) {
  CefRefPtr<CommandLine> command_line =
      new CommandLine({"render", "--type=renderer"});
  command_line->AppendSwitch("disable-gpu");
  EXPECT_TRUE(command_line->HasSwitch("disable-gpu"));
  EXPECT_EQ(command_line->GetSwitchValue("disable-gpu").ToString(), "");
  // Appending one switch leaves the parsed ones untouched.
  EXPECT_EQ(command_line->GetSwitchValue("type").ToString(), "renderer");
}

}  // namespace
}  // namespace standin
