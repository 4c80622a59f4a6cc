# SPDX-License-Identifier: MIT
# The background picture: assets/background.jpg built into the program, and
# its decoder. Defines zmr::background_picture.
#
# Included from a CMakeLists.txt, this file defines the library. Run as a
# script (cmake -DINPUT=... -DOUTPUT=... -P background_picture.cmake) it writes
# the C++ source that holds the JPEG's bytes; the library's build does that
# whenever the JPEG changes.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # 16 bytes a line.
  string(REGEX REPLACE "(................................)" "\\1\n" bytes "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${INPUT} by background_picture.cmake; do not edit.\n"
    "#include <cstddef>\n"
    "extern const unsigned char zmr_background_jpeg[];\n"
    "extern const std::size_t zmr_background_jpeg_size;\n"
    "alignas(16) const unsigned char zmr_background_jpeg[${size}] = {\n${bytes}};\n"
    "const std::size_t zmr_background_jpeg_size = ${size};\n")
  file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
  return()
endif()

if(TARGET zmr_background_picture)
  return()
endif()

find_package(JPEG REQUIRED)
# libjpeg is loaded by its soname while the picture is decoded, not linked
# (jpeg_library.h says why).
if(NOT ZMR_JPEG_SONAME)
  list(GET JPEG_LIBRARIES 0 _zmr_jpeg_library)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${_zmr_jpeg_library}
                  OUTPUT_VARIABLE _zmr_jpeg_headers ERROR_QUIET)
  if(NOT _zmr_jpeg_headers MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "No soname found in ${_zmr_jpeg_library} (objdump: '${CMAKE_OBJDUMP}'); "
                        "set ZMR_JPEG_SONAME to the file name libjpeg is loaded by")
  endif()
  set(ZMR_JPEG_SONAME ${CMAKE_MATCH_1})
endif()

set(_zmr_background_jpg ${CMAKE_CURRENT_LIST_DIR}/../assets/background.jpg)
cmake_path(NORMAL_PATH _zmr_background_jpg)
set(_zmr_background_cpp ${CMAKE_CURRENT_BINARY_DIR}/background_picture_data.cpp)
add_custom_command(
  OUTPUT ${_zmr_background_cpp}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_zmr_background_jpg} -DOUTPUT=${_zmr_background_cpp}
          -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${_zmr_background_jpg} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Building the background picture into the program"
  VERBATIM)

add_library(zmr_background_picture STATIC
  ${CMAKE_CURRENT_LIST_DIR}/background_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_library.cpp
  ${_zmr_background_cpp})
add_library(zmr::background_picture ALIAS zmr_background_picture)
target_include_directories(zmr_background_picture PUBLIC ${PROJECT_SOURCE_DIR} ${JPEG_INCLUDE_DIRS})
target_compile_definitions(zmr_background_picture PRIVATE ZMR_JPEG_LIBRARY="${ZMR_JPEG_SONAME}")
target_link_libraries(zmr_background_picture PUBLIC Qt6::Gui PRIVATE ${CMAKE_DL_LIBS} zmr::warnings)
