#ifndef HOST_REPORTER_H_
#define HOST_REPORTER_H_

#include <memory>
#include <ostream>
#include <string>

#include <json/value.h>

#include "host/scenario.h"
#include "host/scenario_options.h"
#include "host/secrets/secrets.h"
#include "host/sub_process.h"

namespace host {

// Where a scenario run's events go, as text for a person or as JSON lines.
// Everything printed passes through secrets(): a value of the data file's
// "auth" or "token" never reaches the output, wherever it turns up.
class Reporter {
 public:
  // Text, or JSON lines when JSON is true, to OUT.
  static std::unique_ptr<Reporter> Create(bool json, std::ostream& out);

  Reporter(const Reporter&) = delete;
  Reporter& operator=(const Reporter&) = delete;
  virtual ~Reporter() = default;

  // The values to hide; add each data file the sub-process may read.
  Secrets& secrets() { return secrets_; }

  virtual void Begin(const ScenarioOptions& options,
                     const std::string& app_data) = 0;
  virtual void StepStarted(const Step& step) = 0;
  virtual void Ready(const std::string& process_type) = 0;
  // An answer; with HIDE_TEXT its text result or retval shows only its
  // length.
  virtual void Answer(const Json::Value& answer, bool hide_text) = 0;
  virtual void Message(const ProcessMessage& message) = 0;
  // A sub-process a real browser process reported.
  virtual void Child(const ChildProcess& child) = 0;
  virtual void Ended(const ExitStatus& status) = 0;
  virtual void Note(const std::string& text) = 0;
  virtual void Failure(const std::string& text) = 0;
  virtual void Summary(bool passed, size_t steps) = 0;

 protected:
  explicit Reporter(std::ostream& out) : out_(out) {}

  // The only ways to the output: TEXT, or EVENT as one JSON line, each with
  // the secrets replaced.
  void Print(const std::string& text);
  void PrintJsonLine(const Json::Value& event);

 private:
  std::ostream& out_;
  Secrets secrets_;
};

}  // namespace host

#endif  // HOST_REPORTER_H_
