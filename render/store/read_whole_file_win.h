#ifndef RENDER_STORE_READ_WHOLE_FILE_WIN_H_
#define RENDER_STORE_READ_WHOLE_FILE_WIN_H_

#include <stdio.h>

#include <string>

// Opens |path| for reading untranslated bytes, letting every other process
// read and write it meanwhile; null when it cannot be opened. A sharing
// violation is tried again for a moment.
FILE* OpenForSharedReading(const std::u16string& path);

#endif  // RENDER_STORE_READ_WHOLE_FILE_WIN_H_
