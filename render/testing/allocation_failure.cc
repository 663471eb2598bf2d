#include "render/testing/allocation_failure.h"

#include <cstdlib>
#include <new>

namespace qel_cef {

namespace {

// 0: no failure armed; otherwise the allocations left until the one that
// fails.
int g_countdown = 0;
bool g_failed = false;

bool ShouldFail() {
  if (g_countdown == 0 || --g_countdown > 0)
    return false;
  g_failed = true;
  return true;
}

void* Allocate(std::size_t size) {
  if (ShouldFail())
    throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size))
    return memory;
  throw std::bad_alloc();
}

}  // namespace

ScopedAllocationFailure::ScopedAllocationFailure(int n) {
  g_failed = false;
  g_countdown = n;
}

ScopedAllocationFailure::~ScopedAllocationFailure() {
  g_countdown = 0;
}

bool ScopedAllocationFailure::failed() const {
  return g_failed;
}

}  // namespace qel_cef

// The replaced operators; delete matches the malloc of new, also under
// AddressSanitizer.
void* operator new(std::size_t size) {
  return qel_cef::Allocate(size);
}

void* operator new[](std::size_t size) {
  return qel_cef::Allocate(size);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
