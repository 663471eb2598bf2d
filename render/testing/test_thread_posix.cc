/*
 * Runs the function on a std::thread and joins it in the destructor, which blocks until the
 * function returns.
 */
#include "render/testing/test_thread.h"

#include <thread>
#include <utility>

namespace qel_cef {

struct TestThread::Handle {
  std::thread thread;
};

TestThread::TestThread(std::function<void()> body)
    : body_(std::move(body)), handle_(new Handle{std::thread(body_)}) {}

TestThread::~TestThread() {
  handle_->thread.join();
}

}  // namespace qel_cef
