# web_tools.cmake: in the desktop build, the browser edition's pieces that run or are tested
# natively: the key table and the embedded font, and tarvos_font_data, which writes the font's
# table at build time.
set(web_folder ${CMAKE_SOURCE_DIR}/src/platform/web)
add_library(tarvos_web_pieces STATIC ${web_folder}/web_keys.cpp ${web_folder}/embedded_font.cpp)
tarvos_expose_headers(tarvos_web_pieces platform/web)
target_link_libraries(tarvos_web_pieces PUBLIC tarvos_platform)

add_executable(tarvos_font_data ${web_folder}/font_data_tool.cpp)
target_link_libraries(tarvos_font_data PRIVATE tarvos_web_pieces)

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp
  COMMAND tarvos_font_data ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp
  DEPENDS tarvos_font_data
  COMMENT "Rasterising the PC font")
add_library(tarvos_web_font STATIC ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp)
target_link_libraries(tarvos_web_font PUBLIC tarvos_web_pieces)
