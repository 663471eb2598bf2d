#include "render/bridge/js_handler.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/bridge/relay_size.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/test_files.h"
#include "standin/testing/recording_browser.h"
#include "standin/testing/scoped_current_context.h"

namespace qel_cef {
namespace {

enum class Result { kUnset, kTrue };

struct Relayed {
  std::string name;
  std::string payload;
};

class CefJSHandlerTest : public testing::Test {
 protected:
  CefJSHandlerTest()
      : handler_(new CefJSHandler()),
        browser_(new standin::RecordingBrowser(7)),
        context_(standin::ScopedCurrentContext::ForBrowser(browser_)) {
    CefDataCache::GetInstance()->SetDataFolder(WidePath(dir_.path()) +
                                               kPathSeparator);
  }

  void WriteDataFile(const std::string& json) {
    WriteTestFile(TestDataFile(dir_.path()), json);
  }

  // Calls |name| with a sentinel result; returns what Execute returned.
  bool Execute(const std::string& name, const CefV8ValueList& arguments) {
    sentinel_ = CefV8Value::CreateInt(-1);
    retval_ = sentinel_;
    CefString exception;
    const bool handled = handler_->Execute(name, CefV8Value::CreateUndefined(),
                                           arguments, retval_, exception);
    EXPECT_TRUE(exception.empty());
    return handled;
  }

  bool RetvalUnset() const { return retval_ == sentinel_; }

  std::vector<Relayed> Sent() const {
    std::vector<Relayed> sent;
    for (const auto& message : browser_->sent()) {
      EXPECT_EQ(PID_BROWSER, message.target);
      EXPECT_EQ("JsCallback", message.name);
      EXPECT_EQ(2u, message.arguments->GetSize());
      EXPECT_EQ(VTYPE_STRING, message.arguments->GetType(0));
      EXPECT_EQ(VTYPE_STRING, message.arguments->GetType(1));
      sent.push_back({message.arguments->GetString(0).ToString(),
                      message.arguments->GetString(1).ToString()});
    }
    return sent;
  }

  vorel::ScopedTempDir dir_;
  CefRefPtr<CefJSHandler> handler_;
  CefRefPtr<standin::RecordingBrowser> browser_;
  standin::ScopedCurrentContext context_;
  CefRefPtr<CefV8Value> sentinel_;
  CefRefPtr<CefV8Value> retval_;
};

CefRefPtr<CefV8Value> Str(const char* text) {
  return CefV8Value::CreateString(text);
}

TEST_F(CefJSHandlerTest, DispatchesRelaysByExactName) {
  const struct {
    const char* label;
    const char* name;
    CefV8ValueList arguments;
    bool handled;
    Result result;
    std::vector<Relayed> sent;
  } kCases[] = {
      {"one string",
       "QelCefWebFunction",
       {Str("open:42")},
       true,
       Result::kTrue,
       {{"QelCefWebFunction", "open:42"}}},
      {"empty string still relayed",
       "QelCefWebFunction",
       {Str("")},
       true,
       Result::kTrue,
       {{"QelCefWebFunction", ""}}},
      {"number",
       "QelCefWebFunction",
       {CefV8Value::CreateInt(3)},
       true,
       Result::kUnset,
       {}},
      {"double",
       "QelCefWebFunction",
       {CefV8Value::CreateDouble(0.5)},
       true,
       Result::kUnset,
       {}},
      {"bool",
       "QelCefWebFunction",
       {CefV8Value::CreateBool(true)},
       true,
       Result::kUnset,
       {}},
      {"null",
       "QelCefWebFunction",
       {CefV8Value::CreateNull()},
       true,
       Result::kUnset,
       {}},
      {"undefined",
       "QelCefWebFunction",
       {CefV8Value::CreateUndefined()},
       true,
       Result::kUnset,
       {}},
      {"no argument", "QelCefWebFunction", {}, false, Result::kUnset, {}},
      {"two arguments",
       "QelCefWebFunction",
       {Str("a"), Str("b")},
       false,
       Result::kUnset,
       {}},
      {"toCreateCourse",
       "toCreateCourse",
       {},
       true,
       Result::kTrue,
       {{"toCreateCourse", ""}}},
      {"toCreateCourse ignores arguments",
       "toCreateCourse",
       {Str("x")},
       true,
       Result::kTrue,
       {{"toCreateCourse", ""}}},
      {"toGrabOrders ignores arguments",
       "toGrabOrders",
       {Str("x"), CefV8Value::CreateInt(1)},
       true,
       Result::kTrue,
       {{"toGrabOrders", ""}}},
      {"case differs",
       "qelCefWebFunction",
       {Str("x")},
       false,
       Result::kUnset,
       {}},
      {"case differs, lookup", "GetToken", {}, false, Result::kUnset, {}},
      {"longer name", "toGrabOrdersX", {}, false, Result::kUnset, {}},
      {"shorter name", "getAut", {}, false, Result::kUnset, {}},
      {"empty name", "", {}, false, Result::kUnset, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const size_t before = browser_->sent().size();
    EXPECT_EQ(c.handled, Execute(c.name, c.arguments));
    if (c.result == Result::kUnset) {
      EXPECT_TRUE(RetvalUnset());
    } else {
      ASSERT_TRUE(retval_);
      EXPECT_TRUE(retval_->IsBool());
      EXPECT_TRUE(retval_->GetBoolValue());
    }
    const std::vector<Relayed> sent = Sent();
    ASSERT_EQ(before + c.sent.size(), sent.size());
    for (size_t i = 0; i < c.sent.size(); ++i) {
      EXPECT_EQ(c.sent[i].name, sent[before + i].name);
      EXPECT_EQ(c.sent[i].payload, sent[before + i].payload);
    }
  }
}

TEST_F(CefJSHandlerTest, LookupsAnswerFromTheDataFile) {
  WriteDataFile(R"({"auth":"a-\u00e9","token":"t-1","getAuth":"no"})");
  const struct {
    const char* name;
    const char* expected;
  } kCases[] = {
      {"getAuth", "a-\xC3\xA9"},
      {"getToken", "t-1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Execute(c.name, {Str("ignored")}));
    ASSERT_TRUE(retval_);
    ASSERT_TRUE(retval_->IsString());
    EXPECT_EQ(c.expected, retval_->GetStringValue().ToString());
  }
  EXPECT_TRUE(browser_->sent().empty());
}

TEST_F(CefJSHandlerTest, LookupsWithoutDataFileGiveEmptyStrings) {
  for (const char* name : {"getAuth", "getToken"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Execute(name, {}));
    ASSERT_TRUE(retval_);
    ASSERT_TRUE(retval_->IsString());
    EXPECT_TRUE(retval_->GetStringValue().empty());
  }
}

TEST_F(CefJSHandlerTest, FailedSendStillYieldsTrue) {
  browser_->FailNextSend();
  EXPECT_TRUE(Execute("toGrabOrders", {}));
  ASSERT_TRUE(retval_);
  EXPECT_TRUE(retval_->GetBoolValue());
  ASSERT_EQ(1u, browser_->sent().size());
  EXPECT_FALSE(browser_->sent()[0].delivered);
}

// A message over Chromium's limit would end the renderer: such a relay is
// not sent, as one that has no browser to go to. (That a relay at the bound
// is delivered is shown in real Chromium: a 32-bit test process cannot hold
// the stand-in's copies of it.)
TEST_F(CefJSHandlerTest, RelayTooLargeForOneMessageIsNotSent) {
  const size_t over = kMaxRelayTextBytes - sizeof("QelCefWebFunction") + 2;
  EXPECT_TRUE(Execute(
      "QelCefWebFunction",
      {CefV8Value::CreateString(CefString(std::u16string(over, u'f')))}));
  EXPECT_TRUE(RetvalUnset());
  EXPECT_TRUE(browser_->sent().empty());
}

TEST(CefJSHandlerNoBrowserTest, RelayWithoutBrowserSendsNothing) {
  CefRefPtr<CefJSHandler> handler = new CefJSHandler();
  for (bool has_context : {false, true}) {
    SCOPED_TRACE(has_context ? "context without browser" : "no context");
    auto scope = has_context ? standin::ScopedCurrentContext::WithoutBrowser()
                             : standin::ScopedCurrentContext::None();
    for (const char* name : {"QelCefWebFunction", "toCreateCourse"}) {
      SCOPED_TRACE(name);
      const CefRefPtr<CefV8Value> sentinel = CefV8Value::CreateInt(-1);
      CefRefPtr<CefV8Value> retval = sentinel;
      CefString exception;
      EXPECT_TRUE(
          handler->Execute(name, nullptr, {Str("x")}, retval, exception));
      EXPECT_EQ(sentinel, retval);
      EXPECT_TRUE(exception.empty());
    }
  }
}

// A handler limited to one origin, called from frames of one browser.
class CefJSHandlerOriginsTest : public testing::Test {
 protected:
  static constexpr char kAllowed[] = "http://127.0.0.1:8123/app/page.html";
  static constexpr char kOther[] = "http://127.0.0.1:8124/";

  CefJSHandlerOriginsTest()
      : handler_(new CefJSHandler(BridgeOrigins("http://127.0.0.1:8123"))),
        browser_(new standin::RecordingBrowser(7)) {
    CefDataCache::GetInstance()->SetDataFolder(WidePath(dir_.path()) +
                                               kPathSeparator);
    WriteTestFile(TestDataFile(dir_.path()), R"({"auth":"a-1","token":"t-1"})");
  }

  // What each bridge function answered, and the number of messages sent.
  struct Answers {
    std::string auth;
    std::string token;
    std::string relays;  // t: true, f: false, u: unset, per relay
    size_t sent;
    bool operator==(const Answers& o) const {
      return auth == o.auth && token == o.token && relays == o.relays &&
             sent == o.sent;
    }
  };

  Answers CallAll() {
    Answers answers;
    const size_t before = browser_->sent().size();
    answers.auth = Lookup("getAuth");
    answers.token = Lookup("getToken");
    for (const char* name :
         {"QelCefWebFunction", "toCreateCourse", "toGrabOrders"}) {
      CefRefPtr<CefV8Value> retval;
      CefString exception;
      EXPECT_TRUE(
          handler_->Execute(name, nullptr, {Str("x")}, retval, exception));
      EXPECT_TRUE(exception.empty());
      answers.relays += !retval ? 'u' : retval->GetBoolValue() ? 't' : 'f';
    }
    answers.sent = browser_->sent().size() - before;
    return answers;
  }

  std::string Lookup(const char* name) {
    CefRefPtr<CefV8Value> retval;
    CefString exception;
    EXPECT_TRUE(handler_->Execute(name, nullptr, {}, retval, exception));
    EXPECT_TRUE(retval && retval->IsString());
    return retval ? retval->GetStringValue().ToString() : "?";
  }

  vorel::ScopedTempDir dir_;
  CefRefPtr<CefJSHandler> handler_;
  CefRefPtr<standin::RecordingBrowser> browser_;
};

TEST_F(CefJSHandlerOriginsTest, OnlyFramesOfTheListedOriginsGetTheBridge) {
  const Answers kAll = {"a-1", "t-1", "ttt", 3};
  const Answers kNothing = {"", "", "fff", 0};
  using Scope = standin::ScopedCurrentContext;
  const struct {
    const char* label;
    std::function<Scope()> scope;
    Answers answers;
  } kCases[] = {
      {"allowed frame", [&] { return Scope::ForFrame(browser_, kAllowed); },
       kAll},
      {"other origin", [&] { return Scope::ForFrame(browser_, kOther); },
       kNothing},
      {"about:blank", [&] { return Scope::ForFrame(browser_, "about:blank"); },
       kNothing},
      {"allowed frame called from another origin",
       [&] { return Scope::ForFrameCalledFrom(browser_, kAllowed, kOther); },
       kNothing},
      {"other origin called from an allowed frame",
       [&] { return Scope::ForFrameCalledFrom(browser_, kOther, kAllowed); },
       kNothing},
      {"about:blank called from an allowed frame",
       [&] {
         return Scope::ForFrameCalledFrom(browser_, "about:blank", kAllowed);
       },
       kAll},
      {"allowed frame called from about:blank",
       [&] {
         return Scope::ForFrameCalledFrom(browser_, kAllowed, "about:blank");
       },
       kNothing},
      {"main frame without a URL", [&] { return Scope::ForBrowser(browser_); },
       kNothing},
      {"frame without a URL called from an allowed frame",
       [&] { return Scope::ForFrameCalledFrom(browser_, "", kAllowed); },
       kNothing},
      {"context without a frame", [] { return Scope::WithoutBrowser(); },
       kNothing},
      {"no context", [] { return Scope::None(); }, kNothing},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    auto scope = c.scope();
    EXPECT_EQ(c.answers, CallAll());
  }
  // The lookups of the allowed frame read the file afresh, as always.
  auto scope = Scope::ForFrame(browser_, kAllowed);
  WriteTestFile(TestDataFile(dir_.path()), R"({"auth":"a-2"})");
  EXPECT_EQ("a-2", Lookup("getAuth"));
}

TEST_F(CefJSHandlerOriginsTest, NamesAndArgumentsAreCheckedAsWithoutOrigins) {
  auto scope = standin::ScopedCurrentContext::ForFrame(browser_, kOther);
  const struct {
    const char* name;
    CefV8ValueList arguments;
    bool handled;
  } kCases[] = {
      {"QelCefWebFunction", {}, false},
      {"QelCefWebFunction", {Str("a"), Str("b")}, false},
      {"getauth", {}, false},
      {"QelCefWebFunction", {CefV8Value::CreateInt(1)}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CefRefPtr<CefV8Value> sentinel = CefV8Value::CreateInt(-1);
    CefRefPtr<CefV8Value> retval = sentinel;
    CefString exception;
    EXPECT_EQ(c.handled, handler_->Execute(c.name, nullptr, c.arguments, retval,
                                           exception));
    EXPECT_EQ(sentinel, retval);
  }
  EXPECT_TRUE(browser_->sent().empty());
}

}  // namespace
}  // namespace qel_cef
