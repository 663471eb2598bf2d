/*
 * Asks setlocale for the UTF-8 Chinese locale by its POSIX name.
 */
#include "render/process_locale.h"

#include <clocale>

namespace qel_cef {

void SetProcessLocale() {
  setlocale(LC_ALL, "zh_CN.UTF-8");
}

}  // namespace qel_cef
