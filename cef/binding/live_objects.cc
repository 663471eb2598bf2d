/*
 * Counts the live wrappers of each family and reports the families whose count is not zero. A
 * family links itself into a global list at its first Add and stays there, so a reader can walk
 * the list without a lock while other threads count. DescribeLiveObjects formats the list into the
 * caller's buffer, and NoLiveObjects prints that text when it finds a count other than zero.
 */
#include "cef/binding/live_objects.h"

namespace cef_binding {

namespace {

// The families that have counted, newest first; never shrinks.
std::atomic<LiveCount*> first_listed{nullptr};

// Appends |text| to |out| while room is left.
class Writer {
 public:
  Writer(char* out, size_t size) : out_(out), size_(size) {}

  void Text(const char* text) {
    while (*text) {
      Char(*text++);
    }
  }
  void Number(int value) {
    // Enough for a 32-bit int: 2147483648 has ten digits, and the sign is written apart.
    char digits[12];
    int count = 0;
    // The last digit first; a negative count (a release too many) keeps its
    // sign.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value)
                                   : static_cast<unsigned>(value);
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    if (value < 0) {
      Char('-');
    }
    while (count) {
      Char(digits[--count]);
    }
  }
  size_t Finish() {
    if (size_) {
      out_[length_] = '\0';
    }
    return length_;
  }

 private:
  void Char(char c) {
    // Keeps one byte for the terminator: with a size of 4, three characters are stored and the
    // rest is dropped. A subtraction, size_ - 1, would wrap for a size of 0.
    if (length_ + 1 < size_) {
      out_[length_++] = c;
    }
  }

  char* const out_;
  const size_t size_;
  size_t length_ = 0;
};

}  // namespace

void LiveCount::Add() {
  count_.fetch_add(1, std::memory_order_acq_rel);
  // Only the first exchange returns false, so a family is linked once even when threads race here.
  if (listed_.exchange(true, std::memory_order_acq_rel)) {
    return;
  }
  LiveCount* first = first_listed.load(std::memory_order_acquire);
  do {
    // Set before the family becomes reachable, and set again on each try, since a failed exchange
    // loads the new head into first.
    next_ = first;
  } while (!first_listed.compare_exchange_weak(
      first, this, std::memory_order_acq_rel, std::memory_order_acquire));
}

// static
const LiveCount* LiveCount::First() {
  return first_listed.load(std::memory_order_acquire);
}

size_t DescribeLiveObjects(char* out, size_t size) {
  Writer writer(out, size);
  bool any = false;
  for (const LiveCount* family = LiveCount::First(); family;
       family = family->next()) {
    const int count = family->count();
    if (count == 0) {
      continue;
    }
    if (any) {
      writer.Text(", ");
    }
    any = true;
    writer.Text(family->family());
    writer.Text(family->owner() == LiveCount::Owner::kOurs ? " (ours) "
                                                           : " (libcef's) ");
    writer.Number(count);
  }
  if (!any) {
    writer.Text("none");
  }
  return writer.Finish();
}

bool NoLiveObjects(std::FILE* out, const char* program, const char* when) {
  char live[512];
  DescribeLiveObjects(live, sizeof(live));
  for (const LiveCount* family = LiveCount::First(); family;
       family = family->next()) {
    if (family->count() != 0) {
      std::fprintf(out, "%s: live objects of the binding %s: %s\n", program,
                   when, live);
      std::fflush(out);
      return false;
    }
  }
  return true;
}

}  // namespace cef_binding
