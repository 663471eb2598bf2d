#ifndef HOST_CEF_BROWSER_SCRIPT_ID_H_
#define HOST_CEF_BROWSER_SCRIPT_ID_H_

#include <string>

namespace host {

// A new id for a script's report: 128 random bits from the system's
// generator, as 32 hex digits, so that no page can answer a step it has not
// been handed.
std::string NewScriptId();

}  // namespace host

#endif  // HOST_CEF_BROWSER_SCRIPT_ID_H_
