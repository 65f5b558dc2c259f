// pseudo_terminal.cpp: a pseudo-terminal pair with a reader thread on the terminal's side.
#include "platform/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tarvos {
namespace {

// Written on the program's side after its output, to tell where "up to now" ends. The
// front end never writes an application program command.
constexpr std::string_view kSyncMark = "\x1b_tarvos-sync\x1b\\";

void writeAll(int fd, std::string_view bytes) {
  // A write may take only part of the bytes; the rest goes round again, and a call interrupted by
  // a signal is repeated.
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(std::string("pseudo-terminal write failed: ") + std::strerror(errno));
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

PseudoTerminal::PseudoTerminal(int columns, int lines) {
  // O_NOCTTY, here and on the other side, keeps the pair from becoming this process's controlling
  // terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    // The destructor does not run when a constructor throws, so each failure below closes by hand
    // what was opened before it.
    if (master_ >= 0) close(master_);
    throw std::runtime_error("no pseudo-terminal available");
  }
  char name[128];
  // The name must be filled in before open uses it, which the order of the || ensures.
  if (ptsname_r(master_, name, sizeof name) != 0 || (program_ = ::open(name, O_RDWR | O_NOCTTY)) < 0) {
    close(master_);
    throw std::runtime_error("cannot open the pseudo-terminal");
  }
  resize(columns, lines);
  if (pipe(stopPipe_) != 0) {
    close(program_);
    close(master_);
    throw std::runtime_error("cannot create a pipe");
  }
  // Started last, since readLoop uses master_ and stopPipe_ from its first pass.
  reader_ = std::thread([this] { readLoop(); });
}

PseudoTerminal::~PseudoTerminal() {
  const char stop = 1;
  // The reader polls without a timeout, so this byte is what wakes it. It is joined before
  // anything is closed, so that it never polls a closed descriptor.
  [[maybe_unused]] const ssize_t ignored = write(stopPipe_[1], &stop, 1);
  reader_.join();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  close(program_);
  close(master_);
}

void PseudoTerminal::type(std::string_view bytes) { writeAll(master_, bytes); }

void PseudoTerminal::resize(int columns, int lines) {
  struct winsize size {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(lines);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PseudoTerminal::takeOutput() {
  // Written before the lock is taken: if the terminal's buffer is full, this write waits for the
  // reader to drain it, and the reader needs the mutex to store what it read.
  writeAll(program_, kSyncMark);
  std::unique_lock lock(mutex_);
  size_t at = std::string::npos;
  // The whole buffer is searched each time because the mark can arrive split over two reads. With
  // "ab" before the 15-byte mark, at is 2: "ab" is returned, 17 bytes are erased and later output
  // stays for the next call.
  arrived_.wait(lock, [&] { return (at = received_.find(kSyncMark)) != std::string::npos; });
  std::string output = received_.substr(0, at);
  received_.erase(0, at + kSyncMark.size());
  return output;
}

void PseudoTerminal::readLoop() {
  char buffer[4096];
  for (;;) {
    struct pollfd fds[2] = {{master_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Looked at before the output, so a stop ends the loop even while more is waiting to be read.
    if (fds[1].revents) return;
    // Readable data goes before a hangup: if both are reported, the data is read first and a later
    // pass ends the loop.
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) {
        // Held only for the append, not during poll or read, so takeOutput can search while the
        // reader waits.
        std::lock_guard lock(mutex_);
        received_.append(buffer, static_cast<size_t>(n));
        arrived_.notify_all();
      }
    } else if (fds[0].revents) {
      return;
    }
  }
}

}  // namespace tarvos
