# V8 as Debian's libnode-dev ships it: the headers under include/node and
# the engine inside libnode.
#
# Where libnode-dev is not installed (a Node.js of another vendor conflicts
# with it), Debian's libnode-dev and libnode packages are downloaded and
# unpacked into the build folder, installing nothing; programs find the
# library there through their run path. Its own libraries (libuv, c-ares,
# ICU, ...) must be installed.
find_path(V8_INCLUDE_DIR v8.h PATH_SUFFIXES node)
find_library(V8_LIBRARY NAMES node)

if(NOT V8_INCLUDE_DIR OR NOT V8_LIBRARY)
  set(libnode_dir ${CMAKE_BINARY_DIR}/deps/libnode)
  set(libnode_root ${libnode_dir}/root)
  if(NOT EXISTS ${libnode_dir}/.complete)
    message(STATUS "libnode-dev is not installed: unpacking Debian's libnode-dev and libnode into ${libnode_dir}")
    file(REMOVE_RECURSE ${libnode_dir})
    file(MAKE_DIRECTORY ${libnode_dir})
    execute_process(COMMAND apt-cache show --no-all-versions libnode-dev
                    OUTPUT_VARIABLE dev_info RESULT_VARIABLE rc)
    string(REGEX MATCH "libnode[0-9]+ \\(= [^)]+\\)" runtime "${dev_info}")
    if(NOT rc EQUAL 0 OR NOT runtime)
      message(FATAL_ERROR "apt knows no libnode-dev: run apt-get update, or install libnode-dev")
    endif()
    string(REGEX REPLACE " \\(= (.*)\\)" "=\\1" runtime "${runtime}")
    execute_process(COMMAND apt-get download libnode-dev ${runtime}
                    WORKING_DIRECTORY ${libnode_dir} RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "apt-get download libnode-dev ${runtime} failed:\n${out}")
    endif()
    file(GLOB debs ${libnode_dir}/*.deb)
    foreach(deb IN LISTS debs)
      execute_process(COMMAND dpkg-deb -x ${deb} ${libnode_root}
                      RESULT_VARIABLE rc ERROR_VARIABLE out)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -x ${deb} failed:\n${out}")
      endif()
    endforeach()
    file(TOUCH ${libnode_dir}/.complete)
  endif()
  unset(V8_INCLUDE_DIR CACHE)
  unset(V8_LIBRARY CACHE)
  find_path(V8_INCLUDE_DIR v8.h PATHS ${libnode_root}/usr/include
            PATH_SUFFIXES node NO_DEFAULT_PATH REQUIRED)
  find_library(V8_LIBRARY NAMES node PATHS ${libnode_root}/usr/lib
               PATH_SUFFIXES ${CMAKE_LIBRARY_ARCHITECTURE} NO_DEFAULT_PATH
               REQUIRED)
endif()

add_library(V8::V8 INTERFACE IMPORTED)
target_include_directories(V8::V8 SYSTEM INTERFACE ${V8_INCLUDE_DIR})
target_link_libraries(V8::V8 INTERFACE ${V8_LIBRARY})

# libnode is built without RTTI, so its objects fail UBSan's vptr check; and
# inline library code compiled into our programs (std::shared_ptr's release,
# say) runs on them once the dynamic linker picks the program's copy.
if(RENDER_SANITIZE)
  add_compile_options(-fno-sanitize=vptr)
endif()
