#ifndef RENDER_TESTING_TEST_THREAD_H_
#define RENDER_TESTING_TEST_THREAD_H_

#include <functional>
#include <memory>

namespace qel_cef {

// Runs a function on a thread of its own; the destructor waits for it to
// return. The Windows builds' runtime has no std::thread.
class TestThread {
 public:
  explicit TestThread(std::function<void()> body);
  TestThread(const TestThread&) = delete;
  TestThread& operator=(const TestThread&) = delete;
  ~TestThread();

 private:
  struct Handle;
  std::function<void()> body_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace qel_cef

#endif  // RENDER_TESTING_TEST_THREAD_H_
