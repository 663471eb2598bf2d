#ifndef CEF_INCLUDE_CEF_V8_H_
#define CEF_INCLUDE_CEF_V8_H_

#include <cstdint>
#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

class CefV8Value;

// A script context: the global environment of one frame.
class CefV8Context : public virtual CefBase {
 public:
  // The context that script is running in, or null.
  static CefRefPtr<CefV8Context> GetCurrentContext();
  // The context at the bottom of the stack: that of the script which began
  // the running call, or null.
  static CefRefPtr<CefV8Context> GetEnteredContext();
  static bool InContext();

  // False once the context has been released.
  virtual bool IsValid() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual CefRefPtr<CefFrame> GetFrame() = 0;
};

typedef std::vector<CefRefPtr<CefV8Value>> CefV8ValueList;

// The native side of the `native function` declarations of an extension.
class CefV8Handler : public virtual CefBase {
 public:
  // Called for a native function NAME with its receiver and arguments.
  // Returns true when handled: then a non-empty |exception| is thrown as an
  // Error, else |retval| (when set) is the call's result.
  virtual bool Execute(const CefString& name,
                       CefRefPtr<CefV8Value> object,
                       const CefV8ValueList& arguments,
                       CefRefPtr<CefV8Value>& retval,
                       CefString& exception) = 0;
};

// An exception that script threw.
class CefV8Exception : public virtual CefBase {
 public:
  virtual CefString GetMessage() = 0;
};

// The call stack of script at some point.
class CefV8StackTrace : public virtual CefBase {
 public:
  virtual int GetFrameCount() = 0;
};

// A script value. Numbers follow V8: an int value is also IsDouble, and
// arrays and functions are also IsObject.
class CefV8Value : public virtual CefBase {
 public:
  static CefRefPtr<CefV8Value> CreateUndefined();
  static CefRefPtr<CefV8Value> CreateNull();
  static CefRefPtr<CefV8Value> CreateBool(bool value);
  static CefRefPtr<CefV8Value> CreateInt(int32_t value);
  static CefRefPtr<CefV8Value> CreateDouble(double value);
  static CefRefPtr<CefV8Value> CreateString(const CefString& value);

  virtual bool IsValid() = 0;
  virtual bool IsUndefined() = 0;
  virtual bool IsNull() = 0;
  virtual bool IsBool() = 0;
  virtual bool IsInt() = 0;
  virtual bool IsDouble() = 0;
  virtual bool IsString() = 0;
  virtual bool IsObject() = 0;
  virtual bool IsArray() = 0;
  virtual bool IsFunction() = 0;

  // Each returns the type's empty value for a value of another type.
  virtual bool GetBoolValue() = 0;
  virtual int32_t GetIntValue() = 0;
  virtual double GetDoubleValue() = 0;
  virtual CefString GetStringValue() = 0;
};

// Registers an extension: script that every new context runs first, whose
// `native function` declarations call |handler|. Refuses an empty name or
// code, a name already registered, and code beyond Latin-1 (script engines
// take extension source as one-byte text).
bool CefRegisterExtension(const CefString& extension_name,
                          const CefString& javascript_code,
                          CefRefPtr<CefV8Handler> handler);

#endif  // CEF_INCLUDE_CEF_V8_H_
