// draw_icons.cpp: a build step that draws the game's icon in the sizes of the desktop's
// icon theme. Usage: tarvos_draw_icons FOLDER NAME SIZE...
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/icon.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: tarvos_draw_icons FOLDER NAME SIZE...\n";
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << "tarvos_draw_icons: a size from 16 to 1024, not '" << argv[i] << "'\n";
      return 2;
    }
    sizes.push_back(size);
  }
  const std::string error = tarvos::writeIcons(argv[1], argv[2], sizes);
  if (!error.empty()) {
    std::cerr << "tarvos_draw_icons: " << error << "\n";
    return 1;
  }
  return 0;
}
