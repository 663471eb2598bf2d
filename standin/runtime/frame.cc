/*
 * Hands out the raw back pointers as counted references, null while unset.
 */
#include "standin/runtime/frame.h"

#include "include/cef_browser.h"
#include "include/cef_v8.h"

namespace standin {

CefRefPtr<CefBrowser> Frame::GetBrowser() {
  return browser_;
}

CefRefPtr<CefV8Context> Frame::GetV8Context() {
  return context_;
}

}  // namespace standin
