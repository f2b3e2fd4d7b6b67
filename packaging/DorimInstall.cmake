# Installs the game like a desktop game: `cmake --install BUILD --prefix P` (or `make install
# PREFIX=P`) puts under P
#   bin/dorim                           the launcher (runs the program in its data folder)
#   libexec/dorim/dorim                 the program
#   share/dorim/data/                   the meshes and pictures the program opens by name
#   share/applications/dorim.desktop    the menu entry
#   share/icons/hicolor/*/apps/dorim.png the icon, made by the data tools
include(GNUInstallDirs)

set(DORIM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/dorim)
set(DORIM_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/dorim/data)
foreach(dir DORIM_INSTALL_PROGRAM_DIR DORIM_INSTALL_DATA_DIR CMAKE_INSTALL_BINDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix: the launcher finds the game from its own place")
  endif()
endforeach()
if(NOT CMAKE_INSTALL_BINDIR MATCHES "^[^/]+$")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR must be one folder below the prefix, not ${CMAKE_INSTALL_BINDIR}")
endif()

configure_file(${CMAKE_SOURCE_DIR}/packaging/dorim.in ${CMAKE_BINARY_DIR}/packaging/dorim @ONLY)

install(TARGETS dorim RUNTIME DESTINATION ${DORIM_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/dorim DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${DORIM_DATA_DIR}/ DESTINATION ${DORIM_INSTALL_DATA_DIR}
        FILES_MATCHING PATTERN "*.ase" PATTERN "*.jpg")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/dorim.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128)
  install(FILES ${DORIM_DATA_DIR}/Dorim${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME dorim.png)
endforeach()
