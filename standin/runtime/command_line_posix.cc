/*
 * Copies argv into strings; a null argv gives an empty list, a null entry "".
 */
#include "standin/runtime/command_line.h"

namespace standin {

std::vector<std::string> ProcessArguments(const CefMainArgs& args) {
  std::vector<std::string> arguments;
  for (int i = 0; i < args.argc && args.argv; ++i)
    arguments.push_back(args.argv[i] ? args.argv[i] : "");
  return arguments;
}

}  // namespace standin
