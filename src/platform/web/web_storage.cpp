// web_storage.cpp: the game's files written through to the browser's storage one by one.
#include "platform/web/web_storage.h"

#include "platform/cp437.h"
#include "platform/web/web_page.h"

namespace tarvos {

std::optional<uint64_t> StoredFiles::freeBytes() {
  const double bytes = tarvos_page_free_bytes();
  // Negated so that NaN, like a negative answer, gives nothing; `bytes < 0` would let NaN through
  // to the cast, which is undefined for it.
  if (!(bytes >= 0)) return std::nullopt;
  return static_cast<uint64_t>(bytes);
}

std::string StoredFiles::write(std::string_view name, std::string_view data) {
  if (!isPlainFileName(name)) return folder_.write(name, data);  // refused there, in its words
  // The page wants UTF-8, while folder_ below gets the name as the game spelled it.
  const std::string utf8Name = toUtf8(name);
  const int refusal = tarvos_page_store_file(utf8Name.c_str(), data.data(), static_cast<int>(data.size()));
  if (refusal != kStoreDone) return storeRefusalReason(refusal);
  return folder_.write(name, data);
}

std::string storeRefusalReason(int refusal) {
  switch (refusal) {
    case kStoreFull: return fromUtf8(N_("der Speicher des Browsers ist voll"));
    case kStoreTooSlow: return fromUtf8(N_("der Speicher des Browsers antwortet nicht"));
    // kStoreRefused (3) lands here, as would any code without a case; write asks only after ruling
    // out kStoreDone, which would also read as a refusal.
    default: return fromUtf8(N_("der Browser verweigert das Speichern"));
  }
}

}  // namespace tarvos
