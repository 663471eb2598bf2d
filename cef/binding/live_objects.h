// The wrappers of the binding alive now, counted per family in both
// directions, so that what is left when libcef has shut down is seen: a
// leak of ours is then told apart from a crash inside the library.
#ifndef CEF_BINDING_LIVE_OBJECTS_H_
#define CEF_BINDING_LIVE_OBJECTS_H_

#include <atomic>
#include <cstddef>
#include <cstdio>

namespace cef_binding {

// One family's count of live wrappers. Each lives in static storage,
// constant-initialized, and lists itself at its first Add; it is read and
// changed atomically, so any thread may count or read it.
class LiveCount {
 public:
  enum class Owner {
    kOurs,     // our objects as libcef holds them (CppToC)
    kLibcefs,  // libcef's objects as we hold them (CToCpp)
  };

  constexpr LiveCount(const char* family, Owner owner)
      : family_(family), owner_(owner) {}
  LiveCount(const LiveCount&) = delete;
  LiveCount& operator=(const LiveCount&) = delete;

  void Add();
  void Remove() { count_.fetch_sub(1, std::memory_order_acq_rel); }

  // The first family listed, and the one listed before this one.
  static const LiveCount* First();
  const LiveCount* next() const { return next_; }

  const char* family() const { return family_; }
  Owner owner() const { return owner_; }
  int count() const { return count_.load(std::memory_order_acquire); }

 private:
  const char* const family_;
  const Owner owner_;
  std::atomic<int> count_{0};
  std::atomic<bool> listed_{false};
  LiveCount* next_ = nullptr;
};

// Writes "none", or each family with live wrappers as "client (ours) 1,
// browser (libcef's) 2", into |out| (cut to |size|, always terminated) and
// returns its length. It neither allocates nor takes a lock: a watchdog or a
// crash handler may call it while another thread is stuck anywhere.
size_t DescribeLiveObjects(char* out, size_t size);

// True when no wrapper is alive; otherwise writes to |out| which families
// have live wrappers, saying |when| ("after CefShutdown").
bool NoLiveObjects(std::FILE* out, const char* program, const char* when);

// Whether a sub-process checks, when cef_execute_process returns, that no
// wrapper is alive (debug builds and RENDER_CHECK_LIVE_OBJECTS).
#if defined(CEF_BINDING_CHECK_LIVE_OBJECTS)
inline constexpr bool kChecksLiveObjects = true;
#else
inline constexpr bool kChecksLiveObjects = false;
#endif

// The exit code of a process that finds wrappers alive when libcef has
// ended.
inline constexpr int kLiveObjectsExitCode = 71;

}  // namespace cef_binding

#endif  // CEF_BINDING_LIVE_OBJECTS_H_
