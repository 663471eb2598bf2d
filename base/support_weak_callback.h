#ifndef BASE_SUPPORT_WEAK_CALLBACK_H_
#define BASE_SUPPORT_WEAK_CALLBACK_H_

#include <memory>

namespace vorel {

// Base of objects whose callbacks may be bound weakly: holds the flag that
// such callbacks would check before running.
class SupportWeakCallback {
 public:
  SupportWeakCallback();
  SupportWeakCallback(const SupportWeakCallback&) = delete;
  SupportWeakCallback& operator=(const SupportWeakCallback&) = delete;
  virtual ~SupportWeakCallback();

 private:
  struct WeakFlag {};

  std::shared_ptr<WeakFlag> weak_flag_;
};

}  // namespace vorel

#endif  // BASE_SUPPORT_WEAK_CALLBACK_H_
