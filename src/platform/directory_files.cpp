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

#include "platform/cp437.h"

namespace tarvos {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool hasExtension(std::string_view name, std::string_view extension) {
  if (name.size() <= extension.size() + 1) return false;
  const std::string_view tail = name.substr(name.size() - extension.size() - 1);
  return tail[0] == '.' && sameFileName(tail.substr(1), extension);
}

// Reasons in the game's language; the rare others keep the system's words.
std::string reasonOf(int error) {
  switch (error) {
    case ENOENT: return "Datei nicht gefunden"_cp;
    case EACCES:
    case EPERM: return "Zugriff verweigert"_cp;
    case ENOSPC: return "Diskette voll - kein Platz mehr"_cp;
    case EROFS: return "Datenträger ist schreibgeschützt"_cp;
    case EISDIR: return "ist ein Verzeichnis"_cp;
    case ENAMETOOLONG: return "Name zu lang"_cp;
    default: return std::strerror(error);
  }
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
    if (isPlainFileName(name) && toUtf8(name) == diskName && hasExtension(name, extension)) names.push_back(name);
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
    result.error = reasonOf(ENOENT);
    return result;
  }
  const auto actual = findIgnoringCase(toUtf8(name));
  if (!actual) {
    result.error = reasonOf(ENOENT);
    return result;
  }
  // Without O_NONBLOCK a pipe of that name would hold the game until something writes to it.
  const int fd = open(pathOf(*actual).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = reasonOf(errno);
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = S_ISDIR(info.st_mode) ? reasonOf(EISDIR) : "ist keine gewöhnliche Datei"_cp;
    close(fd);
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = reasonOf(errno);
      close(fd);
      return result;
    }
    if (got == 0) break;
    result.data.append(buffer, static_cast<size_t>(got));
    if (result.data.size() > (64u << 20)) {  // no world or save is anywhere near this
      result.error = "Datei ist zu groß"_cp;
      close(fd);
      return result;
    }
  }
  close(fd);
  result.ok = true;
  return result;
}

std::string DirectoryFiles::write(std::string_view name, std::string_view data) {
  if (!isPlainFileName(name)) return "ungültiger Dateiname"_cp;
  // Replace an existing file of the same name in any case, so that "FIRST" and "first"
  // never become two files.
  const std::string diskName = toUtf8(name);
  const std::string target = pathOf(findIgnoringCase(diskName).value_or(diskName));
  std::string temporary = directory_ + "/.tarvos-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return reasonOf(errno);
  size_t limit = failAfter_.value_or(data.size());
  size_t written = 0;
  int error = 0;
  while (written < data.size()) {
    if (written >= limit) {
      error = ENOSPC;
      break;
    }
    const size_t chunk = std::min(data.size() - written, limit - written);
    const ssize_t put = ::write(fd, data.data() + written, chunk);
    if (put < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    written += static_cast<size_t>(put);
  }
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) {
    if (fchmodat(AT_FDCWD, temporary.c_str(), 0644, 0) != 0) error = errno;
    else if (rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  }
  if (error != 0) {
    unlink(temporary.c_str());
    return reasonOf(error);
  }
  return {};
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
  result.error = reasonOf(ENOENT);
  return result;
}

std::string MemoryFiles::write(std::string_view name, std::string_view data) {
  if (!isPlainFileName(name)) return "ungültiger Dateiname"_cp;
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
