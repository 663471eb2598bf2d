#include "render/store/data_file_document.h"

#include <cstring>
#include <utility>

#include "json/reader.h"
#include "json/value.h"

namespace {

// jsoncpp deprecates its original reader; its defaults (comments
// allowed, any root) are the ones the data file is read with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool ParseDocument(const std::string& text, Json::Value* root) {
  Json::Reader reader;
  return reader.parse(text, *root);
}
#pragma GCC diagnostic pop

}  // namespace

std::string LookUpDataFileMember(const std::string& contents,
                                 const std::string& key) {
  const std::string text(contents.c_str(), std::strlen(contents.c_str()));
  Json::Value root;
  if (!ParseDocument(text, &root) || !root.isObject())
    return std::string();
  const Json::Value& member = std::as_const(root)[key];
  if (member.isArray() || member.isObject())
    return std::string();
  return member.asString();
}
