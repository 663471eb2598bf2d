#include "render/process_locale.h"

#include <clocale>

void SetProcessLocale() {
  _wsetlocale(LC_ALL, L"chs");
}
