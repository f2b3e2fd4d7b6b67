# The browser build's packages: SDL2, FreeType and TurboJPEG built for WebAssembly by
# scripts/build-web-libs into the build's prefix; GL is the browser's WebGL 2 through emscripten's
# own headers; the font is the shipped file, so no fontconfig; no X display.
set(ENV{PKG_CONFIG_LIBDIR} ${DORIM_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

# Node runs the test programs; Debian's emscripten finds its acorn module through NODE_PATH.
find_program(DORIM_NODE node REQUIRED)
set(DORIM_NODE_RUN ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${DORIM_NODE} --no-experimental-fetch)

if(DORIM_TESTS)
  # GoogleTest from Debian's source package, built with the rest.
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# dorim_web_test(NAME LABEL): one ctest entry for the whole program, run under node with the host's
# files (the data folder, temporary folders) and its environment.
function(dorim_web_test name label)
  # Workers made before main starts, so that a thread a test starts runs at once; -O1 links in a
  # third of the time of the game's full optimisation, which a test program does not need.
  target_link_options(${name} PRIVATE -O1 -sPROXY_TO_PTHREAD -sEXIT_RUNTIME -lnodefs.js -sPTHREAD_POOL_SIZE=10
    -sINITIAL_MEMORY=256MB -sALLOW_MEMORY_GROWTH -sMAXIMUM_MEMORY=4GB -Wno-pthreads-mem-growth
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/fs-rename-fix.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-environment.js")
  set_target_properties(${name} PROPERTIES SUFFIX .js)
  add_test(NAME web_${label} COMMAND ${DORIM_NODE_RUN} $<TARGET_FILE:${name}>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(web_${label} PROPERTIES LABELS web
    ENVIRONMENT "DORIM_DATA_DIR=${DORIM_DATA_DIR};DORIM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# The suites that need the browser's WebGL 2: each runs in a page of its own in headless Chromium.
set(DORIM_PAGE_SUITES picture)

# dorim_web_page_test(NAME LABEL): one ctest entry for the whole program, run on the page's main
# thread in Chromium by tests/web/page-test.js, as the game runs there. The page's files are the
# program's .js, .wasm, its worker and its .data package: the data folder, the shipped font and
# the suite's files under tests/LABEL (its stored pictures), where the tests look for them.
function(dorim_web_page_test name label)
  set(site ${CMAKE_BINARY_DIR}/tests/${label}-page)
  target_link_options(${name} PRIVATE -O1 -sEXIT_RUNTIME -sPTHREAD_POOL_SIZE=10
    -sINITIAL_MEMORY=256MB -sALLOW_MEMORY_GROWTH -Wno-pthreads-mem-growth
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web,worker -sEXPORTED_RUNTIME_METHODS=FS
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/fs-rename-fix.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/web/page-environment.js"
    "SHELL:--preload-file ${DORIM_DATA_DIR}@/data"
    "SHELL:--preload-file ${DORIM_SHIPPED_FONT}@/data/LiberationSerif-Bold.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/${label}@/source/tests/${label}")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/page-environment.js)
  set_target_properties(${name} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${site})
  add_dependencies(${name} dorim_data)
  set(DORIM_PAGE_PROGRAM ${name})
  configure_file(${CMAKE_SOURCE_DIR}/tests/web/page-test.html ${site}/index.html @ONLY)
  add_test(NAME web_${label} COMMAND ${DORIM_NODE} ${CMAKE_SOURCE_DIR}/tests/web/page-test.js ${site})
  set_tests_properties(web_${label} PROPERTIES LABELS web TIMEOUT 600)
endfunction()
