# emcc: emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 ()
# cmake: cmake version 3.25.1
# The answers of freetype's configure checks for the browser build, as a configure that ran
# them all gave them (scripts/build-web-libs --record).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "Have include fcntl.h")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "Have include unistd.h")
