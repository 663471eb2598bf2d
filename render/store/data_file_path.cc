#include "render/store/data_file_path.h"

#include "base/utf8.h"
#include "render/store/path_separator.h"

namespace {

constexpr char16_t kDataFolderName[] = u"Tallowbrook";
constexpr char kDataFileName[] = "_db_cef_data.dat";

}  // namespace

std::u16string DataFolderIn(const std::u16string& local_app_data) {
  return local_app_data + kDataFolderName + kPathSeparator;
}

std::u16string DataFileIn(const std::u16string& data_folder) {
  // Through UTF-8 and back: the strict decoding refuses what an unpaired
  // surrogate encodes to.
  std::string path = vorel::EncodeUtf8(data_folder);
  path += static_cast<char>(kPathSeparator);
  path += kDataFileName;
  return vorel::DecodeUtf8(path);
}

std::u16string DataFilePath(const std::u16string& local_app_data) {
  return DataFileIn(DataFolderIn(local_app_data));
}
