// frontend.h: a front end provides the keyboard, the clock and the sound of the machine,
// and shows the two screens. Files are the same for every front end.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tarvos {

class Frontend : public Keyboard, public Clock, public Sound {
 public:
  ~Frontend() override = default;
  // Puts the screen back as the player had it (terminal modes, cursor, window). Called
  // on every way out, also when the program ends by an error; must be safe to call twice.
  virtual void shutdown() {}
  // Shows the title (UTF-8) in the window's title bar or the terminal's, where there is one.
  virtual void setTitle(const std::string& title) { (void)title; }
  // Shows the screens as they stand for that long, taking no keys and heeding no signal: the
  // last words of a program that is ending, where there is a screen to show them.
  virtual void showBeforeTheEnd(double seconds) { (void)seconds; }
};

}  // namespace tarvos
