/*
 * Keeps a reference-counted object alive by pairing one AddRef with one Release for each non-null
 * pointer held. Copies take a further reference, while moves hand over the existing one and leave
 * the source null. Assignment builds a temporary and swaps it in, so the old object is released
 * last, when the temporary dies. Comparisons look at addresses, not at the objects.
 */
#ifndef CEF_INCLUDE_INTERNAL_CEF_PTR_H_
#define CEF_INCLUDE_INTERNAL_CEF_PTR_H_

#include <cstddef>
#include <utility>

// A smart pointer that holds one reference to a reference-counted object
// (anything with AddRef and Release).
template <class T>
class CefRefPtr {
 public:
  CefRefPtr() = default;
  CefRefPtr(std::nullptr_t) {}
  // Adds a reference of its own instead of taking over one the caller holds. Being implicit, it
  // lets a function that returns a CefRefPtr return a plain `new` expression.
  CefRefPtr(T* p) : ptr_(p) {
    if (ptr_)
      ptr_->AddRef();
  }
  CefRefPtr(const CefRefPtr& other) : CefRefPtr(other.ptr_) {}
  template <class U>
  CefRefPtr(const CefRefPtr<U>& other) : CefRefPtr(other.get()) {}
  // The count stays as it is. The source must be nulled, or its destructor would release the
  // reference that now belongs here.
  CefRefPtr(CefRefPtr&& other) noexcept : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  template <class U>
  CefRefPtr(CefRefPtr<U>&& other) noexcept : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  ~CefRefPtr() {
    if (ptr_)
      ptr_->Release();
  }

  CefRefPtr& operator=(T* p) {
    CefRefPtr(p).swap(*this);
    return *this;
  }
  CefRefPtr& operator=(std::nullptr_t) {
    CefRefPtr().swap(*this);
    return *this;
  }
  // Safe for itself: the new reference is taken before the old one goes.
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
  CefRefPtr& operator=(const CefRefPtr& other) { return *this = other.ptr_; }
  template <class U>
  CefRefPtr& operator=(const CefRefPtr<U>& other) {
    return *this = other.get();
  }
  CefRefPtr& operator=(CefRefPtr&& other) noexcept {
    // Moving a pointer onto itself works: the temporary takes the object, this one becomes null,
    // and the swap puts the object back.
    CefRefPtr(std::move(other)).swap(*this);
    return *this;
  }
  template <class U>
  CefRefPtr& operator=(CefRefPtr<U>&& other) noexcept {
    CefRefPtr(std::move(other)).swap(*this);
    return *this;
  }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  void swap(CefRefPtr& other) noexcept { std::swap(ptr_, other.ptr_); }

 private:
  // CefRefPtr<U> is a different class, so the converting move needs this to clear the other's
  // ptr_.
  template <class U>
  friend class CefRefPtr;

  T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const CefRefPtr<T>& a, const CefRefPtr<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const CefRefPtr<T>& a, const CefRefPtr<U>& b) {
  return a.get() != b.get();
}
template <class T, class U>
bool operator==(const CefRefPtr<T>& a, const U* b) {
  return a.get() == b;
}
template <class T, class U>
bool operator!=(const CefRefPtr<T>& a, const U* b) {
  return a.get() != b;
}
template <class T, class U>
bool operator==(const U* a, const CefRefPtr<T>& b) {
  return a == b.get();
}
template <class T, class U>
bool operator!=(const U* a, const CefRefPtr<T>& b) {
  return a != b.get();
}
template <class T>
bool operator==(const CefRefPtr<T>& a, std::nullptr_t) {
  return !a;
}
template <class T>
bool operator!=(const CefRefPtr<T>& a, std::nullptr_t) {
  return static_cast<bool>(a);
}
template <class T>
bool operator==(std::nullptr_t, const CefRefPtr<T>& b) {
  return !b;
}
template <class T>
bool operator!=(std::nullptr_t, const CefRefPtr<T>& b) {
  return static_cast<bool>(b);
}
template <class T, class U>
bool operator<(const CefRefPtr<T>& a, const CefRefPtr<U>& b) {
  return a.get() < b.get();
}

#endif  // CEF_INCLUDE_INTERNAL_CEF_PTR_H_
