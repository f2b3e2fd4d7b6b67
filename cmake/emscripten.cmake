# Toolchain of the browser build: Debian's emscripten, with threads and C++ exceptions everywhere.
#   emcmake cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Every object with shared memory, so that the threaded program can link it.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")

# The libraries built for the browser (scripts/build-web-libs) are found in the build's prefix
# only, never the machine's own.
set(DORIM_WEB_PREFIX ${CMAKE_BINARY_DIR}/prefix CACHE PATH "The browser's libraries")
list(APPEND CMAKE_FIND_ROOT_PATH ${DORIM_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${DORIM_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
