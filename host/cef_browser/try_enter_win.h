#ifndef HOST_CEF_BROWSER_TRY_ENTER_WIN_H_
#define HOST_CEF_BROWSER_TRY_ENTER_WIN_H_

#include <windows.h>

namespace host {

// Enters LOCK if it comes free within WAIT_MS; false when it does not (its
// holder may be a thread that will never run again).
inline bool TryEnterWithin(CRITICAL_SECTION* lock, DWORD wait_ms) {
  const DWORD began = GetTickCount();
  while (!TryEnterCriticalSection(lock)) {
    if (GetTickCount() - began >= wait_ms)
      return false;
    Sleep(1);
  }
  return true;
}

}  // namespace host

#endif  // HOST_CEF_BROWSER_TRY_ENTER_WIN_H_
