#include "render/bridge/bridge_origins.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qel_cef {
namespace {

struct Frame {
  const char* url;
  bool allowed;
};

TEST(BridgeOriginsTest, AllowsFramesOfTheListedOriginsOnly) {
  const struct {
    const char* value;
    std::vector<Frame> frames;
  } kCases[] = {
      {"http://127.0.0.1:8123",
       {{"http://127.0.0.1:8123/", true},
        {"http://127.0.0.1:8123", true},
        {"http://127.0.0.1:8123/app/page.html?x=1#top", true},
        {"http://user:secret@127.0.0.1:8123/", true},
        {"http://127.0.0.1:8124/", false},
        {"http://127.0.0.1/", false},
        {"https://127.0.0.1:8123/", false},
        {"ws://127.0.0.1:8123/", false},
        {"http://127.0.0.2:8123/", false},
        {"http://127.0.0.1:8123.evil.example/", false},
        {"http://evil.example/?http://127.0.0.1:8123", false},
        {"http://evil.example/#@127.0.0.1:8123", false},
        {"http://127.0.0.1:8123@evil.example/", false}}},
      // Scheme and host in any case; the default port is no port.
      {"HTTPS://App.Example.COM:443",
       {{"https://app.example.com/", true},
        {"https://APP.example.com:443/x", true},
        {"https://app.example.com:444/", false},
        {"http://app.example.com/", false},
        {"https://example.com/", false},
        {"https://sub.app.example.com/", false}}},
      {"http://example.com:80,https://example.com/",
       {{"http://example.com/", true},
        {"https://example.com/", true},
        {"http://example.com:8080/", false}}},
      {"http://example.com:0080",
       {{"http://example.com/", true}, {"http://example.com:8080/", false}}},
      {"http://example.com:8080",
       {{"http://example.com:8080/", true}, {"http://example.com/", false}}},
      // IDN as Chromium writes it: punycode.
      {"https://xn--bcher-kva.example",
       {{"https://xn--bcher-kva.example/", true},
        {"https://bucher.example/", false}}},
      {"http://[::1]:8123",
       {{"http://[::1]:8123/", true}, {"http://[::2]:8123/", false}}},
      {"app://local",
       {{"app://local/index.html", true}, {"app://other/", false}}},
      // Frames without an origin of their own.
      {"http://127.0.0.1:8123",
       {{"about:blank", false},
        {"about:srcdoc", false},
        {"data:text/html,<p>x", false},
        {"blob:http://127.0.0.1:8123/2a8c-11", false},
        {"filesystem:http://127.0.0.1:8123/temporary/x", false},
        {"javascript:1", false},
        {"file:///C:/app/index.html", false},
        {"", false},
        {"127.0.0.1:8123", false}}},
      {"file://",
       {{"file:///C:/app/index.html", true},
        {"file://server/share/x.html", true},
        {"http://127.0.0.1/", false}}},
      {"file:///,http://a.example",
       {{"file:///home/u/x.html", true}, {"http://a.example/", true}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.value);
    const BridgeOrigins origins(c.value);
    for (const Frame& frame : c.frames) {
      SCOPED_TRACE(frame.url);
      EXPECT_EQ(frame.allowed, origins.Allows(frame.url));
    }
  }
}

// One entry that is not an origin alone allows nothing at all.
TEST(BridgeOriginsTest, AValueThatDoesNotParseAllowsNothing) {
  const char* kFrames[] = {"http://127.0.0.1:8123/", "http://a.example/",
                           "file:///C:/x.html", "about:blank"};
  const char* kValues[] = {
      "",
      ",",
      "http://127.0.0.1:8123,",
      ",http://127.0.0.1:8123",
      "http://127.0.0.1:8123,,http://a.example",
      "http://127.0.0.1:8123, http://a.example",
      " http://127.0.0.1:8123",
      "http://127.0.0.1:8123,*",
      "*",
      "http://127.0.0.1:8123,http://a.example/app",
      "http://127.0.0.1:8123,http://a.example//",
      "http://127.0.0.1:8123,http://a.example?x",
      "http://127.0.0.1:8123,http://a.example#x",
      "http://127.0.0.1:8123,http://user@a.example",
      "http://127.0.0.1:8123,http://a.example:65536",
      "http://127.0.0.1:8123,http://a.example:-1",
      "http://127.0.0.1:8123,http://a.example:80:80",
      "http://127.0.0.1:8123,http://a.example:123456",
      "http://127.0.0.1:8123,http://a.example:x",
      "http://127.0.0.1:8123,http://",
      "http://127.0.0.1:8123,http:a.example",
      "http://127.0.0.1:8123,a.example",
      "http://127.0.0.1:8123,//a.example",
      "http://127.0.0.1:8123,http://b\xC3\xBC"
      "cher.example",
      "http://127.0.0.1:8123,http://a%2Eexample",
      "http://127.0.0.1:8123,http://[::1",
      "http://127.0.0.1:8123,http://[]",
      "http://127.0.0.1:8123,1http://a.example",
      "http://127.0.0.1:8123,about:blank",
      "http://127.0.0.1:8123,data://a.example",
      "http://127.0.0.1:8123,blob:http://a.example",
      "http://127.0.0.1:8123,file://server",
      "http://127.0.0.1:8123,file:///C:/app",
  };
  for (const char* value : kValues) {
    SCOPED_TRACE(value);
    const BridgeOrigins origins(value);
    for (const char* frame : kFrames) {
      SCOPED_TRACE(frame);
      EXPECT_FALSE(origins.Allows(frame));
    }
  }
}

// A call is looked at where it began (the entered frame) and where the
// bridge it calls lives (the current frame).
TEST(BridgeOriginsTest, CallsNeedAnAllowedCallerAndAnAllowedOrAboutCallee) {
  const BridgeOrigins origins("http://127.0.0.1:8123");
  const char kApp[] = "http://127.0.0.1:8123/app.html";
  const char kOther[] = "http://127.0.0.1:8124/frame.html";
  const struct {
    const char* entered;
    const char* current;
    bool allowed;
  } kCases[] = {
      {kApp, kApp, true},
      {kApp, "about:blank", true},
      {kApp, "about:srcdoc", true},
      {kApp, kOther, false},
      {kApp, "data:text/html,x", false},
      {kApp, "blob:http://127.0.0.1:8123/1-2", false},
      {kApp, "", false},
      {kOther, kApp, false},
      {kOther, "about:blank", false},
      {"about:blank", kApp, false},
      {"about:blank", "about:blank", false},
      {"about:srcdoc", "about:srcdoc", false},
      {"", kApp, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.entered) + " calling " + c.current);
    EXPECT_EQ(c.allowed, origins.AllowsCall(c.entered, c.current));
  }
  EXPECT_FALSE(BridgeOrigins("").AllowsCall(kApp, "about:blank"));
}

}  // namespace
}  // namespace qel_cef
