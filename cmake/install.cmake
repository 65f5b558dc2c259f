# install.cmake: the game as a desktop installs it: the program, the shipped worlds, the
# desktop entry, the icons the game draws itself, the man page and the AppStream metainfo;
# and the tests of the installed game and of its Debian package.
include(GNUInstallDirs)

set(TARVOS_PACKAGE_NAME tarvos-realm)
set(TARVOS_ICON_SIZES 16 24 32 48 64 128 256)
set(TARVOS_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${TARVOS_PACKAGE_NAME})
set(TARVOS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${TARVOS_PACKAGE_NAME})

# CHANGELOG.md tells what each version brought; its newest entry must be this version, so
# that the program, the man page, the metainfo and the package all say the same.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md TARVOS_RELEASE_LINE REGEX "^## [0-9]" LIMIT_COUNT 1)
if(NOT TARVOS_RELEASE_LINE MATCHES "^## ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)")
  message(FATAL_ERROR "CHANGELOG.md: the newest entry must start '## VERSION (YYYY-MM-DD)'")
endif()
set(TARVOS_RELEASE_DATE ${CMAKE_MATCH_2})
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}")
endif()

# The release notes of the metainfo, from CHANGELOG.md: each "## VERSION (DATE)" a release,
# each "- " item with the indented lines that go on with it an item of its list. A ";" or a
# bracket would split or join CMake's list of lines, so they stand as words meanwhile.
file(READ ${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog)
string(REPLACE ";" "@semicolon@" changelog "${changelog}")
string(REPLACE "[" "@open@" changelog "${changelog}")
string(REPLACE "]" "@close@" changelog "${changelog}")
string(REPLACE "\n" ";" changelog_lines "${changelog}")
# An item of the changelog as the text of an XML element, without Markdown's backticks.
function(tarvos_release_item item)
  string(REPLACE "&" "&amp;" item "${item}")
  string(REPLACE "<" "&lt;" item "${item}")
  string(REPLACE ">" "&gt;" item "${item}")
  string(REPLACE "`" "" item "${item}")
  string(REPLACE "@semicolon@" ";" item "${item}")
  string(REPLACE "@open@" "[" item "${item}")
  string(REPLACE "@close@" "]" item "${item}")
  set(TARVOS_RELEASES "${TARVOS_RELEASES}          <li>${item}</li>\n" PARENT_SCOPE)
endfunction()
set(TARVOS_RELEASES "")
set(item "")
set(in_release OFF)
foreach(line IN LISTS changelog_lines ITEMS "## end")
  if(NOT item STREQUAL "" AND NOT line MATCHES "^  +[^ ]")
    tarvos_release_item("${item}")
    set(item "")
  endif()
  if(line MATCHES "^## ")
    if(in_release)
      string(APPEND TARVOS_RELEASES "        </ul>\n      </description>\n    </release>\n")
    endif()
    set(in_release OFF)
    if(line MATCHES "^## ([0-9.]+) \\(([0-9-]+)\\)$")
      string(APPEND TARVOS_RELEASES "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
                                    "      <description>\n        <ul>\n")
      set(in_release ON)
    endif()
  elseif(in_release AND line MATCHES "^- (.*)$")
    set(item "${CMAKE_MATCH_1}")
  elseif(NOT item STREQUAL "" AND line MATCHES "^  +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" TARVOS_RELEASES "${TARVOS_RELEASES}")
# Where the homepage keeps the pictures of packaging/screenshots.sh, which the build makes.
set(TARVOS_SCREENSHOTS_URL ${TARVOS_HOMEPAGE}screenshots/)

# The program finds its worlds and catalogs from where it lies, so an install under any
# prefix (or a package unpacked anywhere) plays with its own.
file(RELATIVE_PATH TARVOS_WORLDS_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${TARVOS_DATA_DIR}/worlds)
target_compile_definitions(tarvos_desktop PRIVATE TARVOS_WORLDS_FROM_PROGRAM="${TARVOS_WORLDS_FROM_PROGRAM}")
file(RELATIVE_PATH TARVOS_LOCALE_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(tarvos PRIVATE TARVOS_LOCALE_FROM_PROGRAM="${TARVOS_LOCALE_FROM_PROGRAM}")

install(TARGETS tarvos tarvos-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/worlds/ DESTINATION ${TARVOS_DATA_DIR}/worlds FILES_MATCHING PATTERN "*.tvr")
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/LICENSE
  DESTINATION ${TARVOS_DOC_DIR})

# The desktop entry names the icon and the window's class; the metainfo names the entry and
# the version. Where the program is installed outside bin (/usr/games for a Debian
# package), the entry names it in full, since not every desktop session has that folder in
# its PATH.
if(CMAKE_INSTALL_BINDIR STREQUAL "bin")
  set(TARVOS_DESKTOP_EXEC tarvos)
else()
  set(TARVOS_DESKTOP_EXEC ${CMAKE_INSTALL_FULL_BINDIR}/tarvos)
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/tarvos-realm.desktop.in
  ${CMAKE_BINARY_DIR}/packaging/${TARVOS_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tarvos-realm.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TARVOS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TARVOS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TARVOS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons: the game draws its crown at each size while it is built.
add_executable(tarvos_draw_icons ${CMAKE_SOURCE_DIR}/packaging/draw_icons.cpp)
target_link_libraries(tarvos_draw_icons PRIVATE tarvos_desktop)
set(TARVOS_ICONS)
foreach(size ${TARVOS_ICON_SIZES})
  list(APPEND TARVOS_ICONS ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${TARVOS_APP_ID}.png)
endforeach()
list(APPEND TARVOS_ICONS ${CMAKE_BINARY_DIR}/icons/scalable/apps/${TARVOS_APP_ID}.svg)
add_custom_command(OUTPUT ${TARVOS_ICONS}
  COMMAND tarvos_draw_icons ${CMAKE_BINARY_DIR}/icons ${TARVOS_APP_ID} ${TARVOS_ICON_SIZES}
  DEPENDS tarvos_draw_icons
  COMMENT "Drawing the icons")
add_custom_target(tarvos_icons ALL DEPENDS ${TARVOS_ICONS})
foreach(icon ${TARVOS_ICONS})
  file(RELATIVE_PATH icon_path ${CMAKE_BINARY_DIR}/icons ${icon})
  get_filename_component(icon_folder ${icon_path} DIRECTORY)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${icon_folder})
endforeach()

# The screenshots the metainfo names, made by the game while it is built; the homepage
# shows them at TARVOS_SCREENSHOTS_URL.
set(TARVOS_SCREENSHOTS ${CMAKE_BINARY_DIR}/screenshots/title.png ${CMAKE_BINARY_DIR}/screenshots/war.png
  ${CMAKE_BINARY_DIR}/screenshots/analysis.png)
add_custom_command(OUTPUT ${TARVOS_SCREENSHOTS}
  COMMAND bash ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh $<TARGET_FILE:tarvos> ${CMAKE_SOURCE_DIR}
    ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS tarvos ${CMAKE_SOURCE_DIR}/packaging/screenshots.sh
  COMMENT "Playing a war for the screenshots")
add_custom_target(tarvos_screenshots ALL DEPENDS ${TARVOS_SCREENSHOTS})

# The man page: the options as --help lists them, the rest from packaging/tarvos.h2m.
find_program(TARVOS_HELP2MAN help2man)
if(TARVOS_HELP2MAN)
  set(TARVOS_MAN_PAGE ${CMAKE_BINARY_DIR}/man/tarvos.6)
  add_custom_command(OUTPUT ${TARVOS_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${TARVOS_HELP2MAN} --no-info --section=6 --manual=Games
      "--name=turn-based war game of two kings"
      --include=${CMAKE_SOURCE_DIR}/packaging/tarvos.h2m --output=${TARVOS_MAN_PAGE} $<TARGET_FILE:tarvos>
    DEPENDS tarvos ${CMAKE_SOURCE_DIR}/packaging/tarvos.h2m
    COMMENT "Writing the man page")
  add_custom_target(tarvos_man_page ALL DEPENDS ${TARVOS_MAN_PAGE})
  install(FILES ${TARVOS_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The relay server's, the same way from packaging/tarvos-server.h2m.
  set(TARVOS_SERVER_MAN_PAGE ${CMAKE_BINARY_DIR}/man/tarvos-server.6)
  add_custom_command(OUTPUT ${TARVOS_SERVER_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${TARVOS_HELP2MAN} --no-info --section=6 --manual=Games
      "--name=relay server of online wars of Tarvos-Realm"
      --include=${CMAKE_SOURCE_DIR}/packaging/tarvos-server.h2m --output=${TARVOS_SERVER_MAN_PAGE}
      $<TARGET_FILE:tarvos-server>
    DEPENDS tarvos-server ${CMAKE_SOURCE_DIR}/packaging/tarvos-server.h2m
    COMMENT "Writing the server's man page")
  add_custom_target(tarvos_server_man_page ALL DEPENDS ${TARVOS_SERVER_MAN_PAGE})
  install(FILES ${TARVOS_SERVER_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  set(TARVOS_MAN_PAGE_MADE yes)
else()
  message(STATUS "help2man not found: the man page is not made (scripts/install-deps installs it)")
  set(TARVOS_MAN_PAGE_MADE no)
endif()

# What the tests of the installed game need to know of this build.
configure_file(${CMAKE_SOURCE_DIR}/packaging/package.env.in ${CMAKE_BINARY_DIR}/packaging/package.env @ONLY)

if(TARVOS_TESTS)
  # Skipped with a reason (status 77) where a tool it needs is missing. The Debian package
  # is tested by scripts/test, which builds it once from the source.
  add_test(NAME desktop.install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/install_test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop.install PROPERTIES SKIP_RETURN_CODE 77)
endif()
