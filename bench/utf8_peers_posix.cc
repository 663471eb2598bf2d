/*
 * Wraps ICU, iconv, V8 and the standard library's converter as pairs of plain functions and lists
 * them in one table. Each function takes a whole string and returns a new one, which is empty when
 * its library reports failure. The iconv descriptors, the V8 isolate and the codecvt converters
 * are function-local statics made on first use and then reused, so later calls do not pay for the
 * setup. They are shared without a lock, so the functions must be called from one thread.
 */
#include "bench/utf8_peers.h"

#include <iconv.h>
#include <libplatform/libplatform.h>
#include <unicode/ustring.h>
#include <v8.h>

#include <codecvt>
#include <locale>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// ICU: the result sized for the longest output, then cut to what was written.
std::u16string IcuDecode(const std::string& text) {
  // One unit per byte is always enough: one to three bytes give one unit, and four bytes give two.
  std::u16string result(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strFromUTF8(result.data(), static_cast<int32_t>(result.size()), &length,
                text.data(), static_cast<int32_t>(text.size()), &error);
  // A result that fills the buffer exactly leaves no room for a terminator; ICU reports that as a
  // warning, which U_FAILURE does not count.
  if (U_FAILURE(error))
    return std::u16string();
  result.resize(static_cast<size_t>(length));
  return result;
}

std::string IcuEncode(const std::u16string& text) {
  // A unit needs at most three bytes; a surrogate pair needs four for its two units, less than the
  // six set aside.
  std::string result(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode error = U_ZERO_ERROR;
  u_strToUTF8(result.data(), static_cast<int32_t>(result.size()), &length,
              text.data(), static_cast<int32_t>(text.size()), &error);
  if (U_FAILURE(error))
    return std::string();
  result.resize(static_cast<size_t>(length));
  return result;
}

// glibc iconv through a descriptor opened once, reset for each call.
template <typename Result, typename Input>
Result IconvConvert(iconv_t descriptor, const Input& text, size_t max_units) {
  // With null buffers iconv only returns to its initial state, so a call that failed halfway
  // leaves nothing behind for this one.
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  Result result(max_units, 0);
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  size_t in_left = text.size() * sizeof(typename Input::value_type);
  char* out = reinterpret_cast<char*>(result.data());
  const size_t out_size = max_units * sizeof(typename Result::value_type);
  size_t out_left = out_size;
  // iconv lowers out_left as it writes. Decoding "abc" starts with 6 bytes of room and ends with
  // 0, so 6 / 2 = 3 units are kept.
  if (iconv(descriptor, &in, &in_left, &out, &out_left) ==
      static_cast<size_t>(-1))
    return Result();
  result.resize((out_size - out_left) / sizeof(typename Result::value_type));
  return result;
}

std::u16string IconvDecode(const std::string& text) {
  // Naming the byte order keeps iconv from writing a byte order mark in front of the text.
  static const iconv_t descriptor = iconv_open("UTF-16LE", "UTF-8");
  return IconvConvert<std::u16string>(descriptor, text, text.size());
}

std::string IconvEncode(const std::u16string& text) {
  static const iconv_t descriptor = iconv_open("UTF-8", "UTF-16LE");
  return IconvConvert<std::string>(descriptor, text, text.size() * 3);
}

// V8: a string made from the input, then written out. V8 replaces bad input
// with U+FFFD instead of failing.
v8::Isolate* Isolate() {
  static v8::Isolate* const isolate = [] {
    static std::unique_ptr<v8::Platform> platform =
        v8::platform::NewDefaultPlatform();
    // V8 needs its platform before Initialize, and Initialize before the first isolate. It keeps
    // only the raw pointer, hence the static owner.
    v8::V8::InitializePlatform(platform.get());
    v8::V8::Initialize();
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator =
        v8::ArrayBuffer::Allocator::NewDefaultAllocator();
    v8::Isolate* created = v8::Isolate::New(params);
    // The isolate stays entered on this thread, so the conversions need only open a handle scope.
    created->Enter();
    return created;
  }();
  return isolate;
}

std::u16string V8Decode(const std::string& text) {
  v8::Isolate* isolate = Isolate();
  v8::HandleScope scope(isolate);
  v8::Local<v8::String> string;
  // The length is passed, so an embedded NUL does not end the text. The conversion yields no
  // string when the text is too long for V8.
  if (!v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal,
                               static_cast<int>(text.size()))
           .ToLocal(&string)) {
    return std::u16string();
  }
  std::u16string result(static_cast<size_t>(string->Length()), u'\0');
  // The buffer holds exactly Length() units, so a terminator has no place in it.
  string->Write(isolate, reinterpret_cast<uint16_t*>(result.data()), 0,
                string->Length(), v8::String::NO_NULL_TERMINATION);
  return result;
}

std::string V8Encode(const std::u16string& text) {
  v8::Isolate* isolate = Isolate();
  v8::HandleScope scope(isolate);
  v8::Local<v8::String> string;
  if (!v8::String::NewFromTwoByte(
           isolate, reinterpret_cast<const uint16_t*>(text.data()),
           v8::NewStringType::kNormal, static_cast<int>(text.size()))
           .ToLocal(&string)) {
    return std::string();
  }
  std::string result(static_cast<size_t>(string->Utf8Length(isolate)), '\0');
  string->WriteUtf8(isolate, result.data(), static_cast<int>(result.size()),
                    nullptr, v8::String::NO_NULL_TERMINATION);
  return result;
}

// The standard library's deprecated converter; it throws on bad input.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using Codecvt =
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>;

std::u16string CodecvtDecode(const std::string& text) {
  // Built without a fallback string; with one, from_bytes would return that string instead of
  // throwing.
  static Codecvt converter;
  try {
    return converter.from_bytes(text);
  } catch (const std::range_error&) {
    return std::u16string();
  }
}

std::string CodecvtEncode(const std::u16string& text) {
  static Codecvt converter;
  try {
    return converter.to_bytes(text);
  } catch (const std::range_error&) {
    return std::string();
  }
}
#pragma GCC diagnostic pop

}  // namespace

const std::vector<Converter>& Peers() {
  // Static because the registered benchmarks keep references to these elements until they run.
  static const std::vector<Converter> peers = {
      {"icu", IcuDecode, IcuEncode},
      {"iconv", IconvDecode, IconvEncode},
      {"v8", V8Decode, V8Encode},
      {"codecvt", CodecvtDecode, CodecvtEncode},
  };
  return peers;
}

}  // namespace bench
