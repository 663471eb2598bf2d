#ifndef RENDER_TESTING_PE_IMAGE_READER_H_
#define RENDER_TESTING_PE_IMAGE_READER_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qel_cef {

// What tests look at in a 32-bit Windows executable, read from its bytes with
// no help from the operating system.
struct PeImage {
  // One resource: numeric type, name and language. Resources of named types
  // are skipped; one with a string for its name is |named|, with name 0.
  struct Resource {
    uint32_t type = 0;
    uint32_t name = 0;
    uint16_t language = 0;
    bool named = false;
    std::string data;
  };

  // A node of a version block: its key, value and children.
  struct VersionNode {
    std::u16string key;
    uint16_t type = 0;  // 1: text, 0: binary.
    std::string value;  // The raw bytes; text without its terminating zero.
    std::vector<VersionNode> children;
  };

  // The image in |bytes|, or nothing when they do not hold a well-formed PE
  // file.
  static std::optional<PeImage> Parse(const std::string& bytes);

  // A version block's root node, or nothing when |data| is malformed.
  static std::optional<VersionNode> ParseVersion(const std::string& data);

  // The first resource of |type| whose name is the number |name|.
  const Resource* ResourceById(uint32_t type, uint32_t name) const;

  uint16_t machine = 0;
  uint16_t optional_header_magic = 0;
  uint16_t major_os_version = 0;
  uint16_t minor_os_version = 0;
  uint16_t major_subsystem_version = 0;
  uint16_t minor_subsystem_version = 0;
  uint16_t subsystem = 0;
  // Functions imported by name ("#N" for ordinals), by lower-case DLL name.
  std::map<std::string, std::vector<std::string>> imports;
  bool has_delay_imports = false;
  std::vector<Resource> resources;
};

}  // namespace qel_cef

#endif  // RENDER_TESTING_PE_IMAGE_READER_H_
