/*
 * Tests that lines come out the same however the input is cut into blocks, by appending a block,
 * draining the reader, and finally comparing the rest. A second test grows one line over many
 * blocks and then takes a thousand short ones from a single block.
 */
#include "standin/channel/line_reader.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace standin {
namespace {

std::vector<std::string> Lines(LineReader& reader) {
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line))
    lines.push_back(line);
  return lines;
}

TEST(LineReaderTest, LinesAcrossBlocks) {
  const struct {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> lines;
    std::string rest;
  } kCases[] = {
      {"one block", {"a\nbc\n"}, {"a", "bc"}, ""},
      {"a line in three blocks",
       {"{\"cmd\"", ":\"ex", "it\"}\nx"},
       {"{\"cmd\":\"exit\"}"},
       "x"},
      {"CR LF", {"a\r\nb\r", "\n\r"}, {"a", "b"}, "\r"},
      {"a CR inside stays", {"a\rb\n"}, {"a\rb"}, ""},
      {"empty lines", {"\n\n", "\n"}, {"", "", ""}, ""},
      {"no line end", {"abc", "def"}, {}, "abcdef"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    LineReader reader;
    std::vector<std::string> lines;
    for (const std::string& block : c.blocks) {
      reader.Append(block.data(), block.size());
      // Draining after each block makes the reader resume inside a line. In the CR LF case "b\r"
      // waits after the first block; the next block's "\n" completes it, and the last "\r" stays
      // as the rest.
      for (const std::string& line : Lines(reader))
        lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.TakeRest(), c.rest);
  }
}

TEST(LineReaderTest, ALongLineInManyBlocks) {
  // 64 MiB, block by block, then many short lines after it.
  const std::string block(LineReader::kBlockSize, 'f');
  LineReader reader;
  std::string line;
  for (int i = 0; i < 1024; ++i) {
    reader.Append(block.data(), block.size());
    ASSERT_FALSE(reader.Next(line));
  }
  std::string tail = "\n";
  for (int i = 0; i < 1000; ++i)
    tail += std::to_string(i) + "\n";
  // The leading "\n" ends the long line; "0" to "999" then make the 1000 lines left.
  reader.Append(tail.data(), tail.size());
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line.size(), 1024 * LineReader::kBlockSize);
  EXPECT_EQ(line.find_first_not_of('f'), std::string::npos);
  const std::vector<std::string> rest = Lines(reader);
  ASSERT_EQ(rest.size(), 1000u);
  EXPECT_EQ(rest[999], "999");
}

}  // namespace
}  // namespace standin
