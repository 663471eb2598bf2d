// C declarations of libcef 3.2454: the calling convention, the reference-
// counted root of every structure, the UTF-16 and UTF-8 string types and the
// string functions the binding calls.
#ifndef CEF_BINDING_CAPI_BASE_H_
#define CEF_BINDING_CAPI_BASE_H_

#include <stddef.h>
#include <stdint.h>

// The library's structure callbacks: __stdcall in 32-bit Windows builds
// (made with MSVC), the platform's one convention elsewhere. Exported
// functions are plain C (cdecl, undecorated names) everywhere.
#if defined(_WIN32) && !defined(_WIN64)
#define CEF_CALLBACK __stdcall
#else
#define CEF_CALLBACK
#endif

#ifdef __cplusplus
extern "C" {
#endif

// First member of every reference-counted structure. |size| is the size of
// the whole structure that embeds it.
typedef struct _cef_base_t {
  size_t size;
  void(CEF_CALLBACK* add_ref)(struct _cef_base_t* self);
  // True (1) when this call dropped the last reference.
  int(CEF_CALLBACK* release)(struct _cef_base_t* self);
  int(CEF_CALLBACK* has_one_ref)(struct _cef_base_t* self);
} cef_base_t;

// UTF-16 text; |dtor| (plain C, not CEF_CALLBACK) frees |str| when set, and
// is null when the text is borrowed.
typedef struct _cef_string_utf16_t {
  char16_t* str;
  size_t length;
  void (*dtor)(char16_t* str);
} cef_string_utf16_t;

typedef struct _cef_string_utf8_t {
  char* str;
  size_t length;
  void (*dtor)(char* str);
} cef_string_utf8_t;

// The library is built with UTF-16 strings.
typedef cef_string_utf16_t cef_string_t;
// A string the library allocated for its caller, who frees it with
// cef_string_userfree_utf16_free.
typedef cef_string_utf16_t* cef_string_userfree_t;

// Lists and maps of strings are handles the library owns.
typedef void* cef_string_list_t;
typedef void* cef_string_map_t;
typedef void* cef_string_multimap_t;

// Sets |output| (freeing what it held) to |src|: a copy when |copy| is true,
// else borrowed.
int cef_string_utf16_set(const char16_t* src,
                         size_t src_len,
                         cef_string_utf16_t* output,
                         int copy);
// Frees what |str| holds and empties it.
void cef_string_utf16_clear(cef_string_utf16_t* str);
void cef_string_utf8_clear(cef_string_utf8_t* str);
// Sets |output| (freeing what it held) to a copy of |src| converted, every
// ill-formed sequence or unpaired surrogate as U+FFFD; the copy is freed with
// the clear function of its type. True when |src| was well-formed.
int cef_string_utf8_to_utf16(const char* src,
                             size_t src_len,
                             cef_string_utf16_t* output);
int cef_string_utf16_to_utf8(const char16_t* src,
                             size_t src_len,
                             cef_string_utf8_t* output);
// Clears the string and frees the structure itself.
void cef_string_userfree_utf16_free(cef_string_userfree_t str);

#ifdef __cplusplus
}
#endif

#endif  // CEF_BINDING_CAPI_BASE_H_
