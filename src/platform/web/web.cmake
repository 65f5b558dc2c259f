# web.cmake: the browser edition's program: the game core and the web front end compiled to
# WebAssembly, and the page around them. Configure with emscripten's toolchain file and
#   -DTARVOS_WEB=ON -DTARVOS_FONT_DATA=path/to/tarvos_font_data
# where tarvos_font_data comes from a desktop build (scripts/web does all this): the PC font
# is rasterised at build time into a table the program embeds.
set(TARVOS_FONT_DATA "" CACHE FILEPATH "tarvos_font_data of a desktop build")
set(TARVOS_DRAW_ICONS "" CACHE FILEPATH "tarvos_draw_icons of a desktop build")
set(TARVOS_WEB_PAGE "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is put together")
if(NOT TARVOS_FONT_DATA OR NOT TARVOS_DRAW_ICONS)
  message(FATAL_ERROR "the browser edition needs -DTARVOS_FONT_DATA=<tarvos_font_data of a desktop build> "
                      "and -DTARVOS_DRAW_ICONS=<tarvos_draw_icons of a desktop build>")
endif()

set(web_folder ${CMAKE_SOURCE_DIR}/src/platform/web)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp
  COMMAND ${TARVOS_FONT_DATA} ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp
  DEPENDS ${TARVOS_FONT_DATA}
  COMMENT "Rasterising the PC font")

add_executable(tarvos ${CMAKE_SOURCE_DIR}/src/main_web.cpp ${web_folder}/web_frontend.cpp ${web_folder}/web_keys.cpp ${web_folder}/web_storage.cpp
  ${web_folder}/web_connection.cpp ${web_folder}/embedded_font.cpp ${CMAKE_BINARY_DIR}/pc_font_glyphs.cpp)
tarvos_expose_headers(tarvos platform/web)
target_link_libraries(tarvos PRIVATE tarvos_app tarvos_remote tarvos_core)
add_dependencies(tarvos tarvos_catalogs)
set_target_properties(tarvos PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TARVOS_WEB_PAGE})
set_property(TARGET tarvos APPEND PROPERTY LINK_DEPENDS ${web_folder}/library_tarvos.js ${CATALOG_FILES})
# The shipped worlds and the catalogs are files of the program's own file system.
target_link_options(tarvos PRIVATE
  -sENVIRONMENT=web
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['tarvos_page_wait','tarvos_page_sleep','tarvos_page_store_file']"
  -lwebsocket.js
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "SHELL:--js-library ${web_folder}/library_tarvos.js"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/worlds@/shipped"
  "SHELL:--embed-file ${CMAKE_BINARY_DIR}/locale@/locale")

# The page's own files beside the program.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${web_folder}/page/*)
foreach(page_file ${WEB_PAGE_FILES})
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${TARVOS_WEB_PAGE}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${TARVOS_WEB_PAGE}/${name} DEPENDS ${page_file})
  list(APPEND web_page_outputs ${TARVOS_WEB_PAGE}/${name})
endforeach()
# The page's icons: the game's crown, drawn at build time as for the desktop's menus.
set(web_icon_sizes 32 192 512)
foreach(size ${web_icon_sizes})
  list(APPEND web_page_outputs ${TARVOS_WEB_PAGE}/icon-${size}.png)
  list(APPEND web_icon_copies COMMAND ${CMAKE_COMMAND} -E copy
    ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/tarvos.png ${TARVOS_WEB_PAGE}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${TARVOS_WEB_PAGE}/icon-32.png ${TARVOS_WEB_PAGE}/icon-192.png ${TARVOS_WEB_PAGE}/icon-512.png
  COMMAND ${TARVOS_DRAW_ICONS} ${CMAKE_BINARY_DIR}/icons tarvos ${web_icon_sizes}
  ${web_icon_copies}
  DEPENDS ${TARVOS_DRAW_ICONS}
  COMMENT "Drawing the page's icons")
add_custom_target(tarvos_page ALL DEPENDS ${web_page_outputs})
