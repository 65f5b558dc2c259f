// directory_files.cpp: reading, listing and safely replacing files.
#include "platform/directory_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/cp437.h"

namespace tarvos {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The order of a listing: without regard to case, as names are matched, so that a folder
// lists the same in every folder; names differing only in case keep their byte order.
bool listedBefore(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(lowerAscii(c)); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  if (less || sameFileName(a, b) == false) return less;
  return a < b;
}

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

// The folder part of a path ("/" for a file at the root).
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names: symbolic links are followed to their target (a relative
// target from the link's own folder), so that a save through a link writes the file the
// link points to and the link stays. Returns 0 or the error (ELOOP for a circle of links).
int followLinks(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links <= 40; ++links) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::string pointsTo(4096, '\0');
    const ssize_t length = readlink(target.c_str(), pointsTo.data(), pointsTo.size());
    if (length < 0) return errno;
    if (static_cast<size_t>(length) == pointsTo.size()) return ENAMETOOLONG;
    pointsTo.resize(static_cast<size_t>(length));
    target = pointsTo.starts_with('/') ? pointsTo : folderOf(target) + "/" + pointsTo;
  }
  return ELOOP;
}

// A file system without locks answers flock so; there a lock protects nothing.
bool locksUnsupported(int error) { return error == ENOLCK || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A hidden file being written, locked for as long as it is open, so that another game
// starting in the same folder sees that it has an owner and leaves it alone. Removed at
// the end unless it became the file it was written for.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      fd_ = createTemporary(folder, path_);
      if (fd_ < 0) {
        error_ = errno;
        return;
      }
      if (flock(fd_, LOCK_EX) != 0 && !locksUnsupported(errno)) break;
      // Between its creation and the lock, a start-up may have found it without an owner
      // and removed it; then it is made again under another name.
      struct stat opened {};
      struct stat named {};
      if (fstat(fd_, &opened) == 0 && lstat(path_.c_str(), &named) == 0 && sameFile(opened, named)) return;
      close(fd_);
      fd_ = -1;
    }
    error_ = errno != 0 ? errno : EEXIST;
    if (fd_ >= 0) {
      unlink(path_.c_str());
      close(fd_);
      fd_ = -1;
    }
  }
  ~TemporaryFile() {
    if (fd_ < 0) return;
    if (!becameTheFile_) unlink(path_.c_str());
    close(fd_);  // only now the lock goes
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  int error() const { return error_; }
  const std::string& path() const { return path_; }
  void becameTheFile() { becameTheFile_ = true; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
  bool becameTheFile_ = false;
};

// Writes the whole data into a new locked temporary file beside target and makes it lasting.
// Returns 0 or the error.
int writeTemporary(TemporaryFile& temporary, std::string_view data, size_t limit, std::optional<mode_t> mode) {
  if (temporary.fd() < 0) return temporary.error();
  int error = writeWhole(temporary.fd(), data, limit);
  if (error == 0 && mode && fchmod(temporary.fd(), *mode) != 0) error = errno;
  if (error == 0 && fsync(temporary.fd()) != 0) error = errno;
  return error;
}

// A file of several hard links is written in place, so that all its names go on showing
// one file. That happens only once the whole new content is safe in the temporary file and
// the room for it is reserved, so that a full disk cannot cut the file short. False when
// the file could not be written so; then the temporary file replaces it under this name.
bool writeInPlace(const std::string& target, std::string_view data, const struct stat& old) {
  const int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat opened {};
  bool ok = fstat(fd, &opened) == 0 && sameFile(opened, old);
// The browser's C library names fallocate but has none.
#if defined(FALLOC_FL_KEEP_SIZE) && !defined(__EMSCRIPTEN__)
  if (ok && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(data.size())) != 0) {
    // Without a reservation, only a content that fits into the blocks the file has.
    ok = static_cast<off_t>(data.size()) <= old.st_size;
  }
#else
  ok = ok && static_cast<off_t>(data.size()) <= old.st_size;
#endif
  ok = ok && writeWhole(fd, data, data.size()) == 0 && ftruncate(fd, static_cast<off_t>(data.size())) == 0 &&
       fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  return ok;
}

// Renames from to to unless to exists; returns 0, EEXIST or the error.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // A hard link is made only where the name is free.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST || (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP)) return errno;
  // A file system without hard links: the name is looked at first, which two games ending
  // at the same instant could still both pass.
  struct stat there {};
  if (lstat(to.c_str(), &there) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// What replaceFileSafely answers for an existing file this user may not write.
constexpr int kWriteProtected = -1;

std::string reasonOf(int error) {
  if (error == 0) return {};
  return error == kWriteProtected ? fromUtf8(N_("Datei ist schreibgeschützt")) : fileErrorReason(error);
}

// Replaces the file path names (through its links) once the new content is written whole.
// Returns 0, kWriteProtected or the error; target is the file written.
int replaceFileSafely(const std::string& path, std::string_view data, size_t limit, std::string& target) {
  if (const int error = followLinks(path, target)) return error;
  // An existing file keeps its protection. Renaming over it would bypass it, so a file this
  // user could not open for writing is refused, as the old system refused a write-protected
  // file; one that may be written keeps its mode.
  std::optional<mode_t> keptMode;
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing) {
    const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return errno == EACCES || errno == EPERM ? kWriteProtected : errno;
    close(probe);
    keptMode = old.st_mode & 0777;
  }
  TemporaryFile temporary(folderOf(target));
  int error = writeTemporary(temporary, data, limit, keptMode);
  if (error == 0 && replacing && old.st_nlink > 1 && writeInPlace(target, data, old)) return 0;
  if (error == 0 && rename(temporary.path().c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) temporary.becameTheFile();
  return error;
}

// Writes a file under a name that must be free; taken tells when it was not.
std::string writeNewFile(const std::string& path, std::string_view data, size_t limit, bool& taken) {
  TemporaryFile temporary(folderOf(path));
  int error = writeTemporary(temporary, data, limit, std::nullopt);
  if (error == 0) error = renameWithoutReplacing(temporary.path(), path);
  taken = error == EEXIST;
  if (error != 0) return fileErrorReason(error);
  temporary.becameTheFile();
  return {};
}

// How old a temporary file must be to count as left behind where the file system has no
// locks to tell whether a running game still writes it.
constexpr time_t kUnlockedLeftoverSeconds = 3600;

// Removes a temporary file of the folder unless a running game holds it: only a plain file,
// and only the very file that was looked at.
bool removeIfNobodyWrites(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  bool remove = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
  if (remove && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    remove = locksUnsupported(errno) && opened.st_mtime < time(nullptr) - kUnlockedLeftoverSeconds;
  }
  struct stat named {};
  remove = remove && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, opened) &&
           unlinkat(folder, name, 0) == 0;
  close(fd);
  return remove;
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
  std::sort(names.begin(), names.end(), listedBefore);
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
  std::string written;
  return reasonOf(replaceFileSafely(pathOf(findIgnoringCase(diskName).value_or(diskName)), data,
                                    failAfter_.value_or(data.size()), written));
}

Files::NewFile DirectoryFiles::writeNew(std::string_view name, std::string_view data, std::string& reason) {
  reason.clear();
  if (!isPlainFileName(name)) {
    reason = fromUtf8(N_("ungültiger Dateiname"));
    return NewFile::Failed;
  }
  const std::string diskName = toUtf8(name);
  if (findIgnoringCase(diskName)) return NewFile::NameTaken;
  bool taken = false;
  reason = writeNewFile(pathOf(diskName), data, failAfter_.value_or(data.size()), taken);
  if (taken) return NewFile::NameTaken;
  return reason.empty() ? NewFile::Written : NewFile::Failed;
}

int DirectoryFiles::removeLeftovers() {
  DIR* dir = opendir(directory_.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* entry = readdir(dir)) {
    if (isTemporaryName(entry->d_name) && removeIfNobodyWrites(dirfd(dir), entry->d_name)) ++removed;
  }
  closedir(dir);
  return removed;
}

GrowingFile::~GrowingFile() {
  if (fd_ >= 0) close(fd_);
}

std::string GrowingFile::start(const std::string& path, std::string_view first) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  std::string target;
  struct stat info {};
  int error = 0;
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    // A device or a pipe (/dev/null, a pipe to another program) is written as it is.
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return std::strerror(errno);
    return append(first) ? "" : std::strerror(errno);
  }
  error = replaceFileSafely(path, first, first.size(), target);
  if (error == kWriteProtected) return "it is write-protected";
  if (error != 0) return std::strerror(error);
  fd_ = open(target.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
  return fd_ < 0 ? std::strerror(errno) : "";
}

bool GrowingFile::append(std::string_view more) {
  if (fd_ < 0) return false;
  if (writeWhole(fd_, more, more.size()) == 0) return true;
  close(fd_);
  fd_ = -1;
  return false;
}

std::vector<std::string> MemoryFiles::list(std::string_view extension) {
  std::vector<std::string> names;
  for (const auto& [name, data] : files_) {
    if (hasExtension(name, extension)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), listedBefore);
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
