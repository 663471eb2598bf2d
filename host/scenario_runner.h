#ifndef HOST_SCENARIO_RUNNER_H_
#define HOST_SCENARIO_RUNNER_H_

#include <ostream>
#include <vector>

#include "host/scenario.h"
#include "host/scenario_options.h"
#include "host/secrets/secrets.h"

namespace host {

// Has SECRETS watch the data file that a sub-process run with OPTIONS reads,
// and learn its values as they are now.
void LearnDataFileSecrets(const ScenarioOptions& options, Secrets* secrets);

// Runs STEPS against the executable, printing to OUT each step and what
// happens: answers, process messages with their arguments, exit codes,
// checks. Stops at the first step that fails (an error answer nobody
// expected, a failed check, a process that cannot be started, hangs or
// dies). True when every step passed.
bool RunScenario(const std::vector<Step>& steps,
                 const ScenarioOptions& options,
                 std::ostream& out);

}  // namespace host

#endif  // HOST_SCENARIO_RUNNER_H_
