include(GoogleTest)

# The time limits ctest puts on a test, in seconds: a last resort against a
# hang that no wait of the test's own catches (those end on progress and say
# what was under way), far longer than any test takes on a slow machine of
# two cores beside busy loops.
set(RENDER_TEST_HANG_LIMIT 1800)
set(RENDER_REAL_CEF_HANG_LIMIT 3600)
set(RENDER_DISCOVERY_HANG_LIMIT 600)

# Where the real-CEF tests append a line for each end of the browser process
# inside CEF's shutdown after every check passed (./run test lists them).
set(RENDER_CEF_CRASH_LOG ${CMAKE_BINARY_DIR}/cef_shutdown_crashes.txt)

if(CMAKE_CROSSCOMPILING)
  # tools/wine_run.sh for this build's Wine (RENDER_WINEARCH, from the
  # toolchain file: win32 or win64) and its prefix in the build folder.
  set(RENDER_WINE_RUN ${CMAKE_BINARY_DIR}/wine_run.sh)
  file(CONFIGURE OUTPUT ${RENDER_WINE_RUN} CONTENT
"#!/bin/sh
RENDER_WINEARCH=@RENDER_WINEARCH@ exec @CMAKE_SOURCE_DIR@/tools/wine_run.sh \"$@\"
" @ONLY)
  file(CHMOD ${RENDER_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE
       OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(RENDER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
  # Test programs run with no locale set, as on a bare machine: the runner
  # must give Wine a UTF-8 one itself.
  set(CMAKE_CROSSCOMPILING_EMULATOR env -u LANG -u LC_ALL -u LC_CTYPE
      ${RENDER_WINE_RUN} ${RENDER_WINE_PREFIX} --test)
  # One wineserver for the whole run: a case then costs hundredths of a
  # second instead of a Wine start-up.
  add_test(NAME wine.start COMMAND ${RENDER_WINE_RUN} ${RENDER_WINE_PREFIX} --start)
  add_test(NAME wine.stop COMMAND ${RENDER_WINE_RUN} ${RENDER_WINE_PREFIX} --stop)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)
endif()

# Registers every GoogleTest case of TARGET with CTest. Windows cases run
# under Wine; they are found from the sources so that nothing runs at build
# time. A case that hangs fails at the time limit instead of stalling the run.
function(render_add_gtests target)
  if(CMAKE_CROSSCOMPILING)
    gtest_add_tests(TARGET ${target} TEST_LIST cases)
    set_tests_properties(${cases} PROPERTIES FIXTURES_REQUIRED wine
                         TIMEOUT ${RENDER_TEST_HANG_LIMIT}
                         SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  else()
    gtest_discover_tests(${target}
                         DISCOVERY_TIMEOUT ${RENDER_DISCOVERY_HANG_LIMIT}
                         PROPERTIES TIMEOUT ${RENDER_TEST_HANG_LIMIT})
  endif()
endfunction()

# A unit-test executable built from the given sources, linked with the
# tests' main (base/testing), its cases registered with CTest.
function(render_add_unittest target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE base_test_main GTest::gmock)
  render_add_gtests(${target})
endfunction()
