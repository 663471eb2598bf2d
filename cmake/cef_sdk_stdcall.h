// Force-included into builds against CEF's SDK for 32-bit Windows. Built by
// GCC, CEF's headers give the callbacks of its C structures no calling
// convention; a 32-bit libcef.dll, built by MSVC, calls them as __stdcall.
#ifndef CMAKE_CEF_SDK_STDCALL_H_
#define CMAKE_CEF_SDK_STDCALL_H_

#include "include/internal/cef_export.h"

#undef CEF_CALLBACK
#define CEF_CALLBACK __stdcall

#endif  // CMAKE_CEF_SDK_STDCALL_H_
