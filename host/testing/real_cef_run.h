#ifndef HOST_TESTING_REAL_CEF_RUN_H_
#define HOST_TESTING_REAL_CEF_RUN_H_

#include <functional>
#include <string>
#include <vector>

#include "host/testing/browser_run.h"
#include "host/testing/test_environment.h"

namespace host {

// A test's run of the real browser process that the test environment names
// ("cef_browser"), started with SWITCHES and with APP_DATA as its local
// application-data folder; what goes wrong fails the test.
class RealCefRun : public BrowserRun {
 public:
  RealCefRun(const std::vector<std::string>& switches,
             ScopedAppDataFolder& app_data);

  ScopedAppDataFolder& app_data() { return app_data_; }

 private:
  ScopedAppDataFolder& app_data_;
};

// Runs BODY against a fresh browser process started with SWITCHES, its data
// file holding DATA_FILE, and ends it. A run that Wine itself killed is run
// once more (and says so), and only the second run's failures count; every
// other failure of the first run stands.
void RunRealCef(const std::vector<std::string>& switches,
                const std::string& data_file,
                const std::function<void(RealCefRun&)>& body);

}  // namespace host

#endif  // HOST_TESTING_REAL_CEF_RUN_H_
