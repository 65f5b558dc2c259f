// signal_watch.h: the signals that end the game or resize its terminal, for the front ends
// that own a screen (terminal, window). SIGINT, SIGTERM and SIGHUP from outside, and a
// resized terminal, are noted and wake the program's next wait, which then ends the program
// (status 128 + the signal) or repaints. A further request to end gives the program a few
// seconds to finish its way out (the war being kept) before it is ended with the status of
// the first; a crash restores the terminal from inside the handler first.
#pragma once

#include <termios.h>

#include <string>

namespace tarvos {

class SignalWatch {
 public:
  SignalWatch() = default;
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;
  ~SignalWatch() { uninstall(); }

  // Catches the signals; only one watch can be installed at a time.
  bool install(std::string& error);
  void uninstall();
  bool installed() const { return installed_; }

  // What the handlers write to the terminal, and the terminal modes they put back (the
  // shell's, if known), when the process must end without the normal way out.
  void setEmergencyRestore(int terminalFd, const struct termios* shellModes, const std::string& resetBytes);

  // Readable whenever a signal has come since the last take().
  int wakeFd() const;

  struct Pending {
    bool resized = false;
    int terminateSignal = 0;  // SIGINT, SIGTERM or SIGHUP; 0 for none
  };
  Pending take();

 private:
  bool installed_ = false;
};

}  // namespace tarvos
