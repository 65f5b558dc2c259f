// mo_catalog.cpp: reading the table of original and translated texts of a .mo file.
#include "language/mo_catalog.h"

#include <cstdint>

namespace tarvos {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr size_t kHeaderBytes = 28;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // The 32-bit word at a byte offset, in the file's byte order; nothing beyond the end.
  std::optional<uint32_t> word(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
      const uint32_t byte = static_cast<uint8_t>(bytes_[offset + (bigEndian_ ? i : 3 - i)]);
      value = value << 8 | byte;
    }
    return value;
  }
  void setBigEndian(bool bigEndian) { bigEndian_ = bigEndian; }

  // Entry number index of the string table at tableOffset: a length and an offset; the
  // text must lie inside the file and end with its terminating zero.
  std::optional<std::string_view> text(uint32_t tableOffset, uint32_t index) const {
    const size_t entry = static_cast<size_t>(tableOffset) + static_cast<size_t>(index) * 8;
    const auto length = word(entry);
    const auto offset = word(entry + 4);
    if (!length || !offset) return std::nullopt;
    if (*offset > bytes_.size() || bytes_.size() - *offset <= *length) return std::nullopt;
    if (bytes_[*offset + *length] != '\0') return std::nullopt;
    return bytes_.substr(*offset, *length);
  }

 private:
  std::string_view bytes_;
  bool bigEndian_ = false;
};

}  // namespace

std::optional<MoCatalog> MoCatalog::parse(std::string_view bytes, std::string& error) {
  Reader reader(bytes);
  const auto magic = reader.word(0);
  if (!magic || bytes.size() < kHeaderBytes) {
    error = "too short for a compiled catalog";
    return std::nullopt;
  }
  if (*magic != kMagic) {
    reader.setBigEndian(true);
    if (reader.word(0) != kMagic) {
      error = "not a compiled gettext catalog";
      return std::nullopt;
    }
  }
  const uint32_t revision = *reader.word(4);
  if (revision >> 16 > 1) {
    error = "a catalog revision this reader does not know";
    return std::nullopt;
  }
  const uint32_t count = *reader.word(8);
  const uint32_t originals = *reader.word(12);
  const uint32_t translations = *reader.word(16);
  // Each entry takes 8 bytes in both tables: a count beyond that cannot be right.
  if (count > bytes.size() / 16) {
    error = "the catalog's table of texts is cut off";
    return std::nullopt;
  }
  MoCatalog catalog;
  for (uint32_t index = 0; index < count; ++index) {
    const auto german = reader.text(originals, index);
    const auto translated = reader.text(translations, index);
    if (!german || !translated) {
      error = "text " + std::to_string(index + 1) + " of the catalog lies outside the file";
      return std::nullopt;
    }
    if (german->empty() || german->find('\x04') != std::string_view::npos) continue;
    // A plural entry holds its forms one after the other, each ended by a zero.
    const std::string_view singular = german->substr(0, german->find('\0'));
    const std::string_view first = translated->substr(0, translated->find('\0'));
    catalog.texts_.emplace(singular, first);
  }
  return catalog;
}

std::optional<std::string> MoCatalog::find(std::string_view german) const {
  const auto found = texts_.find(std::string(german));
  if (found == texts_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tarvos
