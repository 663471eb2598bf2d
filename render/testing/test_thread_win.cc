/*
 * Runs the function on a Win32 thread that reads body_ through a pointer, so the destructor must
 * wait before members go.
 */
#include "render/testing/test_thread.h"

#include <windows.h>

#include <cstdlib>
#include <utility>

namespace qel_cef {

struct TestThread::Handle {
  HANDLE thread;
};

namespace {

DWORD WINAPI Run(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 0;
}

}  // namespace

// body_ is declared before handle_, so it is ready when the thread starts.
TestThread::TestThread(std::function<void()> body)
    : body_(std::move(body)),
      handle_(new Handle{CreateThread(nullptr, 0, &Run, &body_, 0, nullptr)}) {
  if (!handle_->thread)
    std::abort();
}

TestThread::~TestThread() {
  WaitForSingleObject(handle_->thread, INFINITE);
  CloseHandle(handle_->thread);
}

}  // namespace qel_cef
