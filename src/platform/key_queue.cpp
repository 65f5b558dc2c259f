// key_queue.cpp: keys typed ahead, up to the limit.
#include "platform/key_queue.h"

namespace tarvos {

void KeyQueue::push(const Key& key) {
  if (keys_.size() >= kLimit) {
    sound_.beep();
    return;
  }
  keys_.push_back(key);
}

std::optional<Key> KeyQueue::pop() {
  if (keys_.empty()) return std::nullopt;
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace tarvos
