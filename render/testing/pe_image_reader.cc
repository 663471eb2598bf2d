/*
 * Parses PE32 files and version blocks by following offsets through a byte string. Parse makes a
 * Reader, whose Read takes the header fields, then the section table, then the imports and
 * resources; the last two turn addresses into file offsets through the sections, so the table has
 * to be filled first. ReadVersionNode works apart from that, recursing over a block that a
 * resource may hold. Bounds checks sit mostly in Bytes, and input found malformed surfaces as
 * std::out_of_range, which Parse and ParseVersion turn into an empty result.
 */
#include "render/testing/pe_image_reader.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qel_cef {

namespace {

constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kResourceDirectory = 2;
constexpr uint32_t kDelayImportDirectory = 13;
// In an import entry this bit marks an ordinal; in a resource entry it marks a string name or a
// subdirectory.
constexpr uint32_t kHighBit = 0x80000000u;
// Deeper nesting than a version block ever has means a malformed one.
constexpr int kMaxVersionDepth = 8;

// Little-endian reads from a byte string; throws std::out_of_range past its
// end.
class Bytes {
 public:
  explicit Bytes(const std::string& bytes) : bytes_(bytes) {}

  uint8_t U8(size_t offset) const {
    // at() throws past the end, and U16, U32, CString and WideString inherit that check by reading
    // through here.
    return static_cast<uint8_t>(bytes_.at(offset));
  }
  uint16_t U16(size_t offset) const {
    return static_cast<uint16_t>(U8(offset) | U8(offset + 1) << 8);
  }
  uint32_t U32(size_t offset) const {
    // The halves are widened before the shift: a 16-bit value promotes to a signed int, which
    // 0x8000 << 16 would overflow.
    return static_cast<uint32_t>(U16(offset)) |
           static_cast<uint32_t>(U16(offset + 2)) << 16;
  }
  std::string Slice(size_t offset, size_t size) const {
    // Compares |size| with what is left instead of adding it to |offset|, as the sum could wrap.
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
      throw std::out_of_range("slice");
    }
    return bytes_.substr(offset, size);
  }
  std::string CString(size_t offset) const {
    std::string text;
    for (char c; (c = static_cast<char>(U8(offset))) != 0; ++offset) {
      text += c;
    }
    return text;
  }
  std::u16string WideString(size_t offset) const {
    std::u16string text;
    for (char16_t c; (c = U16(offset)) != 0; offset += 2) {
      text += c;
    }
    return text;
  }
  size_t size() const { return bytes_.size(); }

 private:
  // Refers to the caller's string, which must outlive this object.
  const std::string& bytes_;
};

struct Section {
  uint32_t virtual_address;
  uint32_t virtual_size;
  uint32_t raw_size;
  uint32_t raw_offset;
};

// Reads one PE file; every method throws std::out_of_range on bad input.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  PeImage Read() {
    if (bytes_.U16(0) != 0x5A4D) {
      throw std::out_of_range("no MZ header");
    }
    // The field at 0x3C holds the file offset of the PE signature; the headers are located from
    // there.
    size_t pe = bytes_.U32(0x3C);
    if (bytes_.U32(pe) != 0x00004550) {
      throw std::out_of_range("no PE signature");
    }
    size_t file_header = pe + 4;
    image_.machine = bytes_.U16(file_header);
    uint16_t section_count = bytes_.U16(file_header + 2);
    uint16_t optional_size = bytes_.U16(file_header + 16);
    size_t optional = file_header + 20;
    image_.optional_header_magic = bytes_.U16(optional);
    // The directory offsets used below, 92 and 96, hold for PE32; 64-bit images place them
    // elsewhere.
    if (image_.optional_header_magic != 0x10B) {
      throw std::out_of_range("not PE32");
    }
    image_.major_os_version = bytes_.U16(optional + 40);
    image_.minor_os_version = bytes_.U16(optional + 42);
    image_.major_subsystem_version = bytes_.U16(optional + 48);
    image_.minor_subsystem_version = bytes_.U16(optional + 50);
    image_.subsystem = bytes_.U16(optional + 68);
    directory_count_ = bytes_.U32(optional + 92);
    directories_ = optional + 96;

    // The optional header varies in length, so its stated size, not a constant, leads to the
    // section table.
    size_t section_table = optional + optional_size;
    for (uint16_t i = 0; i < section_count; ++i) {
      size_t header = section_table + 40u * i;
      // The file stores the virtual size (8) before the address (12), while Section wants the
      // address first.
      sections_.push_back({bytes_.U32(header + 12), bytes_.U32(header + 8),
                           bytes_.U32(header + 16), bytes_.U32(header + 20)});
    }

    ReadImports();
    image_.has_delay_imports = DirectoryRva(kDelayImportDirectory) != 0;
    if (uint32_t resources = DirectoryRva(kResourceDirectory)) {
      resource_base_ = Offset(resources);
      ReadResources(resource_base_, 0, {}, false);
    }
    // Moves the result out, so Read serves one call per Reader.
    return std::move(image_);
  }

 private:
  uint32_t DirectoryRva(uint32_t index) const {
    // An index past the stated count gives 0, just like an empty directory entry.
    return index < directory_count_ ? bytes_.U32(directories_ + 8 * index) : 0;
  }

  size_t Offset(uint32_t rva) const {
    for (const Section& section : sections_) {
      // Either size may be the larger: raw data is padded to the file alignment, and zero-filled
      // memory has no raw data.
      uint32_t extent = std::max(section.virtual_size, section.raw_size);
      if (rva >= section.virtual_address &&
          rva - section.virtual_address < extent) {
        // With virtual_address 0x1000 and raw_offset 0x400, address 0x1010 gives 0x410.
        return section.raw_offset + (rva - section.virtual_address);
      }
    }
    throw std::out_of_range("address outside every section");
  }

  void ReadImports() {
    uint32_t rva = DirectoryRva(kImportDirectory);
    if (!rva) {
      return;
    }
    for (size_t descriptor = Offset(rva);; descriptor += 20) {
      uint32_t name_rva = bytes_.U32(descriptor + 12);
      if (name_rva == 0) {
        return;
      }
      uint32_t thunks = bytes_.U32(descriptor);
      // Without a lookup table, the import address table at +16 lists the same functions in the
      // file.
      if (!thunks) {
        thunks = bytes_.U32(descriptor + 16);
      }
      std::string dll = bytes_.CString(Offset(name_rva));
      // Takes unsigned char because tolower is undefined for negative values.
      std::transform(dll.begin(), dll.end(), dll.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
      });
      // Creates the entry even if no function follows; a DLL with two descriptors gets one joint
      // list.
      std::vector<std::string>& functions = image_.imports[dll];
      for (size_t thunk = Offset(thunks); uint32_t entry = bytes_.U32(thunk);
           thunk += 4) {
        // 0x80000011 becomes "#17". Otherwise the entry is the address of a 2-byte hint followed
        // by the name, hence the + 2.
        functions.push_back(entry & kHighBit
                                ? "#" + std::to_string(entry & 0xFFFF)
                                : bytes_.CString(Offset(entry) + 2));
      }
    }
  }

  // Walks the type, name and language levels of the resource tree.
  // A resource with a string for its name is kept as named; one whose type
  // is a string is skipped.
  void ReadResources(size_t directory,
                     int level,
                     std::vector<uint32_t> ids,
                     bool named_resource) {
    // This limit also ends the recursion when an entry points back to a directory above it.
    if (level > 2) {
      throw std::out_of_range("resource tree too deep");
    }
    size_t named = bytes_.U16(directory + 12);
    size_t numbered = bytes_.U16(directory + 14);
    for (size_t i = 0; i < named + numbered; ++i) {
      size_t entry = directory + 16 + 8 * i;
      uint32_t id = bytes_.U32(entry);
      uint32_t target = bytes_.U32(entry + 4);
      const bool named_entry = id & kHighBit;
      // Level 1 holds the resource names, the one place where a string is accepted.
      if (named_entry && level != 1) {
        continue;
      }
      // A copy per entry keeps siblings' ids apart; at level 2 it holds type, name and language.
      std::vector<uint32_t> path = ids;
      path.push_back(named_entry ? 0 : id);
      if (target & kHighBit) {
        ReadResources(resource_base_ + (target & ~kHighBit), level + 1, path,
                      named_resource || named_entry);
      } else if (level == 2) {
        // The data entry is found by its offset from the tree's root, but gives its bytes' place
        // as an address, so those go through Offset.
        size_t data = resource_base_ + target;
        image_.resources.push_back(
            {path[0], path[1], static_cast<uint16_t>(path[2]), named_resource,
             bytes_.Slice(Offset(bytes_.U32(data)), bytes_.U32(data + 4))});
      } else {
        throw std::out_of_range("resource data above the language level");
      }
    }
  }

  Bytes bytes_;
  PeImage image_;
  std::vector<Section> sections_;
  uint32_t directory_count_ = 0;
  size_t directories_ = 0;
  size_t resource_base_ = 0;
};

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays.
size_t Align4(size_t offset) {
  return (offset + 3) & ~size_t{3};
}

// Reads the node at |offset|; throws std::out_of_range on bad input.
PeImage::VersionNode ReadVersionNode(const Bytes& bytes,
                                     size_t offset,
                                     int depth) {
  if (depth > kMaxVersionDepth) {
    throw std::out_of_range("version block too deep");
  }
  size_t length = bytes.U16(offset);
  size_t value_length = bytes.U16(offset + 2);
  size_t end = offset + length;
  // Three 16-bit fields make 6 bytes the minimum. The child loop below relies on it too: a length
  // of 0 would keep it in place forever.
  if (length < 6 || end > bytes.size()) {
    throw std::out_of_range("bad version node length");
  }
  PeImage::VersionNode node;
  node.type = bytes.U16(offset + 4);
  node.key = bytes.WideString(offset + 6);
  // The value starts at the next multiple of 4 after the key's zero: a key of 3 units ends at 6 +
  // 8 = 14, so its value is at 16.
  size_t value = Align4(offset + 6 + 2 * (node.key.size() + 1));
  // Text values count UTF-16 units, the terminating zero among them.
  size_t value_size = node.type == 1 ? 2 * value_length : value_length;
  node.value = bytes.Slice(value, value_size);
  if (node.type == 1 && node.value.size() >= 2 &&
      node.value.compare(node.value.size() - 2, 2, std::string(2, '\0')) == 0) {
    node.value.resize(node.value.size() - 2);
  }
  for (size_t child = Align4(value + value_size); child < end;) {
    node.children.push_back(ReadVersionNode(bytes, child, depth + 1));
    // A node's length leaves out the padding after it, so the next sibling is found by aligning.
    child = Align4(child + bytes.U16(child));
  }
  return node;
}

}  // namespace

// static
std::optional<PeImage> PeImage::Parse(const std::string& bytes) {
  try {
    return Reader(bytes).Read();
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// static
std::optional<PeImage::VersionNode> PeImage::ParseVersion(
    const std::string& data) {
  try {
    return ReadVersionNode(Bytes(data), 0, 0);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

const PeImage::Resource* PeImage::ResourceById(uint32_t type,
                                               uint32_t name) const {
  for (const Resource& resource : resources) {
    // Named resources are stored with name 0, so without this test a lookup of 0 would match them.
    // The pointer returned goes stale once |resources| changes.
    if (!resource.named && resource.type == type && resource.name == name) {
      return &resource;
    }
  }
  return nullptr;
}

}  // namespace qel_cef
