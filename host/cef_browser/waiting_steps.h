#ifndef HOST_CEF_BROWSER_WAITING_STEPS_H_
#define HOST_CEF_BROWSER_WAITING_STEPS_H_

#include <utility>
#include <vector>

#include <json/value.h>

namespace host {

// What a browser's command waits for before it is answered.
enum class Awaits {
  // create_browser and navigate: the main frame's page has loaded.
  kLoad,
  // destroy_browser: the browser has closed.
  kClose,
};

// The commands of one browser that wait for it, by their ids, in order.
class WaitingSteps {
 public:
  void Add(const Json::Value& id, Awaits what);

  // The ids of the steps that wait for WHAT, in the order they came; the
  // others keep waiting.
  std::vector<Json::Value> Take(Awaits what);

 private:
  std::vector<std::pair<Json::Value, Awaits>> steps_;
};

}  // namespace host

#endif  // HOST_CEF_BROWSER_WAITING_STEPS_H_
