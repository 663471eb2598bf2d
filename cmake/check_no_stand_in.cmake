# Fails when the linker map MAP shows an object of the CEF stand-in (a
# library of standin/: cef_api, cef_process, standin_testing, the channel)
# linked into the program, naming each; also when the map shows no library
# of ours at all (a map that proves nothing).
#
#   cmake -DMAP=render.map -P check_no_stand_in.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT MAP OR NOT EXISTS "${MAP}")
  message(FATAL_ERROR "usage: cmake -DMAP=linker-map -P check_no_stand_in.cmake (no map '${MAP}')")
endif()

file(READ ${MAP} map)
if(NOT map MATCHES "libcef_common\\.a\\(")
  message(FATAL_ERROR "${MAP} names no library of ours")
endif()
string(REGEX MATCHALL "standin/([a-z_]+/)?lib[a-z_]+\\.a\\([a-z_0-9.]+\\)" members
       "${map}")
if(members)
  list(REMOVE_DUPLICATES members)
  list(JOIN members "\n  " text)
  message(FATAL_ERROR "Linked from the CEF stand-in:\n  ${text}")
endif()
message(STATUS "${MAP}: nothing of the CEF stand-in")
