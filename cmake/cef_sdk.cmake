# CEF's own SDK in place of the stand-in: a CEF 3.2454 binary distribution in
# CEF_ROOT (include/, libcef_dll/, Release/). Its headers are system headers;
# its C++ wrapper is compiled here, as CEF's own projects compile it, and
# calls libcef from Release/. Defines cef_runtime, which the system's
# libraries link, and cef_wrapper.

foreach(part include/cef_version.h include/cef_app.h libcef_dll)
  if(NOT EXISTS ${CEF_ROOT}/${part})
    message(FATAL_ERROR
      "CEF_ROOT=${CEF_ROOT} is not a CEF binary distribution: no ${part}")
  endif()
endforeach()

# The import library of libcef.dll, or libcef.so.
if(WIN32)
  set(cef_library ${CEF_ROOT}/Release/libcef.lib)
else()
  set(cef_library ${CEF_ROOT}/Release/libcef.so)
endif()

find_package(Threads REQUIRED)

file(GLOB_RECURSE cef_wrapper_sources CONFIGURE_DEPENDS
     ${CEF_ROOT}/libcef_dll/*.cc)
add_library(cef_wrapper STATIC ${cef_wrapper_sources})
target_include_directories(cef_wrapper SYSTEM PUBLIC ${CEF_ROOT})
# The wrapper and the code that uses it call into the shared libcef.
target_compile_definitions(cef_wrapper PUBLIC USING_CEF_SHARED)
# include/internal/cef_string_wrappers.h calls strlen without <cstring>,
# which libstdc++ no longer brings in with <string>.
target_compile_options(cef_wrapper PUBLIC
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include cstring>")
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  target_compile_options(cef_wrapper PUBLIC
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/cef_sdk_stdcall.h>")
endif()
# CEF's warning set for its own sources: -Wall without -Wextra's additions.
target_compile_options(cef_wrapper PRIVATE -Wno-extra)
target_link_libraries(cef_wrapper PUBLIC ${cef_library} Threads::Threads)

# What code written against the API links, as with the stand-in.
add_library(cef_runtime INTERFACE)
target_link_libraries(cef_runtime INTERFACE cef_wrapper)

message(STATUS "Building against the CEF SDK in ${CEF_ROOT}")
