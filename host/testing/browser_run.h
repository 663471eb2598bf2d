#ifndef HOST_TESTING_BROWSER_RUN_H_
#define HOST_TESTING_BROWSER_RUN_H_

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <json/value.h>

#include "host/sub_process.h"

namespace host {

// A process message as the cases name it: its name and its arguments.
struct Message {
  std::string name;
  Json::Value args;

  bool operator==(const Message& other) const {
    return name == other.name && args == other.args;
  }
};

std::ostream& operator<<(std::ostream& out, const Message& message);

// One run of the real browser process (host/cef_browser) started with
// OPTIONS, driven over the channel. Whatever goes wrong is handed to FAIL (a
// test fails, a benchmark stops) and the call goes on with a null value.
// LABEL names the run in the count of crashes inside CEF's shutdown.
class BrowserRun {
 public:
  using Fail = std::function<void(const std::string& what)>;

  BrowserRun(SubProcessOptions options, std::string label, Fail fail);
  BrowserRun(const BrowserRun&) = delete;
  BrowserRun& operator=(const BrowserRun&) = delete;
  ~BrowserRun();

  bool Start();

  // COMMAND's answer, whatever it is; null when none came.
  Json::Value Answer(Json::Value command);
  // COMMAND's answer, which must be ok; null when none came.
  Json::Value Call(Json::Value command);
  // The first answer after LINES (one or more commands, each with its "\n"
  // but the last) were sent at once.
  Json::Value CallRaw(const std::string& lines);

  void CreateBrowser(int number, const std::string& url);
  void Navigate(int number, const std::string& url);
  // CODE's result in browser NUMBER's main frame, or {"exception": TEXT}.
  Json::Value Script(const std::string& code, int number = 1);

  // The messages since the last call, which must all come from browser
  // NUMBER.
  std::vector<Message> Messages(int number = 1);
  // The messages since the last call, as they came.
  std::vector<ProcessMessage> TakeProcessMessages();
  const std::vector<ChildProcess>& children() const { return children_; }
  const std::vector<Popup>& popups() const { return popups_; }
  // The browser process's largest working set, once it has ended.
  uint64_t browser_peak_bytes() const { return process_->browser_peak_bytes(); }

  // Ends the run with exit 0 (once; later calls do nothing): the process
  // must end cleanly, or else inside CEF's shutdown (printed and counted in
  // $RENDER_HOST_CEF_CRASH_LOG) or by Wine's own death.
  void End();

  // Whether the process ended inside CEF's shutdown, after every check.
  bool shutdown_crashed() const { return shutdown_crashed_; }
  // Why Wine itself ended the process; empty when it did not.
  const std::string& wine_died() const { return wine_died_; }

 private:
  // Takes what the process reported into the run's lists.
  void Collect();
  // COMMAND's answer through CALL; FAIL is told when none came.
  Json::Value AnswerOf(std::optional<Json::Value> answer);
  void CountShutdownCrash(const std::string& status);

  std::unique_ptr<SubProcess> process_;
  const std::string label_;
  const Fail fail_;
  bool started_ = false;
  std::vector<ProcessMessage> messages_;
  std::vector<ChildProcess> children_;
  std::vector<Popup> popups_;
  std::string wine_died_;
  bool shutdown_crashed_ = false;
};

}  // namespace host

#endif  // HOST_TESTING_BROWSER_RUN_H_
