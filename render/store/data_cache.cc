#include "render/store/data_cache.h"

#include <exception>

#include "render/store/data_file_document.h"
#include "render/store/data_file_path.h"
#include "render/store/local_app_data_folder.h"
#include "render/store/read_whole_file.h"

// static
CefDataCache* CefDataCache::GetInstance() {
  static CefDataCache instance;
  return &instance;
}

CefDataCache::CefDataCache() : data_folder_(ResolveLocalAppDataFolder()) {}

CefDataCache::~CefDataCache() = default;

void CefDataCache::SetDataFolder(const std::u16string& data_folder) {
  data_folder_ = data_folder;
}

std::string CefDataCache::Get(std::string key) const {
  try {
    std::string contents;
    ReadWholeFile(DataFileIn(data_folder_), &contents);
    return LookUpDataFileMember(contents, key);
  } catch (const std::exception&) {
    // The reader throws on deep nesting; a file too large to hold in memory
    // fails its allocation.
    return std::string();
  }
}
