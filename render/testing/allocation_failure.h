#ifndef RENDER_TESTING_ALLOCATION_FAILURE_H_
#define RENDER_TESTING_ALLOCATION_FAILURE_H_

namespace qel_cef {

// While it lives, the |n|th allocation through operator new (counted from 1)
// throws std::bad_alloc; the others succeed. A test program that links this
// replaces the global operator new and delete; it must be single-threaded.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(int n);
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
  ~ScopedAllocationFailure();

  // Whether the allocation failed: false when fewer than |n| were made.
  bool failed() const;
};

// Runs |action| with its first allocation failing, then its second, and so
// on until a run makes fewer allocations than the one that fails. Returns
// how many allocations could fail.
template <typename Action>
int FailEachAllocation(Action action) {
  for (int n = 1;; ++n) {
    ScopedAllocationFailure failure(n);
    action();
    if (!failure.failed())
      return n - 1;
  }
}

}  // namespace qel_cef

#endif  // RENDER_TESTING_ALLOCATION_FAILURE_H_
