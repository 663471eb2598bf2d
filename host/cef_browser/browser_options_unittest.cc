/*
 * Checks the parser of the browser's command line in two parts: what accepted words leave in the
 * options, and the exact error text for refused ones. The boundary of the origins length is tested
 * from both sides, one test taking the longest value and the other one unit more.
 */
#include "host/cef_browser/browser_options.h"

#include "gtest/gtest.h"

namespace host {
namespace {

TEST(BrowserOptionsTest, ReadsTheSwitches) {
  BrowserOptions options;
  std::string error;
  // With no words the result is the defaults alone, built by appending the file names to the
  // folder as given, so the folder must bring its own separator.
  ASSERT_TRUE(ParseBrowserOptions({}, u"C:\\b\\", options, error));
  EXPECT_EQ(options.subprocess_path, u"C:\\b\\render.exe");
  EXPECT_EQ(options.log_file, u"C:\\b\\cef_browser.log");
  EXPECT_FALSE(options.with_gpu_process);
  EXPECT_FALSE(options.bridge_origins);

  // The same options object is used again: each call resets it before reading, so nothing carries
  // over from the call before.
  ASSERT_TRUE(ParseBrowserOptions(
      {u"--with-gpu-process", u"--subprocess-path=C:\\r.exe",
       u"--log-file=C:\\l.log", u"--bridge-origins=http://a:1,http://b"},
      u"C:\\b\\", options, error));
  EXPECT_TRUE(options.with_gpu_process);
  EXPECT_EQ(options.subprocess_path, u"C:\\r.exe");
  EXPECT_EQ(options.log_file, u"C:\\l.log");
  EXPECT_EQ(options.bridge_origins, u"http://a:1,http://b");

  // Empty: no origin allowed, handed on as such.
  ASSERT_TRUE(ParseBrowserOptions({u"--bridge-origins="}, u"", options, error));
  // An unset optional would not equal an empty string, so this also proves that the value was set.
  EXPECT_EQ(options.bridge_origins, u"");
  const std::u16string longest(kMaxBridgeOriginsLength, u'a');
  ASSERT_TRUE(ParseBrowserOptions({u"--bridge-origins=" + longest}, u"",
                                  options, error));
  EXPECT_EQ(options.bridge_origins, longest);
}

TEST(BrowserOptionsTest, RefusesABridgeOriginsItCannotHandOn) {
  const struct {
    const char* name;
    std::u16string word;
    std::string error;
  } kCases[] = {
      {"no value", u"--bridge-origins",
       "--bridge-origins needs its origins: --bridge-origins=ORIGINS"},
      {"longer than a command line carries",
       u"--bridge-origins=" + std::u16string(95 * 1024, u'a'),
       "--bridge-origins is 97280 characters long; a renderer's command line "
       "carries at most 16384"},
      {"one over", u"--bridge-origins=" + std::u16string(16385, u'a'),
       "--bridge-origins is 16385 characters long; a renderer's command line "
       "carries at most 16384"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    BrowserOptions options;
    std::string error;
    // A valid switch comes first to show that it doesn't keep the later word from failing the
    // whole call.
    EXPECT_FALSE(ParseBrowserOptions({u"--with-gpu-process", c.word}, u"",
                                     options, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace host
