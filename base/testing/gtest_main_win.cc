// The main of the Windows test programs.
//
// GoogleTest keeps thread-local values with a watcher thread that it starts
// the first time a thread uses one (a SCOPED_TRACE, a failure, a mock's
// expectation). A case that ends right after would exit while that thread
// is still starting, and Wine's i386 ntdll dies of SIGSEGV when a thread is
// stopped that early, ending the whole process with exit 139. The watcher of
// the main thread is started here instead, and the cases run once it has.

#include <windows.h>

#include <atomic>

#include <gtest/gtest.h>

namespace {

std::atomic<int> g_started_threads{0};

// Runs in every new thread once Wine and Windows have set it up, before its
// start function.
void NTAPI CountStartedThread(void* /* module */,
                              DWORD reason,
                              void* /* reserved */) {
  if (reason == DLL_THREAD_ATTACH)
    ++g_started_threads;
}

// The runtime calls every callback in this section.
__attribute__((section(".CRT$XLF"), used))
PIMAGE_TLS_CALLBACK count_started_thread = CountStartedThread;

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int started = g_started_threads;
  { SCOPED_TRACE("starts GoogleTest's watcher of this thread"); }
  while (g_started_threads == started)
    Sleep(0);
  return RUN_ALL_TESTS();
}
