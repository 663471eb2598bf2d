/*
 * Runs the stored function on a Win32 thread, started in the constructor and joined in the
 * destructor.
 */
#include "tests/tools/test_thread.h"

#include <windows.h>

#include <cstdlib>
#include <utility>

namespace test_tools {

struct TestThread::Handle {
  HANDLE thread;
};

namespace {

DWORD WINAPI Run(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 0;
}

}  // namespace

// body_ is declared before handle_, so it is filled before the thread reads it.
TestThread::TestThread(std::function<void()> body)
    : body_(std::move(body)),
      handle_(new Handle{CreateThread(nullptr, 0, &Run, &body_, 0, nullptr)}) {
  if (!handle_->thread)
    std::abort();
}

TestThread::~TestThread() {
  // Run uses body_ in place, so it must finish before members go.
  WaitForSingleObject(handle_->thread, INFINITE);
  CloseHandle(handle_->thread);
}

}  // namespace test_tools
