// Real CEF, measured: the browser process of a windows-x64 build folder with
// its render.exe, under 64-bit Wine (the prefix of that folder).
//   build/linux/bench/real_cef_benchmark [BUILD_DIR] [--benchmark_...]
// BUILD_DIR defaults to build/windows-x64 of this source tree.
//
// BM_RendererLaunchToFirstMessage: one iteration is one whole run of the
// browser process: start, a browser on a page whose own script calls the
// bridge while it loads, exit. Its time is from CEF's launch report of the
// renderer to the arrival of the page's "JsCallback" message; the counters
// give the time from the browser process's start to that message, the whole
// run and the peak working set of the browser process and of its renderer,
// as the browser process reports them (its own, and each child's at its end,
// through its job object).
//
// BM_Relay/MIB: one iteration is one relay of MIB MiB of ASCII (128: as much
// as one relay may carry) from a page's
// QelCefWebFunction, end to end: from the run_script command to its answer,
// the "JsCallback" message whole before it. The counters split it, each the
// mean per relay, the page's and the host's clocks being the same wall
// clock under Wine:
//   page_call_s  the renderer's own call, as the page measures it
//   to_line_s    from the call's end to the first bytes of the message's
//                line at the host: Chromium's IPC under Wine, then the
//                browser process's list to JSON, redaction and line
//   line_s       from those first bytes to the line's end: the pipe
//   host_s       from the line's end to the message read: the host's
//                reading of the line
// The rest of the end-to-end time is the page's report of its outcome.
//
// BM_RelayBrowserCode/MIB and BM_RelayHostCode/MIB time, natively and
// without CEF, our own code in those stages for a relay of that size: the
// browser process's, from the message's argument list (here the stand-in's)
// to its line, with the secrets hidden; the host's, from the line to the
// message read. What to_line_s holds besides the first is Chromium's IPC
// and CEF's copy of the text out of its list.

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "benchmark/benchmark.h"
#include "host/secrets/secrets.h"
#include "host/sub_process.h"
#include "host/testing/browser_run.h"
#include "include/cef_values.h"
#include "render/bridge/relay_size.h"
#include "standin/channel/json_line.h"
#include "standin/channel/list_json.h"
#include "standin/channel/protocol.h"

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

// Milliseconds of the wall clock as a steady_clock time.
Clock::time_point FromWallMs(double wall_ms) {
  const auto wall_now = std::chrono::system_clock::now();
  const Clock::time_point steady_now = Clock::now();
  const std::chrono::duration<double, std::milli> since(
      wall_ms -
      std::chrono::duration<double, std::milli>(wall_now.time_since_epoch())
          .count());
  return steady_now + std::chrono::duration_cast<Clock::duration>(since);
}

void BM_Relay(benchmark::State& state) {
  // 128 MiB is one message's most: the text's room is what the bridge lets
  // through.
  const size_t bytes =
      std::min(static_cast<size_t>(state.range(0)) << 20,
               qel_cef::kMaxRelayTextBytes - strlen("QelCefWebFunction"));
  host::SubProcessOptions options;
  options.executable = g_build_dir + "/cef_runtime/cef_browser.exe";
  options.launcher = {RENDER_WINE64_RUN, g_build_dir + "/wine"};
  std::string failure;
  host::BrowserRun run(options, "real_cef_benchmark",
                       [&failure](const std::string& what) {
                         if (failure.empty())
                           failure = what;
                       });
  if (run.Start()) {
    run.CreateBrowser(1, "about:blank");
    run.Script("window.text = 'f'.repeat(" + std::to_string(bytes) + "); 0");
  }
  // The call, timed in the page: its length and the wall-clock time of its
  // end, in milliseconds.
  const std::string code =
      "var begin = performance.now(); QelCefWebFunction(text);"
      "var end = performance.now();"
      "(end - begin) + ' ' + (performance.timing.navigationStart + end)";
  double relays = 0, page_call = 0, to_line = 0, line = 0, host = 0;
  for (auto _ : state) {
    if (!failure.empty())
      break;
    const Clock::time_point sent = Clock::now();
    const Json::Value result = run.Script(code, 1, bytes);
    const Clock::time_point answered = Clock::now();
    const std::vector<host::ProcessMessage> messages =
        run.TakeProcessMessages();
    double call_ms = 0, end_wall_ms = 0;
    if (failure.empty() &&
        (messages.size() != 1 ||
         messages[0].args[1]["value"].asString().size() != bytes ||
         sscanf(result["value"].asCString(), "%lf %lf", &call_ms,
                &end_wall_ms) != 2)) {
      failure = "the relay did not arrive whole";
    }
    if (!failure.empty())
      break;
    state.SetIterationTime(Seconds(answered - sent));
    page_call += call_ms / 1000;
    to_line += Seconds(messages[0].line_began - FromWallMs(end_wall_ms));
    line += Seconds(messages[0].line_ended - messages[0].line_began);
    host += Seconds(messages[0].received - messages[0].line_ended);
    ++relays;
  }
  run.End();
  if (!failure.empty()) {
    state.SkipWithError(failure.c_str());
    return;
  }
  state.counters["page_call_s"] = page_call / relays;
  state.counters["to_line_s"] = to_line / relays;
  state.counters["line_s"] = line / relays;
  state.counters["host_s"] = host / relays;
}
BENCHMARK(BM_Relay)
    ->Arg(1)
    ->Arg(16)
    ->Arg(128)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The relay's text as a message's argument list holds it.
CefRefPtr<CefListValue> RelayArguments(size_t bytes) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetString(0, "QelCefWebFunction");
  list->SetString(1, std::string(bytes, 'f'));
  return list;
}

// The secrets a relay is cleared of.
constexpr char kDataFile[] = R"({"auth":"a-secret","token":"t-secret"})";

void BM_RelayBrowserCode(benchmark::State& state) {
  const CefRefPtr<CefListValue> list =
      RelayArguments(static_cast<size_t>(state.range(0)) << 20);
  host::Secrets secrets;
  secrets.AddFromDataFile(kDataFile);
  for (auto _ : state) {
    standin::MessageEvent event;
    event.browser = 1;
    event.target = "browser";
    event.name = "JsCallback";
    event.args = standin::ListToJson(list);
    event.delivered = true;
    benchmark::DoNotOptimize(standin::JsonLine(
        secrets.Redact(standin::EventToJson(std::move(event)))));
  }
}
BENCHMARK(BM_RelayBrowserCode)
    ->Arg(1)
    ->Arg(16)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);

void BM_RelayHostCode(benchmark::State& state) {
  standin::MessageEvent event;
  event.args = standin::ListToJson(
      RelayArguments(static_cast<size_t>(state.range(0)) << 20));
  std::string line = standin::JsonLine(standin::EventToJson(std::move(event)));
  line.pop_back();
  for (auto _ : state) {
    Json::Value value;
    std::string error;
    standin::MessageEvent read;
    if (!standin::ParseJsonLine(line, value, error) ||
        !standin::ReadEvent(std::move(value), read)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_RelayHostCode)
    ->Arg(1)
    ->Arg(16)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1)
    g_build_dir = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
