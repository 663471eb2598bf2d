# Fails unless every `#include "include/..."` in the C++ sources under the
# folders DIRS (a ;-list) names a header of CEF's SDK, listed one a line in
# NAMES (lines starting with # are comments).
#
#   cmake -DNAMES=cef/sdk_header_names.txt "-DDIRS=render;base" -P check_cef_includes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT NAMES OR NOT DIRS)
  message(FATAL_ERROR "usage: cmake -DNAMES=file -DDIRS=dir;... -P check_cef_includes.cmake")
endif()

file(STRINGS ${NAMES} sdk_headers REGEX "^[^#]")
if(NOT sdk_headers)
  message(FATAL_ERROR "${NAMES} lists no header")
endif()

set(checked 0)
set(offending "")
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       ${dir}/*.h ${dir}/*.cc ${dir}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"include/")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"(include/[^\"]*)\"" quoted "${line}")
      set(header ${CMAKE_MATCH_1})
      math(EXPR checked "${checked} + 1")
      if(NOT header IN_LIST sdk_headers)
        list(APPEND offending "  ${source}: #include \"${header}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offending)
  list(JOIN offending "\n" text)
  message(FATAL_ERROR
    "Included as CEF headers, but CEF's SDK has no header of that name:\n${text}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "No #include \"include/...\" found under ${DIRS}")
endif()
message(STATUS "${checked} includes of CEF headers, all in CEF's SDK")
