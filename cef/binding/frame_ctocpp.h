/*
 * Gives a cef_frame_t of libcef the CefFrame interface, so that C++ code calls virtual methods
 * where libcef offers function pointers. The constructor hands the structure straight to the
 * CToCpp base, and the class adds no state of its own.
 */
#ifndef CEF_BINDING_FRAME_CTOCPP_H_
#define CEF_BINDING_FRAME_CTOCPP_H_

#include "cef/binding/c_to_cpp.h"
#include "cef/binding/capi/browser.h"
#include "include/cef_frame.h"

namespace cef_binding {

// A frame of a libcef browser.
class FrameCToCpp : public CToCpp<FrameCToCpp, CefFrame, cef_frame_t> {
 public:
  static constexpr char kFamily[] = "frame";
  explicit FrameCToCpp(cef_frame_t* structure) : CToCpp(structure) {}

  // CefFrame methods.
  void ExecuteJavaScript(const CefString& code,
                         const CefString& script_url,
                         int start_line) override;
  void LoadURL(const CefString& url) override;
  int64_t GetIdentifier() override;
  bool IsMain() override;
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  CefRefPtr<CefV8Context> GetV8Context() override;
};

}  // namespace cef_binding

#endif  // CEF_BINDING_FRAME_CTOCPP_H_
