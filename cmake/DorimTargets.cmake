# A platform's own form of a file is Name_Posix.cpp, Name_Windows.cpp or Name_Web.cpp. The build
# keeps the forms of its own platform; the browser's and the Windows build keep the POSIX form of a
# file that has no form of their own (the desktop's form, written for SDL and GL alone), except, on
# Windows, the POSIX forms that match DORIM_POSIX_ONLY: pieces the Windows game has no use for.
set(DORIM_POSIX_ONLY "/platform/sdl/RegistryFile(Store|Key)_Posix[.]cpp$")
function(dorim_platform_forms out)
  set(kept)
  foreach(source IN LISTS ARGN)
    string(REGEX REPLACE "_(Posix|Windows|Web)[.]cpp$" "" base ${source})
    if(base STREQUAL source)
      list(APPEND kept ${source})
    elseif(EMSCRIPTEN)
      if(source MATCHES "_Web[.]cpp$" OR (source MATCHES "_Posix[.]cpp$" AND NOT EXISTS ${base}_Web.cpp))
        list(APPEND kept ${source})
      endif()
    elseif(WIN32)
      if(source MATCHES "_Windows[.]cpp$" OR (source MATCHES "_Posix[.]cpp$" AND NOT EXISTS ${base}_Windows.cpp
                                               AND NOT source MATCHES "${DORIM_POSIX_ONLY}"))
        list(APPEND kept ${source})
      endif()
    elseif(source MATCHES "_Posix[.]cpp$")
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# dorim_sources(OUT GLOB): the files of GLOB, each in this platform's form.
function(dorim_sources out pattern)
  file(GLOB sources CONFIGURE_DEPENDS ${pattern})
  dorim_platform_forms(sources ${sources})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# dorim_library(NAME DIR [DEPS...]): a static library of every .cpp directly in DIR.
function(dorim_library name dir)
  dorim_sources(sources ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# dorim_test(DIR LABEL [DEPS...]): one GoogleTest program of every .cpp in tests/DIR.
# The suites whose programs open a window or a GL context.
set(DORIM_DRAWING_SUITES sdl gl picture files)

function(dorim_test dir label)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name "dorim_tests_${dir}")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN AND label IN_LIST DORIM_PAGE_SUITES)
    dorim_web_page_test(${name} ${label})
    return()
  elseif(EMSCRIPTEN)
    dorim_web_test(${name} ${label})
    return()
  endif()
  # The suites that open a GL context can have the driver loaded with the program instead of by
  # the GL library later: LeakSanitizer's tracer misreads the thread-local blocks of a driver opened
  # at run time and crashes at the exit of a test that passed ("Tracer caught signal 11"). A
  # property of its own: the test discovery writes a list's entries as separate words, so one
  # property holds one entry (a second entry of ENVIRONMENT was never set).
  set(preload "")
  if(DORIM_TEST_PRELOAD AND label IN_LIST DORIM_DRAWING_SUITES)
    set(preload ENVIRONMENT_MODIFICATION "LD_PRELOAD=set:${DORIM_TEST_PRELOAD}")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${label}" ENVIRONMENT "DORIM_DATA_DIR=${DORIM_DATA_DIR}" ${preload})
endfunction()
