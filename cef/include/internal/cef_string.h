#ifndef CEF_INCLUDE_INTERNAL_CEF_STRING_H_
#define CEF_INCLUDE_INTERNAL_CEF_STRING_H_

#include <cstddef>
#include <string>

// CEF's string: UTF-16 code units. Conversion from and to UTF-8 is CEF's,
// lenient: every ill-formed UTF-8 sequence becomes U+FFFD, and so does every
// unpaired surrogate on the way back; it never fails. Each runtime defines
// it: the libcef binding calls libcef's own conversions, the stand-in
// base's lenient policy.
class CefString {
 public:
  CefString() = default;
  CefString(const std::string& utf8);
  CefString(const char* utf8);  // Null gives the empty string.
  CefString(std::u16string utf16);
  CefString(const char16_t* utf16);  // Null gives the empty string.

  std::string ToString() const;
  std::u16string ToString16() const { return text_; }

  // Compares the UTF-16 units: 0 when equal, negative or positive otherwise.
  int compare(const CefString& other) const {
    return text_.compare(other.text_);
  }

  bool empty() const { return text_.empty(); }
  size_t length() const { return text_.length(); }
  const char16_t* c_str() const { return text_.c_str(); }

  friend bool operator==(const CefString& a, const CefString& b) {
    return a.text_ == b.text_;
  }
  friend bool operator!=(const CefString& a, const CefString& b) {
    return a.text_ != b.text_;
  }
  friend bool operator<(const CefString& a, const CefString& b) {
    return a.text_ < b.text_;
  }

 private:
  std::u16string text_;
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_STRING_H_
