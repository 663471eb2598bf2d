/*
 * Declares the wrapper that presents a cef_v8context_t as a CefV8Context, built on the CToCpp
 * template.
 */
#ifndef CEF_BINDING_V8_CONTEXT_CTOCPP_H_
#define CEF_BINDING_V8_CONTEXT_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/v8.h"
#include "include/cef_v8.h"

namespace cef_binding {

// A script context of libcef's renderer.
class V8ContextCToCpp
    : public CToCpp<V8ContextCToCpp, CefV8Context, cef_v8context_t> {
 public:
  static constexpr char kFamily[] = "v8context";
  explicit V8ContextCToCpp(cef_v8context_t* structure) : CToCpp(structure) {}

  // CefV8Context methods.
  bool IsValid() override;
  // The caller gets a counted pointer to the C++ interface and does not handle the cef_browser_t
  // itself.
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefFrame> GetFrame() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_V8_CONTEXT_CTOCPP_H_
