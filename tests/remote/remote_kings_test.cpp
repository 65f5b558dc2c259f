// remote_kings_test.cpp: the keys of a turn as bytes, and the seats' secrets kept on disk.
#include "remote/remote_kings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace tarvos::remote {
namespace {

TEST(RemoteKeys, KeysGoAsBytesAndComeBackTheSame) {
  const std::vector<Key> keys = {" ", "n", "0", keys::kUp, "\r", std::string("\0;", 2), "%"};
  const std::string bytes = keyBytes(keys);
  EXPECT_EQ(bytes.size(), 9u);
  EXPECT_EQ(keysOf(bytes), keys);
  // A zero must have its scan code behind it.
  EXPECT_FALSE(keysOf(std::string("n\0", 2)));
}

TEST(RemoteKeptSeats, SecretsAreKeptForTheOwnerAloneAndStrangeLinesSkipped) {
  testing::TempFolder folder("kept-seats");
  const std::string path = (folder / "seats").string();
  const KeptSeat seat{"ws://127.0.0.1:8765", "23456789abcd", 2, "0123456789abcdef0123456789abcdef", true};
  ASSERT_EQ(writeKeptSeats(path, {seat}), "");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  {
    std::FILE* file = std::fopen(path.c_str(), "a");
    std::fputs("ws://x 23456789abcd 3 0123456789abcdef0123456789abcdef 0\nnonsense\n", file);
    std::fclose(file);
  }
  const std::vector<KeptSeat> read = readKeptSeats(path);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].token, seat.token);
  EXPECT_EQ(read[0].side, 2);
  EXPECT_TRUE(read[0].host);
}

}  // namespace
}  // namespace tarvos::remote
