# The Windows build's libraries, from DORIM_WINDOWS_PREFIX (scripts/build-windows-libs).
if(NOT EXISTS ${DORIM_WINDOWS_PREFIX}/.built-sdl2)
  message(FATAL_ERROR "No cross-built libraries in ${DORIM_WINDOWS_PREFIX}: run scripts/build-windows-libs first")
endif()
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
# SDL's DLL without SDL2main: the game has its own main (SDL_MAIN_HANDLED) and so do the tests.
find_package(SDL2 REQUIRED CONFIG)
set(DORIM_SDL_LIBS SDL2::SDL2)
set(DORIM_FONT_LIBS PkgConfig::FREETYPE)
add_compile_definitions(SDL_MAIN_HANDLED UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
