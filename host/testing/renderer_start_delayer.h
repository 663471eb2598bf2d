#ifndef HOST_TESTING_RENDERER_START_DELAYER_H_
#define HOST_TESTING_RENDERER_START_DELAYER_H_

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace host {

// Holds back the first renderer that starts while it lives: finds, in
// /proc, the new process whose command line runs the program RENDER_EXE (a
// Windows path, as Wine shows it) with --type=renderer, stops it as soon as
// it appears and lets it go on DELAY later.
class RendererStartDelayer {
 public:
  RendererStartDelayer(const std::string& render_exe,
                       std::chrono::milliseconds delay);
  RendererStartDelayer(const RendererStartDelayer&) = delete;
  RendererStartDelayer& operator=(const RendererStartDelayer&) = delete;
  ~RendererStartDelayer();

  // Whether a renderer was held back.
  bool delayed() const { return delayed_; }

 private:
  bool IsRenderer(int pid) const;
  void Watch();

  const std::chrono::milliseconds delay_;
  const std::string render_exe_;
  std::set<int> seen_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> delayed_{false};
  std::thread thread_;
};

}  // namespace host

#endif  // HOST_TESTING_RENDERER_START_DELAYER_H_
