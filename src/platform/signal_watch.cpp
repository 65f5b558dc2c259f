// signal_watch.cpp: a self-pipe for signals, and the terminal's emergency restore.
#include "platform/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvos {
namespace {

// A signal handler can only reach plain data; one watch exists at a time.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t terminateRequested = 0;
volatile sig_atomic_t resizeRequested = 0;

int restoreFd = -1;
char resetBytes[512];
size_t resetLength = 0;
bool haveSavedModes = false;
struct termios savedModes;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kResizeSignal = SIGWINCH;
constexpr int kDeadlineSignal = SIGALRM;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
constexpr int kMaxSignal = 65;
struct sigaction previous[kMaxSignal];

// Only async-signal-safe calls: write and tcsetattr.
void restoreTerminalNow() {
  if (restoreFd < 0) return;
  size_t done = 0;
  while (done < resetLength) {
    const ssize_t n = write(restoreFd, resetBytes + done, resetLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (haveSavedModes) tcsetattr(restoreFd, TCSANOW, &savedModes);
}

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(wakePipe[1], &byte, 1);
}

// Once the program is on its way out (keeping the war, giving the screen back), a further
// end signal gives it this long before it is ended from here, with the first one's status.
constexpr unsigned kSecondsToEndAfterAnotherSignal = 5;
volatile sig_atomic_t endDeadlineSet = 0;

void onEndSignal(int signal) {
  const int savedErrno = errno;
  if (terminateRequested != 0) {
    // Asked again (SIGHUP and SIGTERM as a terminal window closes): the war being written
    // is not cut off; only a program stuck before it reaches a wait is ended, at the deadline.
    if (endDeadlineSet == 0) {
      endDeadlineSet = 1;
      alarm(kSecondsToEndAfterAnotherSignal);
    }
    errno = savedErrno;
    return;
  }
  terminateRequested = signal;
  wake();
  errno = savedErrno;
}

void onEndDeadline(int) {
  restoreTerminalNow();
  _exit(128 + terminateRequested);
}

void onResize(int) {
  const int savedErrno = errno;
  resizeRequested = 1;
  wake();
  errno = savedErrno;
}

void onCrash(int signal) {
  restoreTerminalNow();
  // Let the signal do what it did before (a core dump, a sanitizer's report).
  sigaction(signal, &previous[signal], nullptr);
  raise(signal);
}

bool catchSignal(int signal, void (*handler)(int)) {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // One end signal is handled whole before the next: else the kernel would run the handler
  // of the later signal first, on top of the earlier one's, and the later one would count
  // as the first.
  for (int end : kEndSignals) sigaddset(&action.sa_mask, end);
  action.sa_flags = SA_RESTART;
  return sigaction(signal, &action, &previous[signal]) == 0;
}

}  // namespace

bool SignalWatch::install(std::string& error) {
  if (installed_) return true;
  if (wakePipe[0] >= 0) {
    error = "the signals are already watched by this program";
    return false;
  }
  if (pipe(wakePipe) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    wakePipe[0] = wakePipe[1] = -1;
    return false;
  }
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  terminateRequested = 0;
  resizeRequested = 0;
  endDeadlineSet = 0;
  for (int signal : kEndSignals) catchSignal(signal, onEndSignal);
  catchSignal(kResizeSignal, onResize);
  catchSignal(kDeadlineSignal, onEndDeadline);
  for (int signal : kCrashSignals) catchSignal(signal, onCrash);
  installed_ = true;
  return true;
}

void SignalWatch::uninstall() {
  if (!installed_) return;
  // The program got out in time: the deadline of a second signal is off.
  alarm(0);
  endDeadlineSet = 0;
  for (int signal : kEndSignals) sigaction(signal, &previous[signal], nullptr);
  sigaction(kResizeSignal, &previous[kResizeSignal], nullptr);
  sigaction(kDeadlineSignal, &previous[kDeadlineSignal], nullptr);
  for (int signal : kCrashSignals) sigaction(signal, &previous[signal], nullptr);
  restoreFd = -1;
  resetLength = 0;
  haveSavedModes = false;
  close(wakePipe[0]);
  close(wakePipe[1]);
  wakePipe[0] = wakePipe[1] = -1;
  installed_ = false;
}

void SignalWatch::setEmergencyRestore(int terminalFd, const struct termios* shellModes, const std::string& bytes) {
  restoreFd = -1;
  haveSavedModes = shellModes != nullptr;
  if (shellModes) savedModes = *shellModes;
  resetLength = bytes.size() < sizeof resetBytes ? bytes.size() : sizeof resetBytes;
  std::memcpy(resetBytes, bytes.data(), resetLength);
  restoreFd = terminalFd;
}

int SignalWatch::wakeFd() const { return wakePipe[0]; }

SignalWatch::Pending SignalWatch::take() {
  Pending pending;
  if (!installed_) return pending;
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
  if (resizeRequested) {
    resizeRequested = 0;
    pending.resized = true;
  }
  pending.terminateSignal = terminateRequested;
  return pending;
}

}  // namespace tarvos
