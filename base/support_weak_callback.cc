/*
 * Leaves weak_flag_ null on construction and drops its reference on destruction.
 */
#include "base/support_weak_callback.h"

namespace vorel {

SupportWeakCallback::SupportWeakCallback() = default;

SupportWeakCallback::~SupportWeakCallback() = default;

}  // namespace vorel
