#ifndef RENDER_TESTING_DATA_CACHE_TEST_PEER_H_
#define RENDER_TESTING_DATA_CACHE_TEST_PEER_H_

#include <memory>
#include <string>

#include "render/store/data_cache.h"

// Lets tests make a store of their own and see its data folder.
class DataCacheTestPeer {
 public:
  static std::unique_ptr<CefDataCache> Create() {
    return std::unique_ptr<CefDataCache>(new CefDataCache());
  }

  static const std::u16string& DataFolder(const CefDataCache& store) {
    return store.data_folder_;
  }
};

#endif  // RENDER_TESTING_DATA_CACHE_TEST_PEER_H_
