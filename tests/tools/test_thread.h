#ifndef TESTS_TOOLS_TEST_THREAD_H_
#define TESTS_TOOLS_TEST_THREAD_H_

#include <functional>
#include <memory>

namespace test_tools {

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

}  // namespace test_tools

#endif  // TESTS_TOOLS_TEST_THREAD_H_
