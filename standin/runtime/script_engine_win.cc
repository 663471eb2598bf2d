#include "standin/runtime/script_engine.h"

namespace cef_runtime {

std::unique_ptr<ScriptEngine> ScriptEngine::Create() {
  return nullptr;
}

}  // namespace cef_runtime
