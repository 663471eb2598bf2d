#include <cstdio>
#include <memory>
#include <string>

#include "base/utf8_steps.h"
#include "include/cef_app.h"
#include "standin/channel/protocol.h"
#include "standin/runtime/command_line.h"
#include "standin/runtime/extension_registry.h"
#include "standin/runtime/renderer.h"
#include "standin/runtime/script_engine.h"
#include "standin/runtime/stdio_channel.h"

namespace {

constexpr char kTypeSwitch[] = "type";
constexpr char kRendererType[] = "renderer";
// The conversion steps the whole process runs, for tests of each variant:
// "portable", "sse2" or "ssse3", as far as the processor runs them
// (default: the processor's choice).
constexpr char kUtf8StepsSwitch[] = "utf8-steps";

// Takes custom schemes and keeps none: nothing here serves them.
class SchemeRegistrar : public CefSchemeRegistrar {
 public:
  SchemeRegistrar() = default;
  SchemeRegistrar(const SchemeRegistrar&) = delete;
  SchemeRegistrar& operator=(const SchemeRegistrar&) = delete;

  // CefSchemeRegistrar methods.
  bool AddCustomScheme(const CefString& scheme_name,
                       bool /* is_standard */,
                       bool /* is_local */,
                       bool /* is_display_isolated */) override {
    return !scheme_name.empty();
  }

 private:
  IMPLEMENT_REFCOUNTING(SchemeRegistrar);
};

void WriteReady(standin::StdioChannel& channel, const std::string& type) {
  channel.Write(standin::EventToJson(
      standin::ReadyEvent{type, vorel::ActiveUtf8Steps().name}));
}

// Makes every conversion run the steps NAME names; false when this
// processor runs none of that name.
bool UseUtf8Steps(const std::string& name) {
  for (const vorel::Utf8Steps* steps :
       vorel::RunnableUtf8Steps(vorel::CurrentProcessorFeatures())) {
    if (name == steps->name) {
      vorel::SetUtf8StepsForTesting(steps);
      return true;
    }
  }
  return false;
}

// The renderer: its callbacks in CEF's order, then the command loop. The
// engine outlives the loop's contexts; the registry's handlers go last.
int RunRenderer(standin::StdioChannel& channel, CefRefPtr<CefApp> application) {
  CefRefPtr<CefRenderProcessHandler> handler;
  if (application)
    handler = application->GetRenderProcessHandler();
  std::unique_ptr<standin::ScriptEngine> engine =
      standin::ScriptEngine::Create();
  int code;
  {
    standin::Renderer renderer(channel, handler, engine.get());
    if (handler) {
      handler->OnRenderThreadCreated(CefListValue::Create());
      handler->OnWebKitInitialized();
    }
    WriteReady(channel, kRendererType);
    code = renderer.Serve();
  }
  engine.reset();
  standin::RegisteredExtensions().clear();
  return code;
}

// A sub-process of the type its command line names, until its end.
int RunProcess(standin::CommandLine& command_line,
               CefRefPtr<CefApp> application) {
  const std::string type = command_line.GetSwitchValue(kTypeSwitch).ToString();
  standin::StdioChannel channel;
  if (application) {
    application->OnBeforeCommandLineProcessing(type, &command_line);
    application->OnRegisterCustomSchemes(new SchemeRegistrar());
    application->GetResourceBundleHandler();
  }
  if (type == kRendererType)
    return RunRenderer(channel, application);
  WriteReady(channel, type);
  return standin::ServeExitOnly(channel, type);
}

}  // namespace

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* /* windows_sandbox_info */) {
  CefRefPtr<standin::CommandLine> command_line =
      new standin::CommandLine(standin::ProcessArguments(args));
  if (!command_line->HasSwitch(kTypeSwitch))
    return -1;
  if (command_line->HasSwitch(kUtf8StepsSwitch)) {
    const std::string steps =
        command_line->GetSwitchValue(kUtf8StepsSwitch).ToString();
    if (!UseUtf8Steps(steps)) {
      std::fprintf(
          stderr,
          "--utf8-steps=%s: no such steps on this processor (portable, "
          "sse2, ssse3)\n",
          steps.c_str());
      return 2;
    }
  }
  standin::SetGlobalCommandLine(command_line.get());
  const int code = RunProcess(*command_line, application);
  standin::SetGlobalCommandLine(nullptr);
  return code;
}
