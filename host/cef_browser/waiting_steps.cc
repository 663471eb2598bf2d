/*
 * Keeps waiting command ids in one list in arrival order, each with the event it waits for.
 */
#include "host/cef_browser/waiting_steps.h"

namespace host {

void WaitingSteps::Add(const Json::Value& id, Awaits what) {
  steps_.emplace_back(id, what);
}

std::vector<Json::Value> WaitingSteps::Take(Awaits what) {
  std::vector<Json::Value> taken;
  std::vector<std::pair<Json::Value, Awaits>> kept;
  // Splits the list in one pass, which keeps both halves in order: from load 1, close 2, load 3,
  // taking loads returns 1 and 3 and leaves 2.
  for (auto& step : steps_) {
    if (step.second == what)
      taken.push_back(std::move(step.first));
    else
      kept.push_back(std::move(step));
  }
  steps_ = std::move(kept);
  return taken;
}

}  // namespace host
