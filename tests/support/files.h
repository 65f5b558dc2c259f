// files.h: a whole file's bytes, and the worlds that come with the game, for tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarvos::testing {

// The bytes of the file; nothing where it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The bytes of worlds/NAME.tvr as the game ships it.
inline std::string shippedWorldFile(const std::string& name) {
  return fileBytes(std::filesystem::path(TARVOS_SOURCE_DIR) / "worlds" / (name + ".tvr"));
}

}  // namespace tarvos::testing
