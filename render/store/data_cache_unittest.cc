/*
 * Checks the state a store holds rather than its lookups: one instance per process, the folder a
 * new store starts with, and what SetDataFolder leaves in it. The last two tests read the private
 * folder through DataCacheTestPeer and work on stores of their own, so the process's store keeps
 * its folder.
 */
#include "render/store/data_cache.h"

#include <gtest/gtest.h>

#include "render/store/local_app_data_folder.h"
#include "render/testing/data_cache_test_peer.h"

namespace qel_cef {

namespace {

TEST(DataCacheTest, GetInstanceAlwaysReturnsTheSameStore) {
  CefDataCache* first = CefDataCache::GetInstance();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, CefDataCache::GetInstance());
}

TEST(DataCacheTest, NewStoreHoldsTheLocalAppDataFolder) {
  std::unique_ptr<CefDataCache> store = DataCacheTestPeer::Create();
  EXPECT_EQ(ResolveLocalAppDataFolder(), DataCacheTestPeer::DataFolder(*store));
}

TEST(DataCacheTest, SetDataFolderKeepsTheTextUnchanged) {
  const struct {
    const char* name;
    std::u16string folder;
  } kCases[] = {
      // No separator is added.
      {"no trailing backslash", u"C:\\Users\\u1\\AppData\\Local\\Tallowbrook"},
      {"forward slashes", u"/home/u1/.local/share/Tallowbrook/"},
      // Nothing is resolved against the current folder.
      {"relative", u"Tallowbrook\\"},
      {"empty", u""},
      // Units outside ASCII, a surrogate pair among them.
      {"non-ASCII", u"D:\\\u6570\u636e\\\U0001F600\\"},
  };
  // One store takes every case in turn, so each call must also replace the former folder: the
  // empty text has to clear the relative one.
  std::unique_ptr<CefDataCache> store = DataCacheTestPeer::Create();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    store->SetDataFolder(c.folder);
    EXPECT_EQ(c.folder, DataCacheTestPeer::DataFolder(*store));
  }
}

}  // namespace

}  // namespace qel_cef
