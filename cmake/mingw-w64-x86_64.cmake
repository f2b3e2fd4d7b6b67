# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads), from a Linux host.
# The libraries the game needs are cross-built once into DORIM_WINDOWS_PREFIX (build-windows/prefix
# by default) by scripts/build-windows-libs; tests run under wine through scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DORIM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DORIM_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DORIM_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${DORIM_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${DORIM_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${DORIM_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT DORIM_WINDOWS_PREFIX)
  if(DEFINED ENV{DORIM_WINDOWS_PREFIX})
    set(DORIM_WINDOWS_PREFIX $ENV{DORIM_WINDOWS_PREFIX})
  else()
    get_filename_component(DORIM_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-windows/prefix" ABSOLUTE)
  endif()
endif()
set(DORIM_WINDOWS_PREFIX ${DORIM_WINDOWS_PREFIX} CACHE PATH "The cross-built libraries")
# Try-compiles see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DORIM_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${DORIM_MINGW_TRIPLE} ${DORIM_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${DORIM_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} ${DORIM_WINDOWS_PREFIX}/lib/pkgconfig:${DORIM_WINDOWS_PREFIX}/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The C and C++ runtimes go into each program, so only the libraries' DLLs stand beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
