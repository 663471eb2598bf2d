#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "gtest/gtest.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/store/read_whole_file.h"
#include "render/testing/test_files.h"
#include "render/testing/test_thread.h"

namespace qel_cef {

namespace {

using namespace std::string_literals;

constexpr char16_t kDataFileName[] = u"_db_cef_data.dat";

// Each character of |ascii| as one UTF-16 unit, in the given byte order.
std::string Utf16(const std::string& ascii, bool big_endian) {
  std::string bytes;
  for (char c : ascii) {
    bytes += big_endian ? "\0"s + c : c + "\0"s;
  }
  return bytes;
}

// A data folder `Tallowbrook` in a temporary folder, given to the process's
// store with a trailing separator.
class DataFileLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    data_folder_ = temp_dir_.path() / u"Tallowbrook";
    std::filesystem::create_directory(data_folder_);
    SetDataFolder(WidePath(data_folder_) + kPathSeparator);
  }

  static void SetDataFolder(const std::u16string& folder) {
    CefDataCache::GetInstance()->SetDataFolder(folder);
  }

  static std::string Get(const std::string& key) {
    return CefDataCache::GetInstance()->Get(key);
  }

  std::filesystem::path DataFilePath() const {
    return TestDataFile(data_folder_);
  }

  void WriteDataFile(const std::string& bytes) const {
    WriteTestFile(DataFilePath(), bytes);
  }

  vorel::ScopedTempDir temp_dir_;
  std::filesystem::path data_folder_;
};

TEST_F(DataFileLookupTest, AnswersEachMemberByItsValue) {
  WriteDataFile(R"({
    "auth": "a1-b2.c3",
    "token": "eyJ0eXAi\u00e9\n\"q\"\\/\ud83d\ude00",
    "Auth": "other case",
    "auth ": "trailing space",
    "nul": "a\u0000b",
    "": "empty name",
    "\u6570\u636e": "non-ASCII name",
    "yes": true,
    "no": false,
    "negative": -7,
    "large": 12345678901234,
    "real": 1.5,
    "nothing": null,
    "blank": "",
    "low surrogate": "\udc00",
    "unpaired high surrogate": "\ud800\u0041"
  })");
  const struct {
    const char* name;
    std::string key;
    std::string answer;
  } kCases[] = {
      {"string", "auth", "a1-b2.c3"},
      // Escapes decoded to UTF-8, a surrogate pair to one character.
      {"escapes", "token", "eyJ0eXAi\xC3\xA9\n\"q\"\\/\xF0\x9F\x98\x80"},
      {"other case", "Auth", "other case"},
      {"embedded zero in the value", "nul", "a\0b"s},
      {"empty key", "", "empty name"},
      {"non-ASCII key", "\xE6\x95\xB0\xE6\x8D\xAE", "non-ASCII name"},
      {"true", "yes", "true"},
      {"false", "no", "false"},
      {"negative integer", "negative", "-7"},
      {"large integer", "large", "12345678901234"},
      {"real", "real", "1.5"},
      {"null", "nothing", ""},
      {"empty string", "blank", ""},
      // The reader encodes a lone low surrogate as it is, and combines a high
      // one with whatever escape follows.
      {"lone low surrogate", "low surrogate", "\xED\xB0\x80"},
      {"high surrogate before a non-surrogate", "unpaired high surrogate",
       "\xF0\x90\x81\x81"},
      // Keys match byte for byte over their whole length.
      {"absent", "absent", ""},
      {"wrong case", "AUTH", ""},
      {"prefix", "aut", ""},
      {"longer", "auth2", ""},
      {"key cut at a zero byte", "auth\0x"s, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.answer, Get(c.key));
  }
}

TEST_F(DataFileLookupTest, DocumentEndsWithItsFirstValueOrZeroByte) {
  const std::string kObject = R"({"auth":"x"})";
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"all four whitespace characters", " \t\r\n" + kObject + " \t\r\n"},
      {"comments before", "// line\n/* block */" + kObject},
      {"comment after", kObject + "// line"},
      {"second value after", kObject + R"({"auth":"y"})"},
      {"garbage after", kObject + "]]\xFF"},
      {"zero byte then anything", kObject + "\0{\"auth\":\"y\"}\xFF\xFE\0"s},
      {"nesting within the reader's limit", R"({"auth":"x","deep":)" +
                                                std::string(500, '[') +
                                                std::string(500, ']') + "}"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.bytes);
    EXPECT_EQ("x", Get("auth"));
  }
}

TEST_F(DataFileLookupTest, UnusableDocumentAnswersEmpty) {
  const std::string kObject = R"({"auth":"x","token":"y"})";
  const std::string kDeep = std::string(5000, '[') + std::string(5000, ']');
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"empty", ""},
      {"whitespace", " \t\r\n "},
      {"comments only", "// line\n/* block */\n"},
      {"zero byte first", "\0"s + kObject},
      {"zero byte before the closing brace", R"({"auth":"x","token":"y")"
                                             "\0}"s},
      // The document ends there even inside a string.
      {"zero byte inside a string", R"({"auth":"x)"
                                    "\0"
                                    R"(y","token":"y"})"s},
      {"byte-order mark", "\xEF\xBB\xBF" + kObject},
      {"UTF-16LE", Utf16(kObject, false)},
      {"UTF-16LE with byte-order mark", "\xFF\xFE" + Utf16(kObject, false)},
      {"UTF-16BE", Utf16(kObject, true)},
      {"cut off", R"({"auth":"x","token":"y)"},
      {"malformed", R"({"auth":x,"token":y})"},
      {"single quotes", R"({'auth':'x','token':'y'})"},
      // The reader refuses a high surrogate that no escape follows.
      {"lone high surrogate", R"({"auth":"x","token":"\ud800"})"},
      {"high surrogate before text", R"({"auth":"x","token":"\ud800abcdef"})"},
      // The reader throws beyond its nesting limit.
      {"deep nesting after the members",
       R"({"auth":"x","token":"y","d":)" + kDeep + "}"},
      {"deep nesting as the root", kDeep},
      // Roots that hold no members.
      {"null root", "null"},
      {"array root", R"(["auth","x","token","y"])"},
      {"string root", R"("auth")"},
      {"number root", "7"},
      // Members that are not a single value.
      {"array members", R"({"auth":["x"],"token":[]})"},
      {"object members", R"({"auth":{"auth":"x"},"token":{}})"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.bytes);
    EXPECT_EQ("", Get("auth"));
    EXPECT_EQ("", Get("token"));
  }
}

TEST_F(DataFileLookupTest, MissingFolderOrFileAnswersEmpty) {
  EXPECT_EQ("", Get("auth"));
  SetDataFolder(WidePath(temp_dir_.path() / u"absent") + kPathSeparator);
  EXPECT_EQ("", Get("auth"));
}

TEST_F(DataFileLookupTest, EveryLookupReadsTheFileAnew) {
  WriteDataFile(R"({"auth":"first"})");
  EXPECT_EQ("first", Get("auth"));
  WriteDataFile(R"({"auth":"second","token":"t"})");
  EXPECT_EQ("second", Get("auth"));
  EXPECT_EQ("t", Get("token"));
  std::filesystem::remove(DataFilePath());
  EXPECT_EQ("", Get("auth"));
}

// Writers that replace the data file as the README asks, a new file moved
// over the old one, again and again, alternating between two documents.
class DataFileReplacementTest : public DataFileLookupTest {
 protected:
  struct Answers {
    int first = 0;
    int second = 0;
    int empty = 0;
    int other = 0;
  };

  static constexpr int kLookups = 10000;

  void SetDocuments(const std::string& first, const std::string& second) {
    first_ = first;
    second_ = second;
    documents_[0] = R"({"token":")" + first + R"("})";
    documents_[1] = R"({"token":")" + second + R"("})";
    WriteDataFile(documents_[0]);
  }

  // A thread of this process, moving with std::filesystem::rename.
  Answers LookUpWhileAThreadReplaces() {
    const std::filesystem::path next = data_folder_ / u"next.dat";
    std::atomic<bool> reading{true};
    std::atomic<bool> replaced{false};
    Answers answers;
    {
      TestThread writer([&] {
        for (int i = 1; reading; ++i) {
          WriteTestFile(next, documents_[i % 2]);
          std::error_code error;
          // Fails while a lookup holds the file open on Windows.
          std::filesystem::rename(next, DataFilePath(), error);
          if (!error)
            replaced = true;
        }
      });
      while (!replaced)
        std::this_thread::yield();
      answers = LookUp();
      reading = false;
    }
    return answers;
  }

  // Another process, a shell moving with mv. It stops when told to or when
  // its folder is gone.
  Answers LookUpWhileAShellReplaces() {
    const std::string folder = ShellPath(data_folder_);
    for (const char16_t* mark : {u"stop", u"replaced", u"ended"})
      std::filesystem::remove(data_folder_ / mark);
    WriteTestFile(data_folder_ / u"0.json", documents_[0]);
    WriteTestFile(data_folder_ / u"1.json", documents_[1]);
    const bool started =
        !folder.empty() &&
        StartShell(
            "cd '" + folder +
            "' || exit; until [ -e stop ] || [ ! -e 0.json ]; do"
            " cp 1.json next && mv -f next _db_cef_data.dat && : >replaced &&"
            " cp 0.json next && mv -f next _db_cef_data.dat; done; : >ended");
    EXPECT_TRUE(started) << "no shell for " << folder;
    if (!started)
      return Answers();
    WaitFor(data_folder_ / u"replaced");
    const Answers answers = LookUp();
    WriteTestFile(data_folder_ / u"stop", "");
    WaitFor(data_folder_ / u"ended");
    return answers;
  }

 private:
  // At least kLookups, and on until both documents have been answered: a
  // writer whose moves keep failing while the file is read may take long to
  // get one through.
  Answers LookUp() const {
    Answers answers;
    for (int i = 0; i < kLookups || !answers.first || !answers.second; ++i) {
      const std::string answer = Get("token");
      if (answer == first_)
        ++answers.first;
      else if (answer == second_)
        ++answers.second;
      else if (answer.empty())
        ++answers.empty;
      else
        ++answers.other;
    }
    return answers;
  }

  // Until the writer has made |path|; the test's time limit ends a writer
  // that never does.
  static void WaitFor(const std::filesystem::path& path) {
    while (!std::filesystem::exists(path))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::string first_;
  std::string second_;
  std::string documents_[2];
};

// Each lookup answers the old or the new value, whether or not the two
// differ in length: the size read is the size of the file being read.
TEST_F(DataFileReplacementTest, EveryLookupAnswersTheOldOrTheNewValue) {
  const struct {
    const char* name;
    size_t second_length;
  } kLengths[] = {
      {"same length", 33},
      {"other length", 6013},
  };
  const struct {
    const char* name;
    std::function<Answers()> look_up;
  } kWriters[] = {
      {"a thread", [this] { return LookUpWhileAThreadReplaces(); }},
      // Under Wine, a Unix process outside Windows' sharing rules.
      {"a shell", [this] { return LookUpWhileAShellReplaces(); }},
  };
  for (const auto& writer : kWriters) {
    for (const auto& length : kLengths) {
      SCOPED_TRACE(testing::Message() << writer.name << ", " << length.name);
      SetDocuments(std::string(33, 'a'),
                   std::string(length.second_length, 'b'));
      const Answers answers = writer.look_up();
      SCOPED_TRACE(testing::Message() << answers.first << " first, "
                                      << answers.second << " second");
      EXPECT_EQ(0, answers.empty);
      EXPECT_EQ(0, answers.other);
    }
  }
}

TEST_F(DataFileLookupTest, DataFolderWithNonAsciiNames) {
  const std::filesystem::path folder =
      temp_dir_.path() / u"\u7528\u6237" / u"\u6570\u636e \u00e9";
  std::filesystem::create_directories(folder);
  WriteTestFile(TestDataFile(folder), R"({"auth":"x"})");
  SetDataFolder(WidePath(folder) + kPathSeparator);
  EXPECT_EQ("x", Get("auth"));
}

TEST_F(DataFileLookupTest, DataFolderWithUnpairedSurrogateAnswersEmpty) {
  const std::u16string folder =
      WidePath(temp_dir_.path()) + kPathSeparator + u"a\xD800z";
  const std::u16string file = folder + kPathSeparator + kDataFileName;
  // Where the file system can name such a folder (Wine's cannot), the file
  // in it is readable by its own path.
  std::error_code error;
  if (std::filesystem::create_directory(NativePath(folder), error)) {
    WriteTestFile(NativePath(file), R"({"auth":"x"})");
    std::string contents;
    ASSERT_TRUE(ReadWholeFile(file, &contents));
  }

  SetDataFolder(folder + kPathSeparator);
  EXPECT_EQ("", Get("auth"));
}

TEST_F(DataFileLookupTest, FileOf4GiBAnswersEmpty) {
  WriteDataFile(R"({"auth":"x"})");
  ASSERT_EQ("x", Get("auth"));
  // Read, the zero bytes after the object would still answer "x".
  ASSERT_TRUE(ExtendSparse(DataFilePath(), kReadWholeFileLimit));
  EXPECT_EQ("", Get("auth"));
}

TEST_F(DataFileLookupTest, FileNameFollowsOneSeparatorAfterTheFolder) {
  WriteDataFile(R"({"auth":"inside"})");
  // What the folder and the name would give if joined without a separator.
  WriteTestFile(temp_dir_.path() / u"Tallowbrook_db_cef_data.dat",
                R"({"auth":"beside"})");
  const std::u16string folder = WidePath(data_folder_);
  const struct {
    const char* name;
    std::u16string folder;
  } kCases[] = {
      // The path then holds two separators before the file name.
      {"trailing separator", folder + kPathSeparator},
      {"no trailing separator", folder},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetDataFolder(c.folder);
    EXPECT_EQ("inside", Get("auth"));
  }
}

TEST_F(DataFileLookupTest, RelativeFolderIsFoundUnderTheCurrentFolder) {
  WriteDataFile(R"({"auth":"x"})");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(temp_dir_.path());
  SetDataFolder(u"Tallowbrook"s + kPathSeparator);
  const std::string answer = Get("auth");
  std::filesystem::current_path(data_folder_);
  const std::string answer_elsewhere = Get("auth");
  std::filesystem::current_path(previous);
  EXPECT_EQ("x", answer);
  EXPECT_EQ("", answer_elsewhere);
}

}  // namespace

}  // namespace qel_cef
