# The Windows game as one folder (`cmake --install BUILD --prefix FOLDER`), the folder that the zip
# holds and the installer installs:
#   dorim.exe, SDL2.dll, libepoxy-0.dll, libwinpthread-1.dll
#   data/            the meshes, the pictures and the text font the program opens by name
#   README.txt       the README
#   licences/        the licence of everything shipped
# The program finds data/ beside itself.
target_compile_definitions(dorim PRIVATE DORIM_VERSION="${PROJECT_VERSION}" DORIM_DATA_FROM_PROGRAM="data"
                                         DORIM_INSTALLED_DATA_DIR="data")
# A Windows program: no console window beside the game's.
set_target_properties(dorim PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(dorim PRIVATE -mwindows)

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE DORIM_WINPTHREAD_DLL OUTPUT_STRIP_TRAILING_WHITESPACE)
install(TARGETS dorim RUNTIME DESTINATION .)
install(FILES ${DORIM_WINDOWS_PREFIX}/bin/SDL2.dll ${DORIM_WINDOWS_PREFIX}/bin/libepoxy-0.dll ${DORIM_WINPTHREAD_DLL}
        DESTINATION .)
install(DIRECTORY ${DORIM_DATA_DIR}/ DESTINATION data FILES_MATCHING PATTERN "*.ase" PATTERN "*.jpg" PATTERN "*.ttf")
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION . RENAME README.txt)

# Each licence under the name of what it covers.
set(src ${DORIM_WINDOWS_PREFIX}/../src)
set(licences
  "Dorim.txt=${CMAKE_SOURCE_DIR}/packaging/debian/copyright"
  "SDL2.txt=${src}/libsdl2-2.26.5+dfsg/LICENSE.txt"
  "FreeType.txt=${src}/freetype-2.12.1+dfsg/docs/FTL.TXT"
  "libjpeg-turbo.txt=${src}/libjpeg-turbo-2.1.5/LICENSE.md"
  "libjpeg-turbo-IJG.txt=${src}/libjpeg-turbo-2.1.5/README.ijg"
  "libepoxy.txt=${src}/libepoxy-1.5.10/COPYING"
  "Liberation-Fonts.txt=/usr/share/doc/fonts-liberation2/copyright"
  "mingw-w64-winpthreads.txt=/usr/share/doc/mingw-w64-x86-64-dev/copyright"
  "GCC-runtime.txt=/usr/share/doc/gcc-mingw-w64-base/copyright")
foreach(entry ${licences})
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The licence ${name} is not at ${file}")
  endif()
  install(FILES ${file} DESTINATION licences RENAME ${name})
endforeach()
