#ifndef RENDER_PROCESS_LOCALE_H_
#define RENDER_PROCESS_LOCALE_H_

namespace qel_cef {

// Sets the runtime library's locale, all categories, to Chinese (Simplified);
// a machine that lacks it keeps the locale it had.
void SetProcessLocale();

}  // namespace qel_cef

#endif  // RENDER_PROCESS_LOCALE_H_
