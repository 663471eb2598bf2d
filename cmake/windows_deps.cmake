# jsoncpp and GoogleTest for the Windows build, built once per build folder
# with the same toolchain: jsoncpp from Debian's source package of the version
# installed for the host, GoogleTest from Debian's /usr/src/googletest.

include(${CMAKE_CURRENT_LIST_DIR}/apt_sources.cmake)

set(RENDER_DEPS_DIR ${CMAKE_BINARY_DIR}/deps)
set(RENDER_DEPS_PREFIX ${RENDER_DEPS_DIR}/prefix)

function(render_deps_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "${cmd} failed (${rc}):\n${out}")
  endif()
endfunction()

function(render_deps_build name source_dir)
  set(build_dir ${RENDER_DEPS_DIR}/${name}-build)
  file(REMOVE_RECURSE ${build_dir})
  render_deps_run(${CMAKE_COMMAND} -S ${source_dir} -B ${build_dir} -G Ninja
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX=${RENDER_DEPS_PREFIX}
    ${ARGN})
  render_deps_run(${CMAKE_COMMAND} --build ${build_dir} --target install)
endfunction()

# Fetches Debian's source package PACKAGE=VERSION into DIR through a private
# sources list: the machine's apt configuration is left untouched.
function(render_deps_fetch_source package version dir)
  file(MAKE_DIRECTORY ${dir})
  render_apt_source_options(/etc/apt ${RENDER_DEPS_DIR}/apt opts)
  render_deps_run(apt-get ${opts} update)
  execute_process(COMMAND apt-get ${opts} source --download-only
                          ${package}=${version}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "apt-get source ${package}=${version} failed:\n${out}")
  endif()
  string(REGEX REPLACE "^[0-9]+:" "" file_version ${version})
  execute_process(COMMAND dpkg-source --no-check -x
                          ${package}_${file_version}.dsc source
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-source failed:\n${out}")
  endif()
endfunction()

if(NOT EXISTS ${RENDER_DEPS_PREFIX}/lib/cmake/jsoncpp/jsoncppConfig.cmake)
  execute_process(COMMAND dpkg-query -W -f=\${Version} libjsoncpp-dev
                  OUTPUT_VARIABLE jsoncpp_version RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "libjsoncpp-dev is not installed: its version picks the source package")
  endif()
  message(STATUS "Building jsoncpp ${jsoncpp_version} for Windows")
  file(REMOVE_RECURSE ${RENDER_DEPS_DIR}/jsoncpp)
  render_deps_fetch_source(libjsoncpp ${jsoncpp_version} ${RENDER_DEPS_DIR}/jsoncpp)
  render_deps_build(jsoncpp ${RENDER_DEPS_DIR}/jsoncpp/source
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF
    -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF)
endif()

if(NOT EXISTS ${RENDER_DEPS_PREFIX}/lib/cmake/GTest/GTestConfig.cmake)
  message(STATUS "Building GoogleTest for Windows")
  set(gtest_source ${RENDER_DEPS_DIR}/googletest)
  file(REMOVE_RECURSE ${gtest_source})
  file(COPY /usr/src/googletest/ DESTINATION ${gtest_source})
  file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/gtest/custom_gtest_port.h
       ${gtest_source}/googletest/include/gtest/internal/custom/gtest-port.h)
  render_deps_build(googletest ${gtest_source} -Dgtest_disable_pthreads=ON)
endif()

set(jsoncpp_DIR ${RENDER_DEPS_PREFIX}/lib/cmake/jsoncpp)
set(GTest_DIR ${RENDER_DEPS_PREFIX}/lib/cmake/GTest)
