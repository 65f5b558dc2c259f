// pseudo_terminal.h: a terminal in a box for tests and measurements. The program side is
// a pseudo-terminal that the front end opens like a real one; this side types keys into it
// and collects every byte the front end writes, as a terminal emulator would receive them.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tarvos {

class PseudoTerminal {
 public:
  // Throws std::runtime_error when the system has no pseudo-terminals.
  PseudoTerminal(int columns, int lines);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The program's side: hand it to the front end as input and output.
  int programFd() const { return program_; }
  // Sends bytes as typed on the keyboard.
  void type(std::string_view bytes);
  // Changes the window size, as a resized terminal window does.
  void resize(int columns, int lines);
  // Everything written on the program's side since the last call, up to this moment.
  std::string takeOutput();

 private:
  void readLoop();

  int master_ = -1;
  int program_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string received_;
  std::thread reader_;
};

}  // namespace tarvos
