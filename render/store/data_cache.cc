#include "render/store/data_cache.h"

#include <cstring>
#include <exception>
#include <utility>

#include "base/utf8.h"
#include "json/reader.h"
#include "json/value.h"
#include "render/store/local_app_data_folder.h"
#include "render/store/path_separator.h"
#include "render/store/read_whole_file.h"

namespace {

constexpr char kDataFileName[] = "_db_cef_data.dat";

// jsoncpp deprecates its original reader; its defaults (comments
// allowed, any root) are the ones the data file is read with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool ParseDocument(const std::string& text, Json::Value* root) {
  Json::Reader reader;
  return reader.parse(text, *root);
}
#pragma GCC diagnostic pop

// The member |key| of the document |text| as text; empty unless the root is
// an object and the member a single value.
std::string LookUpMember(const std::string& text, const std::string& key) {
  Json::Value root;
  if (!ParseDocument(text, &root) || !root.isObject())
    return std::string();
  const Json::Value& member = std::as_const(root)[key];
  if (member.isArray() || member.isObject())
    return std::string();
  return member.asString();
}

}  // namespace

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
    std::string path = vorel::EncodeUtf8(data_folder_);
    path += static_cast<char>(kPathSeparator);
    path += kDataFileName;
    std::string contents;
    ReadWholeFile(vorel::DecodeUtf8(path), &contents);
    // The document ends at the first zero byte.
    contents.resize(std::strlen(contents.c_str()));
    return LookUpMember(contents, key);
  } catch (const std::exception&) {
    // The reader throws on deep nesting; a file too large to hold in memory
    // fails its allocation.
    return std::string();
  }
}
