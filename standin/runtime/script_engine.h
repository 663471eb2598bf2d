#ifndef STANDIN_RUNTIME_SCRIPT_ENGINE_H_
#define STANDIN_RUNTIME_SCRIPT_ENGINE_H_

#include <memory>
#include <string>

#include "include/cef_v8.h"

namespace standin {

// What running a script gave: a value, or the exception that ended it.
struct ScriptResult {
  CefRefPtr<CefV8Value> value;
  // Null when the script completed.
  CefRefPtr<CefV8Exception> exception;
  CefRefPtr<CefV8StackTrace> stack_trace;
};

// The engine's side of one frame's script context.
class ScriptContext {
 public:
  virtual ~ScriptContext() = default;
  virtual ScriptResult Run(const CefString& code) = 0;
};

// The process's script engine, set up once and torn down when destroyed.
// Native functions of registered extensions reach their handlers with the
// current context as the caller has set it.
class ScriptEngine {
 public:
  // Null when the build has no script engine (windows).
  static std::unique_ptr<ScriptEngine> Create();

  virtual ~ScriptEngine() = default;

  // A new context in which every registered extension has run; null with
  // |error| when the engine cannot make it (an extension that fails, for
  // instance). Contexts must go before the engine.
  virtual std::unique_ptr<ScriptContext> NewContext(std::string& error) = 0;
};

}  // namespace standin

#endif  // STANDIN_RUNTIME_SCRIPT_ENGINE_H_
