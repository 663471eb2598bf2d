/*
 * Pairs a name with an argument list that is created empty along with the message. GetArgumentList
 * returns that same list on each call, so callers fill it in place; the const member fixes which
 * list it is, not its entries.
 */
#include "include/cef_process_message.h"

namespace {

// CefProcessMessage: a name and its own argument list.
class ProcessMessage : public CefProcessMessage {
 public:
  explicit ProcessMessage(const CefString& name)
      : name_(name), arguments_(CefListValue::Create()) {}
  ProcessMessage(const ProcessMessage&) = delete;
  ProcessMessage& operator=(const ProcessMessage&) = delete;

  // CefProcessMessage methods.
  bool IsValid() override { return true; }
  CefString GetName() override { return name_; }
  CefRefPtr<CefListValue> GetArgumentList() override { return arguments_; }

 private:
  const CefString name_;
  const CefRefPtr<CefListValue> arguments_;

  IMPLEMENT_REFCOUNTING(ProcessMessage);
};

}  // namespace

CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  return new ProcessMessage(name);
}
