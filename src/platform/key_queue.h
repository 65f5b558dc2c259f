// key_queue.h: the keys typed ahead, kept in order until the game reads them; one queue
// for every front end, so that all of them keep the same keys.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/platform.h"

namespace tarvos {

class KeyQueue {
 public:
  // Far above what a player types ahead (all of one king's orders at once are about 130
  // keys), so only a stuck key or a cat on the keyboard ever fills it.
  static constexpr size_t kLimit = 4096;

  // A full queue rings this sound's beep.
  explicit KeyQueue(Sound& sound) : sound_(sound) {}

  // Keeps the key; when the queue is full the key is dropped with the beep, as a full
  // keyboard buffer did.
  void push(const Key& key);
  std::optional<Key> pop();
  bool empty() const { return keys_.empty(); }
  size_t size() const { return keys_.size(); }

 private:
  Sound& sound_;
  std::deque<Key> keys_;
};

}  // namespace tarvos
