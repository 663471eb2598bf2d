// Start-up with stand-ins, linked in place of the real ones, for the folder
// resolver, the application object and CEF's sub-process runner.

#include "render/render_main.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_app.h"
#include "render/app/client_app.h"
#include "render/store/data_cache.h"
#include "render/store/local_app_data_folder.h"
#include "render/store/path_separator.h"
#include "render/testing/data_cache_test_peer.h"

namespace qel_cef {
namespace {

// What the stand-ins answer and what they saw.
struct StartUp {
  // The case fills in these two before the run; the functions below return them.
  std::u16string local_app_data;
  int exit_code = 0;

  // The steps in the order they ran, one entry per call.
  std::vector<std::string> events;
  std::string locale_at_resolve;
  std::string locale_at_app;
  std::u16string data_folder_at_app;
  std::u16string data_folder_at_main_args;
  std::u16string data_folder_at_execute;
  CefDataCache* store_at_execute = nullptr;
  bool main_args_passed = false;
  bool app_is_client_app = false;
  bool app_held_by_start_up = false;
  // Starts as a non-null value, so that finding null afterwards proves that the call passed null.
  void* sandbox_info = reinterpret_cast<void*>(1);
  // Keeps the application object alive after RenderMain returns, so that its remaining references
  // can be checked.
  CefRefPtr<CefApp> app;
};

// The replaced functions have fixed signatures and reach the current case's record through this
// pointer. They use it unchecked, so it must be set before RenderMain or anything else that first
// creates the store.
StartUp* g_start_up = nullptr;

#if defined(_WIN32)
// A null locale asks for the current name and changes nothing.
std::string CurrentLocale() {
  std::wstring name = _wsetlocale(LC_ALL, nullptr);
  return std::string(name.begin(), name.end());
}

// Windows has every locale.
void MakeChineseLocaleAvailable() {}

// The full name has the form "Chinese (Simplified)_China.936". Only its two ends are checked,
// which leaves the country part open.
void ExpectChineseLocale(const std::string& locale) {
  EXPECT_EQ(0u, locale.rfind("Chinese (Simplified)_", 0)) << locale;
  EXPECT_EQ(locale.size() - 4, locale.rfind(".936")) << locale;
}

// Only compared, never used as a real module handle.
const HINSTANCE kMarkedInstance = reinterpret_cast<HINSTANCE>(0x4000);

CefMainArgs MarkedMainArgs() {
  return CefMainArgs(kMarkedInstance);
}

bool IsMarked(const CefMainArgs& args) {
  return args.instance == kMarkedInstance;
}
#else
std::string CurrentLocale() {
  return setlocale(LC_ALL, nullptr);
}

// The build makes the locale for the test: a machine without it would leave
// "C" in place and hide a lost call.
void MakeChineseLocaleAvailable() {
  // glibc looks for locales in the LOCPATH directory, so this has to come before the setlocale
  // call under test.
  setenv("LOCPATH", RENDER_TEST_LOCALE_DIR, 1);
}

void ExpectChineseLocale(const std::string& locale) {
  EXPECT_EQ("zh_CN.UTF-8", locale);
}

char kProgram[] = "render";
// Ends with null, as a real argv does. IsMarked compares the array's address, so equal text in
// another array would not pass.
char* kMarkedArgv[] = {kProgram, nullptr};

CefMainArgs MarkedMainArgs() {
  return CefMainArgs(1, kMarkedArgv);
}

bool IsMarked(const CefMainArgs& args) {
  return args.argc == 1 && args.argv == kMarkedArgv;
}
#endif

std::u16string DataFolderNow() {
  return DataCacheTestPeer::DataFolder(*CefDataCache::GetInstance());
}

}  // namespace
}  // namespace qel_cef

// Defined outside the namespace to match the function that it replaces at link time. Only the
// first call's locale is kept: that is the earliest moment at which the locale must already be
// set.
std::u16string ResolveLocalAppDataFolder() {
  qel_cef::StartUp& s = *qel_cef::g_start_up;
  s.events.push_back("resolve");
  if (s.locale_at_resolve.empty()) {
    s.locale_at_resolve = qel_cef::CurrentLocale();
  }
  return s.local_app_data;
}

namespace qel_cef {

// Records what is in place while the object is being constructed, before CEF could see it.
ClientApp::ClientApp() {
  g_start_up->events.push_back("app");
  g_start_up->locale_at_app = CurrentLocale();
  g_start_up->data_folder_at_app = DataFolderNow();
}

CefRefPtr<CefRenderProcessHandler> ClientApp::GetRenderProcessHandler() {
  return this;
}

// This and the next override do nothing, but the class declares them, so the link needs their
// definitions.
void ClientApp::OnWebKitInitialized() {}

void ClientApp::OnFocusedNodeChanged(CefRefPtr<CefBrowser> /* browser */,
                                     CefRefPtr<CefFrame> /* frame */,
                                     CefRefPtr<CefDOMNode> /* node */) {}

}  // namespace qel_cef

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  qel_cef::StartUp& s = *qel_cef::g_start_up;
  s.events.push_back("execute");
  s.data_folder_at_execute = qel_cef::DataFolderNow();
  s.store_at_execute = CefDataCache::GetInstance();
  s.main_args_passed = qel_cef::IsMarked(args);
  // The cast gives null, stored as false, for any other kind of application object.
  s.app_is_client_app = dynamic_cast<qel_cef::ClientApp*>(application.get());
  // The parameter holds one reference itself, so a second one shows that the caller kept its own
  // during the call. This must be read before s.app adds another.
  s.app_held_by_start_up = application && !application->HasOneRef();
  s.sandbox_info = windows_sandbox_info;
  s.app = application;
  return s.exit_code;
}

namespace qel_cef {
namespace {

// |text| with every '/' replaced by the platform's separator.
std::u16string Path(const std::u16string& text) {
  std::u16string path = text;
  for (char16_t& c : path) {
    c = c == u'/' ? kPathSeparator : c;
  }
  return path;
}

// Starts every case from the "C" locale.
class RenderMainTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeChineseLocaleAvailable();
    setlocale(LC_ALL, "C");
  }
  void TearDown() override {
    // The locale belongs to the whole process and would carry over into later tests. The record is
    // a local of the test body and is gone by now, so the pointer to it is cleared too.
    setlocale(LC_ALL, "C");
    g_start_up = nullptr;
  }
};

TEST_F(RenderMainTest, PreparesTheProcessThenReturnsWhatCefReturns) {
  const struct {
    const char* name;
    std::u16string local_app_data;
    int exit_code;
    std::u16string data_folder;
  } kCases[] = {
      // One separator between the folder and the name.
      {"folder", Path(u"C:/Users/u1/AppData/Local/"), 0,
       Path(u"C:/Users/u1/AppData/Local/Tallowbrook/")},
      {"drive root", Path(u"D:/"), 1, Path(u"D:/Tallowbrook/")},
      // No folder: relative to the current folder.
      {"no folder", u"", -1, Path(u"Tallowbrook/")},
      {"large exit code", Path(u"/home/u1/.local/share/"), INT_MAX,
       Path(u"/home/u1/.local/share/Tallowbrook/")},
      {"negative exit code", Path(u"E:/"), INT_MIN, Path(u"E:/Tallowbrook/")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The previous run left the Chinese locale set, which would hide a missing call in this one.
    setlocale(LC_ALL, "C");
    StartUp s;
    s.local_app_data = c.local_app_data;
    s.exit_code = c.exit_code;
    g_start_up = &s;

    // The callback notes its own place in the order and the data folder at that moment, which
    // shows that the arguments are made after the store is ready.
    int exit_code = RenderMain([&s] {
      s.events.push_back("main_args");
      s.data_folder_at_main_args = DataFolderNow();
      return MarkedMainArgs();
    });

    EXPECT_EQ(c.exit_code, exit_code);
    // The store's constructor resolves a second time when it is created.
    // The application object comes last, after the locale and the store.
    const std::vector<std::string> kOnce = {"resolve", "main_args", "app",
                                            "execute"};
    // Whether the store already exists depends on which test or case ran first, so both orders are
    // accepted.
    const std::vector<std::string> kTwice = {"resolve", "resolve", "main_args",
                                             "app", "execute"};
    EXPECT_TRUE(s.events == kOnce || s.events == kTwice)
        << testing::PrintToString(s.events);
    ExpectChineseLocale(s.locale_at_resolve);
    ExpectChineseLocale(s.locale_at_app);
    EXPECT_EQ(c.data_folder, s.data_folder_at_app);
    EXPECT_EQ(c.data_folder, s.data_folder_at_main_args);
    EXPECT_EQ(c.data_folder, s.data_folder_at_execute);
    EXPECT_EQ(CefDataCache::GetInstance(), s.store_at_execute);
    EXPECT_TRUE(s.main_args_passed);
    EXPECT_TRUE(s.app_is_client_app);
    EXPECT_TRUE(s.app_held_by_start_up);
    EXPECT_EQ(nullptr, s.sandbox_info);
    // Start-up has let go of the application object.
    ASSERT_TRUE(s.app);
    // One reference left means that s.app is the last holder; a copy kept anywhere else would fail
    // here.
    EXPECT_TRUE(s.app->HasOneRef());
  }
}

TEST_F(RenderMainTest, EveryRunMakesItsOwnAppAndKeepsTheOneStore) {
  StartUp first;
  g_start_up = &first;
  RenderMain(MarkedMainArgs);
  StartUp second;
  g_start_up = &second;
  RenderMain(MarkedMainArgs);

  // |first| still holds its object, so the second one cannot reuse the same address and the
  // comparison is sound.
  EXPECT_NE(first.app.get(), second.app.get());
  EXPECT_EQ(first.store_at_execute, second.store_at_execute);
  // The store exists by the second run, so only RenderMain's own call to the resolver remains.
  EXPECT_EQ(1, std::count(second.events.begin(), second.events.end(),
                          std::string("resolve")));
}

}  // namespace
}  // namespace qel_cef
