# web_platform.cmake: the platform layer of the browser edition: the screens, the interfaces,
# code page 437, the files and the tone synthesis, without the PNG writer (libpng), the font
# reader (FreeType) and the headless front end, which need what emscripten cannot fetch here.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "TARVOS_WEB needs emscripten's toolchain (scripts/web configures it)")
endif()
# ProgramEnd and the other exceptions are caught, so every library is built with them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/audio/*.cpp)
list(REMOVE_ITEM PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/font.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/png_file.cpp)
add_library(tarvos_platform STATIC ${PLATFORM_SOURCES})
