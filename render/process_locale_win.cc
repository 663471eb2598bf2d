/*
 * Selects the locale with the wide-character call, by its Windows abbreviation.
 */
#include "render/process_locale.h"

#include <clocale>

namespace qel_cef {

void SetProcessLocale() {
  _wsetlocale(LC_ALL, L"chs");
}

}  // namespace qel_cef
