// Real CEF, measured: the browser process of a windows-x64 build folder with
// its render.exe, under 64-bit Wine (the prefix of that folder).
//   build/linux/bench/real_cef_benchmark [BUILD_DIR] [--benchmark_...]
// BUILD_DIR defaults to build/windows-x64 of this source tree.
//
// One iteration is one whole run of the browser process: start, a browser on
// a page whose own script calls the bridge while it loads, exit. Its time is
// from CEF's launch report of the renderer to the arrival of the page's
// "JsCallback" message; the counters give the time from the browser
// process's start to that message, the whole run and the peak working set
// of the browser process and of its renderer, as the browser process
// reports them (its own, and each child's at its end, through its job
// object).

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"
#include "host/sub_process.h"
#include "host/testing/browser_run.h"

namespace {

std::string g_build_dir = RENDER_SOURCE_DIR "/build/windows-x64";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

double Mib(uint64_t bytes) {
  return static_cast<double>(bytes) / (1024 * 1024);
}

void BM_RendererLaunchToFirstMessage(benchmark::State& state) {
  host::SubProcessOptions options;
  options.executable = g_build_dir + "/cef_runtime/cef_browser.exe";
  options.launcher = {RENDER_WINE64_RUN, g_build_dir + "/wine"};
  options.timeout = std::chrono::seconds(30);
  double runs = 0, run_seconds = 0, start_seconds = 0;
  double browser_mib = 0, renderer_mib = 0;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    std::string failure;
    host::BrowserRun run(options, "real_cef_benchmark",
                         [&failure](const std::string& what) {
                           if (failure.empty())
                             failure = what;
                         });
    if (run.Start())
      run.CreateBrowser(
          1, "data:text/html,<script>QelCefWebFunction('loaded')</script>");
    std::optional<Clock::time_point> launched;
    for (const host::ChildProcess& child : run.children()) {
      if (child.state == "launch" && child.process_type == "renderer")
        launched = child.received;
    }
    const std::vector<host::ProcessMessage> messages =
        run.TakeProcessMessages();
    if (failure.empty() && (!launched || messages.empty()))
      failure = "no renderer launch or no message";
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      return;
    }
    state.SetIterationTime(Seconds(messages.front().received - *launched));
    start_seconds += Seconds(messages.front().received - begin);
    run.End();
    run_seconds += Seconds(Clock::now() - begin);
    // Each of our processes' own peak, as the browser process saw them
    // through its job object.
    browser_mib = std::max(browser_mib, Mib(run.browser_peak_bytes()));
    for (const host::ChildProcess& child : run.children()) {
      if (child.state == "end" && child.process_type == "renderer")
        renderer_mib = std::max(renderer_mib, Mib(child.peak_bytes));
    }
    ++runs;
  }
  state.counters["whole_run_s"] = run_seconds / runs;
  state.counters["start_to_message_s"] = start_seconds / runs;
  state.counters["browser_peak_MiB"] = browser_mib;
  state.counters["renderer_peak_MiB"] = renderer_mib;
}
BENCHMARK(BM_RendererLaunchToFirstMessage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1)
    g_build_dir = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
