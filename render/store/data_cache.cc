#include "render/store/data_cache.h"

#include "render/store/local_app_data_folder.h"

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
