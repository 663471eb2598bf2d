#include "host/secrets/secrets.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "base/scoped_temp_dir.h"
#include "base/utf8.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "host/files.h"
#include "host/testing/parse_json.h"

namespace host {
namespace {

TEST(SecretsTest, DataFileValuesAreHiddenAsTheRendererAnswersThem) {
  const struct {
    const char* label;
    std::string data_file;
    const char* text;
    const char* redacted;
  } kCases[] = {
      {"both members", R"({"auth":"a-1","token":"t-2"})",
       "a-1 and t-2, twice: a-1",
       "<auth hidden> and <token hidden>, twice: "
       "<auth hidden>"},
      // As the renderer reads the file: comments, escapes, a zero byte
      // ending the document.
      {"comments and escapes", "/* c */ {\"auth\":\"caf\\u00e9\"}", "caf\u00e9",
       "<auth hidden>"},
      {"zero byte", std::string("{\"auth\":\"a-1\"}\0{", 16), "a-1",
       "<auth hidden>"},
      // Booleans and numbers are answered as text.
      {"number", R"({"token":-7})", "got -7", "got <token hidden>"},
      // The JSON-escaped forms, with and without non-ASCII escaped.
      {"escaped", R"({"auth":"q\"\u00e9"})",
       "q\"\u00e9 q\\\"\u00e9 q\\\"\\u00e9",
       "<auth hidden> <auth hidden> <auth hidden>"},
      // At both ends of the text, and cut short at its end.
      {"at the ends", R"({"auth":"a-1"})", "a-1 a- a-1a-1 a-",
       "<auth hidden> a- <auth hidden><auth hidden> a-"},
      // A secret inside the other one: the longer is found first.
      {"nested", R"({"auth":"abc","token":"b"})", "abc b",
       "<auth hidden> <token hidden>"},
      // What the renderer answers with the empty string hides nothing.
      {"array member", R"({"auth":["a-1"],"token":""})", "a-1", "a-1"},
      {"root not an object", R"(["auth","a-1"])", "auth a-1", "auth a-1"},
      {"not JSON", "{\"auth\":\"a-1\"", "a-1", "a-1"},
      {"other members", R"({"Auth":"a-1","id":"x"})", "a-1 x", "a-1 x"},
      {"too deep", std::string(100000, '[') + "{\"auth\":\"a-1\"}", "a-1",
       "a-1"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.label);
    Secrets secrets;
    secrets.AddFromDataFile(test.data_file);
    EXPECT_EQ(test.redacted, secrets.Redact(std::string(test.text)));
  }
}

TEST(SecretsTest, ValuesSeenBeforeStayHidden) {
  Secrets secrets;
  secrets.AddFromDataFile(R"({"auth":"old"})");
  secrets.AddFromDataFile(R"({"auth":"new"})");
  EXPECT_EQ("<auth hidden> <auth hidden>",
            secrets.Redact(std::string("old new")));
}

TEST(SecretsTest, JsonValuesAreHiddenInEveryString) {
  Secrets secrets;
  secrets.AddFromDataFile(R"({"auth":"a-1"})");
  const Json::Value value =
      ParseJson(R"({"answer":{"exception":"Uncaught Error: a-1","n":3},
                "args":[{"type":"string","value":"x a-1"}],"a-1":true})");
  EXPECT_EQ(
      ParseJson(
          R"({"answer":{"exception":"Uncaught Error: <auth hidden>","n":3},
                "args":[{"type":"string","value":"x <auth hidden>"}],
                "<auth hidden>":true})"),
      secrets.Redact(value));
}

// Invalid UTF-8 reaches the page with U+FFFD in place of each ill-formed
// sequence: the value is hidden in that form too.
TEST(SecretsTest, ValuesAreHiddenAsThePageReceivesThem) {
  Secrets secrets;
  secrets.AddFromDataFile(
      "{\"auth\":\"ab\xff"
      "cd\",\"token\":\"t\xe4\xb8\"}");
  EXPECT_EQ("<auth hidden> <auth hidden> <token hidden>",
            secrets.Redact(std::string("ab\xff"
                                       "cd ab\xef\xbf\xbd"
                                       "cd "
                                       "t\xef\xbf\xbd")));
}

// libcef 3.2454 makes one U+FFFD of an overlong form where the stand-in
// makes one of each byte: the real browser process gives its own form.
std::string OneReplacementForAllOfIt(const std::string& stored) {
  return stored == "a\xe0\x80\xaf" ? "a\xef\xbf\xbd" : stored;
}

TEST(SecretsTest, ValuesAreHiddenAsTheRuntimeHandsThemToo) {
  Secrets secrets(&OneReplacementForAllOfIt);
  secrets.AddFromDataFile("{\"auth\":\"a\xe0\x80\xaf\"}");
  EXPECT_EQ("<auth hidden> <auth hidden> <auth hidden>",
            secrets.Redact(std::string(
                "a\xe0\x80\xaf a\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd "
                "a\xef\xbf\xbd")));
  Secrets stand_in_only;
  stand_in_only.AddFromDataFile("{\"auth\":\"a\xe0\x80\xaf\"}");
  EXPECT_EQ("a\xef\xbf\xbd",
            stand_in_only.Redact(std::string("a\xef\xbf\xbd")));
}

TEST(SecretsTest, EveryChangeOfTheWatchedFileIsSeen) {
  vorel::ScopedTempDir dir;
  ASSERT_FALSE(dir.path().string().empty());
  const std::string file = dir.path().string() + "/_db_cef_data.dat";
  ASSERT_TRUE(WriteFile(file, R"({"token":"t-2"})"));
  Secrets secrets;
  secrets.WatchDataFile(vorel::DecodeUtf8(file));
  EXPECT_EQ("<token hidden>", secrets.Redact(std::string("t-2")));
  // Rewritten many times in one tick of the file system's clock, with the
  // same size: every value a refresh could see is learned.
  for (char c = 'a'; c <= 'z'; ++c) {
    ASSERT_TRUE(WriteFile(file, std::string("{\"token\":\"t-") + c + "\"}"));
    secrets.Refresh();
  }
  EXPECT_EQ("<token hidden> <token hidden>",
            secrets.Redact(std::string("t-a t-z")));
  // A rewrite that puts the old size and times back, a minute ago, is
  // still a change: the status time of the file's node moves on.
  struct stat info;
  ASSERT_EQ(0, stat(file.c_str(), &info));
  timespec old_times[2] = {{info.st_atim.tv_sec - 60, 0},
                           {info.st_mtim.tv_sec - 60, 0}};
  ASSERT_EQ(0, utimensat(AT_FDCWD, file.c_str(), old_times, 0));
  secrets.Refresh();
  ASSERT_TRUE(WriteFile(file, R"({"token":"t-!"})"));
  ASSERT_EQ(0, utimensat(AT_FDCWD, file.c_str(), old_times, 0));
  secrets.Refresh();
  EXPECT_EQ("<token hidden>", secrets.Redact(std::string("t-!")));
}

TEST(SecretsTest, WatchedFileReadsOnlyRegularFiles) {
  vorel::ScopedTempDir dir;
  ASSERT_FALSE(dir.path().string().empty());
  // A missing file, a folder and a FIFO without a writer add nothing, at
  // once.
  const std::string fifo = dir.path().string() + "/fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  Secrets secrets;
  for (const std::string& path :
       {dir.path().string() + "/missing", dir.path().string(), fifo})
    secrets.WatchDataFile(vorel::DecodeUtf8(path));
  EXPECT_EQ("t-2", secrets.Redact(std::string("t-2")));
}

}  // namespace
}  // namespace host
