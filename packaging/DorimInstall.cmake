# Installs the game: `cmake --install BUILD --prefix P` (or `make install PREFIX=P`). Two layouts:
#
# The default, a tree that can be moved as a whole, puts under P
#   bin/dorim                            the launcher (runs the program in its data folder)
#   libexec/dorim/dorim                  the program
#   share/dorim/data/                    the meshes and pictures the program opens by name
#
# DORIM_DEBIAN_LAYOUT=ON, the way Debian places games (the package is built so, with P = /usr):
#   games/dorim                          the program, which finds its data from its own place
#   share/games/dorim/                   the meshes and pictures
#
# Both also install share/applications/dorim.desktop, share/icons/hicolor/*/apps/dorim.png, the
# manual page share/man/man6/dorim.6 and share/metainfo/${DORIM_APP_ID}.metainfo.xml, what software
# centres show.
include(GNUInstallDirs)
option(DORIM_DEBIAN_LAYOUT "Install the program under games/ and its data under share/games/dorim" OFF)
set(DORIM_APP_ID "org.dorim.Dorim" CACHE STRING "The AppStream id of the game")
set(DORIM_HOMEPAGE "https://github.com/dorim-game/dorim" CACHE STRING
    "Where the game's home page and its screenshots (docs/screenshots) are published")

if(DORIM_DEBIAN_LAYOUT)
  set(DORIM_INSTALL_PROGRAM_DIR games)
  set(DORIM_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/dorim)
else()
  set(DORIM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/dorim)
  set(DORIM_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/dorim/data)
endif()
foreach(dir DORIM_INSTALL_PROGRAM_DIR DORIM_INSTALL_DATA_DIR CMAKE_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix: the game finds its data from its own place")
  endif()
endforeach()
if(NOT CMAKE_INSTALL_BINDIR MATCHES "^[^/]+$")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR must be one folder below the prefix, not ${CMAKE_INSTALL_BINDIR}")
endif()

# The program looks for its data beside itself (a build tree), then from its installed place.
file(RELATIVE_PATH data_from_program /prefix/${DORIM_INSTALL_PROGRAM_DIR} /prefix/${DORIM_INSTALL_DATA_DIR})
target_compile_definitions(dorim PRIVATE
  DORIM_VERSION="${PROJECT_VERSION}"
  DORIM_DATA_FROM_PROGRAM="${data_from_program}"
  DORIM_INSTALLED_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${DORIM_INSTALL_DATA_DIR}")

install(TARGETS dorim RUNTIME DESTINATION ${DORIM_INSTALL_PROGRAM_DIR})
if(NOT DORIM_DEBIAN_LAYOUT)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/dorim.in ${CMAKE_BINARY_DIR}/packaging/dorim @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/dorim DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${DORIM_DATA_DIR}/ DESTINATION ${DORIM_INSTALL_DATA_DIR}
        FILES_MATCHING PATTERN "*.ase" PATTERN "*.jpg")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/dorim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128)
  install(FILES ${DORIM_DATA_DIR}/Dorim${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME dorim.png)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/dorim.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${DORIM_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/dorim.6.in ${CMAKE_BINARY_DIR}/packaging/dorim.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/dorim.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${DORIM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
