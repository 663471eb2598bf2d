// Reads render.exe as built and checks what Windows and its users see of it.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/testing/pe_image_reader.h"

namespace qel_cef {

namespace {

// These four are the numbers that Windows names RT_ICON, RT_VERSION, RT_GROUP_ICON and
// RT_MANIFEST.
constexpr uint32_t kIconType = 3;
constexpr uint32_t kVersionType = 16;
constexpr uint32_t kIconGroupType = 14;
constexpr uint32_t kManifestType = 24;
// A language id holds the sublanguage above bit 10 and the primary language below it: 2 << 10 | 4
// is 0x0804.
constexpr uint16_t kChineseSimplified = 0x0804;

// Widens char by char, which is right for ASCII alone: a byte of 0x80 or more would need real
// decoding.
std::u16string Wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

// Joins the value's bytes in pairs, low byte first: 0x2D 0x4E gives U+4E2D. An odd last byte is
// dropped. A terminating zero would stay in the text and break the comparisons below, so the
// reader has to leave it out of the value.
std::u16string TextValue(const PeImage::VersionNode& node) {
  std::u16string text;
  for (size_t i = 0; i + 1 < node.value.size(); i += 2) {
    // The casts to uint8_t keep a byte of 0x80 or more from being sign-extended over the other
    // half.
    text += static_cast<char16_t>(static_cast<uint8_t>(node.value[i]) |
                                  static_cast<uint8_t>(node.value[i + 1]) << 8);
  }
  return text;
}

// Returns the first child with this key, or null. The result points into |node|, which must
// outlive it.
const PeImage::VersionNode* Child(const PeImage::VersionNode& node,
                                  const std::string& key) {
  for (const PeImage::VersionNode& child : node.children) {
    if (child.key == Wide(key)) {
      return &child;
    }
  }
  return nullptr;
}

// Reads four bytes, lowest first: 01 02 00 00 gives 0x0201. Since at() throws past the end, a
// block that is too short fails the test instead of yielding stray memory.
uint32_t Le32(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i)))
             << (8 * i);
  }
  return value;
}

uint16_t Le16(const std::string& bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes.at(offset)) |
                               static_cast<uint8_t>(bytes.at(offset + 1)) << 8);
}

// Reads render.exe once per case.
class RenderImageTest : public testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the cases use image_ without checking
  // that it was parsed.
  void SetUp() override {
    // Binary mode matters on Windows, where text mode would turn CR LF into LF and stop at a 0x1A
    // byte.
    std::ifstream file(RENDER_EXE_PATH, std::ios::binary);
    ASSERT_TRUE(file) << RENDER_EXE_PATH;
    bytes_.assign(std::istreambuf_iterator<char>(file),
                  std::istreambuf_iterator<char>());
    std::optional<PeImage> image = PeImage::Parse(bytes_);
    ASSERT_TRUE(image) << "not a PE32 image";
    image_ = std::move(*image);
  }

  bool Imports(const std::string& function) const {
    for (const auto& [dll, functions] : image_.imports) {
      if (std::find(functions.begin(), functions.end(), function) !=
          functions.end()) {
        return true;
      }
    }
    return false;
  }

  // The whole file, kept beside the parsed image for text that no parsed table lists.
  std::string bytes_;
  PeImage image_;
};

// Windows XP is version 5.1, and Windows refuses a program whose subsystem version is above its
// own. The magic 0x10B marks PE32; a 64-bit image has 0x20B.
TEST_F(RenderImageTest, IsA32BitGuiProgramForWindowsXp) {
  EXPECT_EQ(0x14C, image_.machine);  // i386
  EXPECT_EQ(0x10B, image_.optional_header_magic);
  EXPECT_EQ(2, image_.subsystem);  // GUI, no console
  EXPECT_EQ(5, image_.major_subsystem_version);
  EXPECT_EQ(1, image_.minor_subsystem_version);
  EXPECT_EQ(5, image_.major_os_version);
  EXPECT_EQ(1, image_.minor_os_version);
}

TEST_F(RenderImageTest, ImportsNothingThatWindowsXpLacks) {
  // The reader sees the imports it should.
  ASSERT_TRUE(Imports("SHGetFolderPathW"));
  ASSERT_TRUE(Imports("GetVersionExW"));
  // Delay-loaded functions sit in a table of their own, so the checks by name below rest on there
  // being none.
  EXPECT_FALSE(image_.has_delay_imports);

  for (const auto& [dll, functions] : image_.imports) {
    SCOPED_TRACE(dll);
    // The runtime is linked in statically.
    for (const char* runtime : {"libgcc", "libstdc++", "libwinpthread"}) {
      // With position 0, rfind tries only the start of the name. A result of 0 therefore means
      // that the DLL's name begins with the runtime's, as libgcc_s_dw2-1.dll does.
      EXPECT_NE(0u, dll.rfind(runtime, 0));
    }
  }
  // Windows will not start a program when it cannot resolve one of its imports, so a single name
  // from this list in the import table is enough to keep render.exe from running on XP.
  const char* kNewerThanXp[] = {
      "SHGetKnownFolderPath",
      "GetTickCount64",
      "InitializeCriticalSectionEx",
      "InitOnceExecuteOnce",
      "InitOnceBeginInitialize",
      "InitializeSRWLock",
      "AcquireSRWLockExclusive",
      "AcquireSRWLockShared",
      "InitializeConditionVariable",
      "SleepConditionVariableCS",
      "SleepConditionVariableSRW",
      "WakeConditionVariable",
      "WakeAllConditionVariable",
      "FlsAlloc",
      "FlsGetValue",
      "FlsSetValue",
      "FlsFree",
      "CreateEventExW",
      "CreateSemaphoreExW",
      "CreateMutexExW",
      "GetFileInformationByHandleEx",
      "SetFileInformationByHandle",
      "GetFinalPathNameByHandleW",
      "CreateSymbolicLinkW",
      "QueryFullProcessImageNameW",
      "GetSystemTimePreciseAsFileTime",
      "GetCurrentProcessorNumber",
      "LCIDToLocaleName",
      "LocaleNameToLCID",
      "GetLocaleInfoEx",
      "CompareStringEx",
      "LCMapStringEx",
      "GetUserDefaultLocaleName",
      "CancelIoEx",
      "GetQueuedCompletionStatusEx",
      "RegGetValueW",
      "SetThreadStackGuarantee",
      "GetProductInfo",
  };
  for (const char* function : kNewerThanXp) {
    EXPECT_FALSE(Imports(function)) << function;
  }
}

TEST_F(RenderImageTest, ImportsFromLibcefExactlyWhatTheProductCalls) {
  // Plain C names, as a 32-bit libcef.dll exports them. A new import is a
  // change of this list.
  const std::vector<std::string> kLibcefExports = {
      "cef_api_hash",
      "cef_command_line_get_global",
      "cef_execute_process",
      "cef_process_message_create",
      "cef_register_extension",
      "cef_string_userfree_utf16_free",
      "cef_string_utf16_clear",
      "cef_string_utf16_set",
      "cef_string_utf16_to_utf8",
      "cef_string_utf8_clear",
      "cef_string_utf8_to_utf16",
      "cef_v8context_get_current_context",
      "cef_v8context_get_entered_context",
      "cef_v8value_create_bool",
      "cef_v8value_create_string",
  };
  // Gathers the functions from every entry for the DLL, whatever the letter case of its name.
  std::vector<std::string> imported;
  for (const auto& [dll, functions] : image_.imports) {
    std::string name = dll;
    // The lambda takes unsigned char because tolower is undefined for a negative value other than
    // EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (name == "libcef.dll") {
      imported.insert(imported.end(), functions.begin(), functions.end());
    }
  }
  // The vectors are compared position by position, so the expected list must be kept in this
  // sorted order. A function imported twice fails as well.
  std::sort(imported.begin(), imported.end());
  EXPECT_EQ(kLibcefExports, imported);
}

// Complements the XP test, which forbids this function as an import: the name must still be in the
// file as a string. The zero at the end rules out a longer name that merely starts the same way.
TEST_F(RenderImageTest, LooksUpTheKnownFolderFunctionByName) {
  EXPECT_NE(std::string::npos,
            bytes_.find(std::string("SHGetKnownFolderPath") + '\0'));
}

// Windows takes a program's manifest from resource id 1, so the single manifest must also have
// that id.
TEST_F(RenderImageTest, ManifestRunsAsInvokerWithoutUiAccess) {
  int manifests = std::count_if(
      image_.resources.begin(), image_.resources.end(),
      [](const PeImage::Resource& r) { return r.type == kManifestType; });
  ASSERT_EQ(1, manifests);
  const PeImage::Resource* manifest = image_.ResourceById(kManifestType, 1);
  ASSERT_TRUE(manifest);

  std::smatch element;
  // Cuts out the one element first, with or without a namespace prefix such as "asmv3:". The two
  // searches after it accept the attributes in either order and cannot match one that belongs to
  // another element.
  ASSERT_TRUE(std::regex_search(
      manifest->data, element,
      std::regex("<(?:\\w+:)?requestedExecutionLevel\\b[^>]*>")));
  // An smatch refers to the string it searched, so the element needs a named copy that outlives
  // |level| and |ui_access|.
  const std::string text = element.str();
  std::smatch level;
  ASSERT_TRUE(
      std::regex_search(text, level, std::regex("\\slevel=\"(\\w+)\"")));
  EXPECT_EQ("asInvoker", level[1]);
  std::smatch ui_access;
  ASSERT_TRUE(
      std::regex_search(text, ui_access, std::regex("\\suiAccess=\"(\\w+)\"")));
  EXPECT_EQ("false", ui_access[1]);
}

TEST_F(RenderImageTest, VersionBlockHasOneChineseStringTable) {
  const PeImage::Resource* resource = image_.ResourceById(kVersionType, 1);
  ASSERT_TRUE(resource);
  EXPECT_EQ(kChineseSimplified, resource->language);
  std::optional<PeImage::VersionNode> root =
      PeImage::ParseVersion(resource->data);
  ASSERT_TRUE(root);
  EXPECT_EQ(u"VS_VERSION_INFO", root->key);

  // VS_FIXEDFILEINFO: signature, then file and product version as numbers,
  // each two 32-bit words of two 16-bit parts, the higher part first.
  ASSERT_EQ(52u, root->value.size());
  EXPECT_EQ(0xFEEF04BDu, Le32(root->value, 0));
  for (size_t version : {8, 16}) {
    const std::string numbers =
        std::to_string(Le32(root->value, version) >> 16) + "." +
        std::to_string(Le32(root->value, version) & 0xFFFF) + "." +
        std::to_string(Le32(root->value, version + 4) >> 16) + "." +
        std::to_string(Le32(root->value, version + 4) & 0xFFFF);
    EXPECT_EQ(RENDER_VERSION, numbers);
  }

  const PeImage::VersionNode* string_info = Child(*root, "StringFileInfo");
  ASSERT_TRUE(string_info);
  ASSERT_EQ(1u, string_info->children.size());
  const PeImage::VersionNode& table = string_info->children[0];
  // Language 0x0804, code page 1200 (UTF-16).
  EXPECT_EQ(u"080404b0", table.key);

  const std::map<std::string, std::string> kFixed = {
      {"FileVersion", RENDER_VERSION},
      {"ProductVersion", RENDER_VERSION},
      {"InternalName", "cef_render.exe"},
      {"OriginalFilename", "render.exe"},
  };
  for (const auto& [key, expected] : kFixed) {
    SCOPED_TRACE(key);
    const PeImage::VersionNode* value = Child(table, key);
    ASSERT_TRUE(value);
    // Type 1 marks a text value, 0 a binary one.
    EXPECT_EQ(1, value->type);
    EXPECT_EQ(Wide(expected), TextValue(*value));
  }
  // For these keys only the presence of some text is required, not its wording.
  for (const char* key :
       {"CompanyName", "FileDescription", "ProductName", "LegalCopyright"}) {
    SCOPED_TRACE(key);
    const PeImage::VersionNode* value = Child(table, key);
    ASSERT_TRUE(value);
    EXPECT_FALSE(TextValue(*value).empty());
  }

  // Programs that read version strings take the language and code page from here to find the
  // string table. The pair must therefore agree with the table's key: 0x0804 and 1200, which is
  // 0x04b0.
  const PeImage::VersionNode* var_info = Child(*root, "VarFileInfo");
  ASSERT_TRUE(var_info);
  const PeImage::VersionNode* translation = Child(*var_info, "Translation");
  ASSERT_TRUE(translation);
  ASSERT_EQ(4u, translation->value.size());
  EXPECT_EQ(kChineseSimplified, Le16(translation->value, 0));
  EXPECT_EQ(1200, Le16(translation->value, 2));
}

TEST_F(RenderImageTest, HasOneIconGroup) {
  const auto groups = std::count_if(
      image_.resources.begin(), image_.resources.end(),
      [](const PeImage::Resource& r) { return r.type == kIconGroupType; });
  EXPECT_EQ(1, groups);
  ASSERT_TRUE(image_.ResourceById(kIconGroupType, 107));
}

TEST_F(RenderImageTest, IconGroup107NamesIconsThatExist) {
  const PeImage::Resource* group = image_.ResourceById(kIconGroupType, 107);
  ASSERT_TRUE(group);
  const std::string& data = group->data;
  // GRPICONDIR: reserved 0, type 1 (icon), count, then 14-byte entries.
  ASSERT_GE(data.size(), 6u);
  EXPECT_EQ(0, Le16(data, 0));
  EXPECT_EQ(1, Le16(data, 2));
  uint16_t count = Le16(data, 4);
  ASSERT_GT(count, 0);
  // The exact size keeps the reads in the loop within the data: three icons, for example, need 6 +
  // 14 * 3 = 48 bytes.
  ASSERT_EQ(6u + 14u * count, data.size());
  for (uint16_t i = 0; i < count; ++i) {
    size_t entry = 6 + 14 * i;
    // In a resource, an entry ends with a two-byte icon id at offset 12, where an .ico file has a
    // four-byte file offset. The icon's size in bytes is at offset 8 and must match the resource
    // itself.
    const PeImage::Resource* icon =
        image_.ResourceById(kIconType, Le16(data, entry + 12));
    ASSERT_TRUE(icon) << "entry " << i;
    EXPECT_EQ(Le32(data, entry + 8), icon->data.size());
  }
}

}  // namespace

}  // namespace qel_cef
