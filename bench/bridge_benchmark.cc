// WinNativeBridge.getToken() called from page script through the CEF
// stand-in's V8 adapter, against the floor: a bare V8 native function doing
// the same lookup's system calls and parse and returning a new string, and
// an empty native call returning a new string. Then the origin check of
// --bridge-origins: the handler's relay and lookup called directly in a
// frame of an allowed origin (and of another), against the same call on a
// handler without origins.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <v8.h>

#include <memory>
#include <string>
#include <utility>

#include "benchmark/benchmark.h"
#include "json/reader.h"
#include "json/value.h"
#include "render/bridge/bridge_extension.h"
#include "render/bridge/js_handler.h"
#include "render/store/data_cache.h"
#include "render/store/path_separator.h"
#include "render/testing/test_files.h"
#include "standin/runtime/browser.h"
#include "standin/runtime/script_engine.h"
#include "standin/testing/scoped_current_context.h"

namespace {

constexpr int kCallsPerRun = 1000;

// Calls |call| kCallsPerRun times in one script.
std::string CallLoop(const char* call) {
  return std::string("for (var i = 0; i < ") + std::to_string(kCallsPerRun) +
         "; ++i) " + call + ";";
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::string FloorLookup(const char* path) {
  const int fd = open(path, O_RDONLY);
  struct stat entry;
  fstat(fd, &entry);
  std::string contents(static_cast<size_t>(entry.st_size), '\0');
  benchmark::DoNotOptimize(read(fd, contents.data(), contents.size()));
  close(fd);
  Json::Reader reader;
  Json::Value root;
  reader.parse(contents, root);
  return std::as_const(root)["token"].asString();
}
#pragma GCC diagnostic pop

// The process's engine with the bridge registered, the data file of the
// usual size, and a plain V8 context holding the floor's functions.
class Fixture {
 public:
  Fixture() {
    qel_cef::WriteTestFile(path(), R"({"auth":")" + std::string(64, 'a') +
                                       R"(","token":")" + std::string(96, 't') +
                                       R"(","user":{"id":42}})");
    CefDataCache::GetInstance()->SetDataFolder(
        qel_cef::WidePath(temp_dir_.path()) + kPathSeparator);
    path_ = path().string();
    engine_ = standin::ScriptEngine::Create();
    qel_cef::RegisterBridgeExtension();
    std::string error;
    page_ = engine_->NewContext(error);

    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::ObjectTemplate> global = v8::ObjectTemplate::New(isolate);
    global->Set(isolate, "floorToken",
                v8::FunctionTemplate::New(isolate, FloorToken,
                                          v8::External::New(isolate, this)));
    global->Set(isolate, "emptyCall",
                v8::FunctionTemplate::New(isolate, EmptyCall));
    floor_.Reset(isolate, v8::Context::New(isolate, nullptr, global));
  }

  static Fixture& Get() {
    static Fixture* fixture = new Fixture();
    return *fixture;
  }

  bool RunPage(const std::string& code) { return !page_->Run(code).exception; }

  bool RunFloor(const std::string& code) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    v8::HandleScope scope(isolate);
    v8::Local<v8::Context> context = floor_.Get(isolate);
    v8::Context::Scope context_scope(context);
    v8::Local<v8::Script> script;
    v8::Local<v8::Value> result;
    return v8::Script::Compile(
               context,
               v8::String::NewFromUtf8(isolate, code.c_str()).ToLocalChecked())
               .ToLocal(&script) &&
           script->Run(context).ToLocal(&result);
  }

 private:
  std::filesystem::path path() const {
    return qel_cef::TestDataFile(temp_dir_.path());
  }

  static void FloorToken(const v8::FunctionCallbackInfo<v8::Value>& info) {
    auto* self = static_cast<Fixture*>(info.Data().As<v8::External>()->Value());
    const std::string token = FloorLookup(self->path_.c_str());
    info.GetReturnValue().Set(
        v8::String::NewFromUtf8(info.GetIsolate(), token.data(),
                                v8::NewStringType::kNormal,
                                static_cast<int>(token.size()))
            .ToLocalChecked());
  }

  static void EmptyCall(const v8::FunctionCallbackInfo<v8::Value>& info) {
    info.GetReturnValue().Set(
        v8::String::NewFromUtf8Literal(info.GetIsolate(), "t"));
  }

  vorel::ScopedTempDir temp_dir_;
  std::string path_;
  std::unique_ptr<standin::ScriptEngine> engine_;
  std::unique_ptr<standin::ScriptContext> page_;
  v8::Global<v8::Context> floor_;
};

void Run(benchmark::State& state, bool page, const char* call) {
  Fixture& fixture = Fixture::Get();
  const std::string code = CallLoop(call);
  for (auto _ : state) {
    if (!(page ? fixture.RunPage(code) : fixture.RunFloor(code))) {
      state.SkipWithError("the script failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}

void BM_GetToken_render(benchmark::State& state) {
  Run(state, true, "WinNativeBridge.getToken()");
}
void BM_GetToken_floor(benchmark::State& state) {
  Run(state, false, "floorToken()");
}
void BM_EmptyNativeCall(benchmark::State& state) {
  Run(state, false, "emptyCall()");
}

// Drops every message: the relay's send costs as little as it can.
class DroppingSink : public standin::MessageSink {
 public:
  bool Send(CefBrowser&, CefProcessId, CefRefPtr<CefProcessMessage>) override {
    return true;
  }
};

enum class Origins { kNone, kAllowed, kRefused };

// NAME called on a handler directly, in a frame at an allowed origin among
// three, or of another origin; kNone: a handler without origins.
void RunHandler(benchmark::State& state, Origins origins, const char* name) {
  Fixture::Get();  // the data file and the data folder
  constexpr char kList[] =
      "https://app.example.com,http://127.0.0.1:8123,https://"
      "xn--bcher-kva.example";
  CefRefPtr<qel_cef::CefJSHandler> handler =
      origins == Origins::kNone
          ? new qel_cef::CefJSHandler()
          : new qel_cef::CefJSHandler(qel_cef::BridgeOrigins(kList));
  DroppingSink sink;
  CefRefPtr<standin::Browser> browser = new standin::Browser(1, &sink);
  auto scope = standin::ScopedCurrentContext::ForFrame(
      browser, origins == Origins::kRefused
                   ? "http://127.0.0.1:8124/app/index.html?page=2"
                   : "http://127.0.0.1:8123/app/index.html?page=2");
  const CefString function(name);
  const CefV8ValueList arguments;
  for (auto _ : state) {
    CefRefPtr<CefV8Value> retval;
    CefString exception;
    if (!handler->Execute(function, nullptr, arguments, retval, exception) ||
        !retval) {
      state.SkipWithError("the call was not handled");
      break;
    }
    benchmark::DoNotOptimize(retval);
  }
  browser->Close();
}

void BM_Relay_unscoped(benchmark::State& state) {
  RunHandler(state, Origins::kNone, "toGrabOrders");
}
void BM_Relay_allowed(benchmark::State& state) {
  RunHandler(state, Origins::kAllowed, "toGrabOrders");
}
void BM_Relay_refused(benchmark::State& state) {
  RunHandler(state, Origins::kRefused, "toGrabOrders");
}
void BM_Lookup_unscoped(benchmark::State& state) {
  RunHandler(state, Origins::kNone, "getToken");
}
void BM_Lookup_allowed(benchmark::State& state) {
  RunHandler(state, Origins::kAllowed, "getToken");
}
void BM_Lookup_refused(benchmark::State& state) {
  RunHandler(state, Origins::kRefused, "getToken");
}

BENCHMARK(BM_GetToken_render);
BENCHMARK(BM_GetToken_floor);
BENCHMARK(BM_EmptyNativeCall);
BENCHMARK(BM_Relay_unscoped);
BENCHMARK(BM_Relay_allowed);
BENCHMARK(BM_Relay_refused);
BENCHMARK(BM_Lookup_unscoped);
BENCHMARK(BM_Lookup_allowed);
BENCHMARK(BM_Lookup_refused);

}  // namespace

BENCHMARK_MAIN();
