#ifndef RENDER_STORE_DATA_CACHE_H_
#define RENDER_STORE_DATA_CACHE_H_

#include <string>

#include "base/support_weak_callback.h"

// The process's one data store: holds the data folder in which the data file
// lies.
class CefDataCache : public vorel::SupportWeakCallback {
 public:
  // The store, created by the first call.
  static CefDataCache* GetInstance();

  CefDataCache(const CefDataCache&) = delete;
  CefDataCache& operator=(const CefDataCache&) = delete;
  ~CefDataCache() override;

  void SetDataFolder(const std::u16string& data_folder);

  // The text stored under |key| in the data file, read and parsed afresh;
  // empty when the file, the document or the member gives none.
  std::string Get(std::string key) const;

 private:
  friend class DataCacheTestPeer;

  CefDataCache();

  std::u16string data_folder_;
};

#endif  // RENDER_STORE_DATA_CACHE_H_
