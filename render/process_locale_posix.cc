#include "render/process_locale.h"

#include <clocale>

void SetProcessLocale() {
  setlocale(LC_ALL, "zh_CN.UTF-8");
}
