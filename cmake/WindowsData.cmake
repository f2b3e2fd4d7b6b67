# The Windows build uses the data the native build's tools made (meshes, pictures, the embedded
# sounds): the same files as the Linux game. DORIM_NATIVE_BUILD is that build's folder; `make
# windows` builds its dorim_data and dorim_resources first.
set(DORIM_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build whose tools made the data")
set(native_data ${DORIM_NATIVE_BUILD}/data)
set(native_resources ${DORIM_NATIVE_BUILD}/tools/EmbeddedResources.cpp)
if(NOT EXISTS ${native_resources} OR NOT EXISTS ${native_data}/TableB004.ase)
  message(FATAL_ERROR "No data from the native tools in ${DORIM_NATIVE_BUILD}: build its targets dorim_data and dorim_resources first")
endif()

# The text font where the system has no Times face (wine has none): Liberation Serif Bold.
find_file(DORIM_SERIF_FONT LiberationSerif-Bold.ttf
  PATHS /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(DORIM_DATA_FILE_COUNT 0)

file(GLOB native_files CONFIGURE_DEPENDS ${native_data}/*)
set(data_files)
foreach(file ${native_files})
  get_filename_component(name ${file} NAME)
  list(APPEND data_files ${DORIM_DATA_DIR}/${name})
  add_custom_command(OUTPUT ${DORIM_DATA_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${DORIM_DATA_DIR}/${name}
    DEPENDS ${file})
endforeach()
get_filename_component(font_name ${DORIM_SERIF_FONT} NAME)
add_custom_command(OUTPUT ${DORIM_DATA_DIR}/${font_name}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DORIM_SERIF_FONT} ${DORIM_DATA_DIR}/${font_name}
  DEPENDS ${DORIM_SERIF_FONT})
add_custom_target(dorim_data ALL DEPENDS ${data_files} ${DORIM_DATA_DIR}/${font_name})

add_library(dorim_resources STATIC ${native_resources})
target_include_directories(dorim_resources PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(dorim_resources PUBLIC dorim_core)
