// font_data_tool.cpp: tarvos_font_data OUTPUT.cpp [FONT.ttf]: rasterises the installed PC
// font (or the one given) once, at build time, into the table the browser edition embeds.
// OUTPUT.cpp is left untouched when it already holds that table, so nothing rebuilds.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/font.h"
#include "platform/web/embedded_font.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: tarvos_font_data OUTPUT.cpp [FONT.ttf]\n";
    return 2;
  }
  std::string error;
  const auto font = argc == 3 ? tarvos::PcFont::load(argv[2], error) : tarvos::PcFont::loadInstalled(error);
  if (!font) {
    std::cerr << "tarvos_font_data: " << error << "\n";
    return 1;
  }
  const std::string source = tarvos::glyphRowsSource(*font);
  std::ifstream existing(argv[1], std::ios::binary);
  std::stringstream old;
  old << existing.rdbuf();
  if (existing && old.str() == source) return 0;
  existing.close();
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << source;
  if (!out.flush()) {
    std::cerr << "tarvos_font_data: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
