# SPDX-License-Identifier: MIT
# Prints the cache variables of the configure preset "default" in
# CMakePresets.json as cmake arguments, one -DNAME=VALUE a line: the one
# option list, for a configure step that cannot itself say `cmake --preset`
# (debian/rules, where dh_auto_configure runs cmake) and for tools/configure's
# check that every option is in it.
#   cmake -P cmake/preset-options.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(variables "")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  if(name STREQUAL "default")
    string(JSON variables GET "${presets}" configurePresets ${i} cacheVariables)
  endif()
endforeach()
if(variables STREQUAL "")
  message(FATAL_ERROR "CMakePresets.json has no configure preset \"default\" with cacheVariables")
endif()

string(JSON count LENGTH "${variables}")
math(EXPR last "${count} - 1")
set(lines "")
foreach(i RANGE ${last})
  string(JSON name MEMBER "${variables}" ${i})
  string(JSON kind TYPE "${variables}" "${name}")
  if(NOT kind STREQUAL "STRING")
    message(FATAL_ERROR "CMakePresets.json: give ${name} as a string, as the others are")
  endif()
  string(JSON value GET "${variables}" "${name}")
  string(APPEND lines "-D${name}=${value}\n")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
