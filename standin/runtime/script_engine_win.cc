/*
 * Makes no script engine on Windows, so Create returns null.
 */
#include "standin/runtime/script_engine.h"

namespace standin {

std::unique_ptr<ScriptEngine> ScriptEngine::Create() {
  return nullptr;
}

}  // namespace standin
