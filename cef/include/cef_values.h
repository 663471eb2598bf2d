#ifndef CEF_INCLUDE_CEF_VALUES_H_
#define CEF_INCLUDE_CEF_VALUES_H_

#include <cstddef>

#include "include/cef_base.h"

// A list of null, bool, int, double and string entries. Setting an entry past
// the end grows the list with null entries; a getter that finds another type
// (or no entry) returns the type's empty value. GetDouble also reads an int.
class CefListValue : public virtual CefBase {
 public:
  static CefRefPtr<CefListValue> Create();

  virtual bool IsValid() = 0;
  virtual size_t GetSize() = 0;
  // Truncates, or grows with null entries.
  virtual bool SetSize(size_t size) = 0;
  // VTYPE_INVALID for an index outside the list.
  virtual CefValueType GetType(int index) = 0;

  virtual bool GetBool(int index) = 0;
  virtual int GetInt(int index) = 0;
  virtual double GetDouble(int index) = 0;
  virtual CefString GetString(int index) = 0;

  // Each returns false, changing nothing, for a negative index.
  virtual bool SetNull(int index) = 0;
  virtual bool SetBool(int index, bool value) = 0;
  virtual bool SetInt(int index, int value) = 0;
  virtual bool SetDouble(int index, double value) = 0;
  virtual bool SetString(int index, const CefString& value) = 0;
};

#endif  // CEF_INCLUDE_CEF_VALUES_H_
