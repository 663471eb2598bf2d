#ifndef RENDER_STORE_PATH_SEPARATOR_H_
#define RENDER_STORE_PATH_SEPARATOR_H_

// The separator between a folder and a name inside it.
#if defined(_WIN32)
inline constexpr char16_t kPathSeparator = u'\\';
#else
inline constexpr char16_t kPathSeparator = u'/';
#endif

#endif  // RENDER_STORE_PATH_SEPARATOR_H_
