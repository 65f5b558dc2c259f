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

# The program finds its worlds and catalogs from where it lies, so an install under any
# prefix (or a package unpacked anywhere) plays with its own.
file(RELATIVE_PATH TARVOS_WORLDS_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${TARVOS_DATA_DIR}/worlds)
target_compile_definitions(tarvos_desktop PRIVATE TARVOS_WORLDS_FROM_PROGRAM="${TARVOS_WORLDS_FROM_PROGRAM}")
file(RELATIVE_PATH TARVOS_LOCALE_FROM_PROGRAM /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LOCALEDIR})
target_compile_definitions(tarvos PRIVATE TARVOS_LOCALE_FROM_PROGRAM="${TARVOS_LOCALE_FROM_PROGRAM}")

install(TARGETS tarvos RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The man page: the options as --help lists them, the rest from packaging/tarvos.h2m.
find_program(TARVOS_HELP2MAN help2man)
if(TARVOS_HELP2MAN)
  set(TARVOS_MAN_PAGE ${CMAKE_BINARY_DIR}/man/tarvos.6)
  add_custom_command(OUTPUT ${TARVOS_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${TARVOS_HELP2MAN} --no-info --section=6 --manual=Games
      "--name=a war of two kings on one keyboard"
      --include=${CMAKE_SOURCE_DIR}/packaging/tarvos.h2m --output=${TARVOS_MAN_PAGE} $<TARGET_FILE:tarvos>
    DEPENDS tarvos ${CMAKE_SOURCE_DIR}/packaging/tarvos.h2m
    COMMENT "Writing the man page")
  add_custom_target(tarvos_man_page ALL DEPENDS ${TARVOS_MAN_PAGE})
  install(FILES ${TARVOS_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  set(TARVOS_MAN_PAGE_MADE yes)
else()
  message(STATUS "help2man not found: the man page is not made (scripts/install-deps installs it)")
  set(TARVOS_MAN_PAGE_MADE no)
endif()

# What scripts/package needs to know of this build.
configure_file(${CMAKE_SOURCE_DIR}/packaging/package.env.in ${CMAKE_BINARY_DIR}/packaging/package.env @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/control.in ${CMAKE_BINARY_DIR}/packaging/control @ONLY)

if(TARVOS_TESTS)
  # Both tests skip with a reason (status 77) where a tool they need is missing.
  add_test(NAME desktop.install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/install_test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  add_test(NAME desktop.package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/desktop/package_test.sh
    ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  set_tests_properties(desktop.install desktop.package PROPERTIES SKIP_RETURN_CODE 77)
endif()
