# Checks render_apt_source_options against the layouts of /etc/apt that apt
# itself accepts: apt-get must read every private configuration, and each
# must name Debian's source indexes. Run with
#   cmake -DWORK_DIR=<empty folder> -P cmake/apt_sources_test.cmake

include(${CMAKE_CURRENT_LIST_DIR}/apt_sources.cmake)

set(deb822 "Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
")
set(one_line "# comment\ndeb http://deb.debian.org/debian bookworm main\n")

# Each case: a name, then pairs of a file under etc/apt and its text.
set(cases
  "deb822 only|sources.list.d/debian.sources|${deb822}"
  "sources.list only|sources.list|${one_line}"
  # The layout of a machine upgraded to deb822 that kept its old list.
  "both for one source|sources.list|${one_line}|sources.list.d/debian.sources|${deb822}"
  "a one-line list in the parts|sources.list.d/debian.list|${one_line}"
)

set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name)
  set(etc ${WORK_DIR}/etc)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${etc}/sources.list.d)
  while(fields)
    list(POP_FRONT fields path text)
    file(WRITE ${etc}/${path} "${text}")
  endwhile()
  render_apt_source_options(${etc} ${WORK_DIR}/apt opts)
  execute_process(COMMAND apt-get ${opts} --print-uris update
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)E: " OR
     NOT out MATCHES "debian/dists/bookworm/InRelease")
    message(SEND_ERROR "${name}: apt-get update (${rc}):\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} layouts failed")
endif()
