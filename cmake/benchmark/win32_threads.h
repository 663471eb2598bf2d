// Forced into every source of Google Benchmark when it is built for the
// win32 thread model, whose libstdc++ lacks std::mutex and
// std::condition_variable: minimal versions over Win32 (Vista's condition
// variables; the benchmark programs run under Wine, not on Windows XP). Its
// std::thread exists but cannot start threads, so benchmarks run on one.
#ifndef RENDER_CMAKE_BENCHMARK_WIN32_THREADS_H_
#define RENDER_CMAKE_BENCHMARK_WIN32_THREADS_H_

#ifdef __cplusplus

#include <windows.h>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace std {

class mutex {
 public:
  mutex() { InitializeCriticalSection(&section_); }
  mutex(const mutex&) = delete;
  mutex& operator=(const mutex&) = delete;
  ~mutex() { DeleteCriticalSection(&section_); }
  void lock() { EnterCriticalSection(&section_); }
  void unlock() { LeaveCriticalSection(&section_); }
  bool try_lock() { return TryEnterCriticalSection(&section_) != 0; }
  CRITICAL_SECTION* native_handle() { return &section_; }

 private:
  CRITICAL_SECTION section_;
};

class condition_variable {
 public:
  condition_variable() { InitializeConditionVariable(&variable_); }
  condition_variable(const condition_variable&) = delete;
  condition_variable& operator=(const condition_variable&) = delete;
  void wait(unique_lock<mutex>& lock) {
    SleepConditionVariableCS(&variable_, lock.mutex()->native_handle(),
                             INFINITE);
  }
  template <typename Predicate>
  void wait(unique_lock<mutex>& lock, Predicate ready) {
    while (!ready())
      wait(lock);
  }
  void notify_one() { WakeConditionVariable(&variable_); }
  void notify_all() { WakeAllConditionVariable(&variable_); }

 private:
  CONDITION_VARIABLE variable_;
};

}  // namespace std

// Stands for the start of a benchmark's extra threads, which the build's
// sources are patched to call: only one-thread benchmarks can run.
template <typename... Args>
std::thread RenderStartNoThread(Args&&...) {
  std::abort();
}

#endif  // __cplusplus

#endif  // RENDER_CMAKE_BENCHMARK_WIN32_THREADS_H_
