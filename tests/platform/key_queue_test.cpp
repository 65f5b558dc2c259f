// Keys typed ahead: every front end keeps them in order far beyond what a player types, and
// only a full buffer drops a key, with the beep.
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace tarvos {
namespace {

// All of one king's orders typed at once, while the program was busy: 26 armies of five
// letters and Enter, some more.
TEST(KeysTypedAhead, AllOrdersOfAKingTypedAtOnceArriveInOrder) {
  Screens screens;
  HeadlessFrontend frontend(screens, {});
  std::vector<Key> typed;
  for (int army = 0; army < 26; ++army) {
    for (const char* letter : {"n", "s", "w", "o", "0"}) typed.push_back(letter);
    typed.push_back(keys::kEnter);
  }
  for (const Key& key : typed) frontend.typeAhead(key);
  std::vector<Key> read;
  while (auto key = frontend.pollKey()) read.push_back(*key);
  EXPECT_EQ(read, typed);
  EXPECT_TRUE(frontend.sounds().empty());
}

TEST(KeysTypedAhead, OnlyAKeyBeyondTheFullBufferIsDroppedWithTheBeep) {
  Screens screens;
  HeadlessFrontend frontend(screens, {});
  for (size_t i = 0; i < KeyQueue::kLimit; ++i) frontend.typeAhead(std::string(1, static_cast<char>('a' + i % 26)));
  EXPECT_TRUE(frontend.sounds().empty());
  frontend.typeAhead("x");
  frontend.typeAhead("y");
  const std::vector<SoundEvent> beeps = {{SoundEvent::Kind::Tone, 800, 0.25}, {SoundEvent::Kind::Tone, 800, 0.25}};
  EXPECT_EQ(frontend.sounds(), beeps);
  size_t count = 0;
  while (auto key = frontend.pollKey()) {
    EXPECT_EQ(*key, std::string(1, static_cast<char>('a' + count % 26))) << count;
    ++count;
  }
  EXPECT_EQ(count, KeyQueue::kLimit);
  frontend.typeAhead("z");  // room again
  EXPECT_EQ(frontend.pollKey(), Key("z"));
}

}  // namespace
}  // namespace tarvos
