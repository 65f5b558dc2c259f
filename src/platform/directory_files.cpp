// directory_files.cpp: reading, listing and safely replacing files.
#include "platform/directory_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/cp437.h"

namespace tarvos {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size() + 1) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  return tail[0] == '.' && sameFileName(tail.substr(1), extension);
}

}  // namespace

// The rare errors without words of their own get a general reason with the system's number,
// so the screen never shows the system's English words.
std::string fileErrorReason(int error) {
  switch (error) {
    case ENOENT: return fromUtf8(N_("Datei nicht gefunden"));
    case EACCES:
    case EPERM: return fromUtf8(N_("Zugriff verweigert"));
    case ENOSPC: return fromUtf8(N_("Diskette voll - kein Platz mehr"));
    case EDQUOT: return fromUtf8(N_("kein Platz mehr für diesen Benutzer"));
    case EROFS: return fromUtf8(N_("Datenträger ist schreibgeschützt"));
    case EISDIR: return fromUtf8(N_("ist ein Verzeichnis"));
    case ENOTDIR: return fromUtf8(N_("ist kein Verzeichnis"));
    case ENAMETOOLONG: return fromUtf8(N_("Name zu lang"));
    case ELOOP: return fromUtf8(N_("zu viele symbolische Verknüpfungen"));
    case EIO: return fromUtf8(N_("Lese- oder Schreibfehler des Datenträgers"));
    case EMFILE:
    case ENFILE: return fromUtf8(N_("zu viele offene Dateien"));
    case ETXTBSY:
    case EBUSY: return fromUtf8(N_("Datei ist in Gebrauch"));
    case EFBIG: return fromUtf8(N_("Datei ist zu groß"));
    case ENXIO:
    case ENODEV: return fromUtf8(N_("Gerät nicht bereit"));
    default: {
      std::string reason = fromUtf8(N_("Fehler des Dateisystems Nr. %s"));
      return reason.replace(reason.find("%s"), 2, std::to_string(error));
    }
  }
}

namespace {

// The hidden files a write goes through: ".tarvos-" and six letters or digits.
constexpr std::string_view kTemporaryPrefix = ".tarvos-";
constexpr std::string_view kTemporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporaryRandomLetters = 6;

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomLetters || !name.starts_with(kTemporaryPrefix)) return false;
  return name.substr(kTemporaryPrefix.size()).find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// Creates a new temporary file in the folder as any new file is created, with the mode
// the user's umask allows (mkstemp would make it private). Returns its descriptor, or -1
// with errno set.
int createTemporary(const std::string& directory, std::string& path) {
  std::random_device seed;
  std::mt19937 draw(seed());
  std::uniform_int_distribution<size_t> letter(0, kTemporaryLetters.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    path = directory + "/" + std::string(kTemporaryPrefix);
    for (size_t i = 0; i < kTemporaryRandomLetters; ++i) path += kTemporaryLetters[letter(draw)];
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of data, or stops with the error (ENOSPC after limit bytes, as a full disk).
int writeWhole(int fd, std::string_view data, size_t limit) {
  size_t written = 0;
  while (written < data.size()) {
    if (written >= limit) return ENOSPC;
    const size_t chunk = std::min(data.size() - written, limit - written);
    const ssize_t put = ::write(fd, data.data() + written, chunk);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    written += static_cast<size_t>(put);
  }
  return 0;
}

}  // namespace

bool sameFileName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 32 || byte == 127) return false;
  }
  return true;
}

std::optional<std::string> DirectoryFiles::findIgnoringCase(std::string_view name) const {
  DIR* dir = opendir(directory_.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> exact;
  std::optional<std::string> other;
  while (dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName == name) exact = std::string(entryName);
    else if (!other && sameFileName(entryName, name)) other = std::string(entryName);
  }
  closedir(dir);
  return exact ? exact : other;
}

std::vector<std::string> DirectoryFiles::list(std::string_view extension) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory_.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    // The folder holds UTF-8 names. One that the game could not show or type back (bytes
    // that are no UTF-8, characters the old set lacks, control characters) is left out.
    const std::string_view diskName = entry->d_name;
    const std::string name = fromUtf8(diskName);
    if (!isPlainFileName(name) || toUtf8(name) != diskName || !hasExtension(name, extension)) continue;
    // A folder or a pipe that is named like a world or a save cannot be opened as one.
    struct stat info {};
    if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<uint64_t> DirectoryFiles::freeBytes() {
  struct statvfs info {};
  if (statvfs(directory_.c_str(), &info) != 0) return std::nullopt;
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

Files::ReadResult DirectoryFiles::read(std::string_view name) {
  ReadResult result;
  if (!isPlainFileName(name)) {
    result.error = fileErrorReason(ENOENT);
    return result;
  }
  const auto actual = findIgnoringCase(toUtf8(name));
  if (!actual) {
    result.error = fileErrorReason(ENOENT);
    return result;
  }
  // Without O_NONBLOCK a pipe of that name would hold the game until something writes to it.
  const int fd = open(pathOf(*actual).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = fileErrorReason(errno);
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = S_ISDIR(info.st_mode) ? fileErrorReason(EISDIR) : fromUtf8(N_("ist keine gewöhnliche Datei"));
    close(fd);
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = fileErrorReason(errno);
      close(fd);
      return result;
    }
    if (got == 0) break;
    result.data.append(buffer, static_cast<size_t>(got));
    if (result.data.size() > (64u << 20)) {  // no world or save is anywhere near this
      result.error = fromUtf8(N_("Datei ist zu groß"));
      close(fd);
      return result;
    }
  }
  close(fd);
  result.ok = true;
  return result;
}

std::string DirectoryFiles::write(std::string_view name, std::string_view data) {
  if (!isPlainFileName(name)) return fromUtf8(N_("ungültiger Dateiname"));
  // Replace an existing file of the same name in any case, so that "FIRST" and "first"
  // never become two files.
  const std::string diskName = toUtf8(name);
  const std::string target = pathOf(findIgnoringCase(diskName).value_or(diskName));
  // An existing file keeps its protection. Renaming over it would bypass it, so a file this
  // user could not open for writing is refused, as the old system refused a write-protected
  // file; one that may be written keeps its mode.
  std::optional<mode_t> keptMode;
  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) {
      return errno == EACCES || errno == EPERM ? fromUtf8(N_("Datei ist schreibgeschützt")) : fileErrorReason(errno);
    }
    close(probe);
    keptMode = old.st_mode & 0777;
  }
  std::string temporary;
  const int fd = createTemporary(directory_, temporary);
  if (fd < 0) return fileErrorReason(errno);
  int error = writeWhole(fd, data, failAfter_.value_or(data.size()));
  if (error == 0 && keptMode && fchmod(fd, *keptMode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return fileErrorReason(error);
  }
  return {};
}

int DirectoryFiles::removeLeftovers() {
  DIR* dir = opendir(directory_.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* entry = readdir(dir)) {
    if (!isTemporaryName(entry->d_name)) continue;
    // Only plain files: a folder or a link of that name is none of ours.
    struct stat info {};
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        unlinkat(dirfd(dir), entry->d_name, 0) == 0) {
      ++removed;
    }
  }
  closedir(dir);
  return removed;
}

std::vector<std::string> MemoryFiles::list(std::string_view extension) {
  std::vector<std::string> names;
  for (const auto& [name, data] : files_) {
    if (hasExtension(name, extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

Files::ReadResult MemoryFiles::read(std::string_view name) {
  ReadResult result;
  for (const auto& [stored, data] : files_) {
    if (isPlainFileName(name) && sameFileName(stored, name)) {
      result.ok = true;
      result.data = data;
      return result;
    }
  }
  result.error = fileErrorReason(ENOENT);
  return result;
}

std::string MemoryFiles::write(std::string_view name, std::string_view data) {
  if (!isPlainFileName(name)) return fromUtf8(N_("ungültiger Dateiname"));
  if (!failReason_.empty()) return failReason_;
  put(std::string(name), std::string(data));
  return {};
}

void MemoryFiles::put(std::string name, std::string data) {
  for (auto& [stored, content] : files_) {
    if (sameFileName(stored, name)) {
      content = std::move(data);
      return;
    }
  }
  files_.emplace_back(std::move(name), std::move(data));
}

std::optional<std::string> MemoryFiles::get(std::string_view name) const {
  for (const auto& [stored, content] : files_) {
    if (sameFileName(stored, name)) return content;
  }
  return std::nullopt;
}

}  // namespace tarvos
