# Fails unless every slot function that a family file of DIR (*_cpptoc.cc)
# fills is named after its structure and slot (cef_client_t's
# on_process_message_received: client_on_process_message_received) and no
# two share a name: a crash's stack and a search name one function. Each
# offending slot is named.
#
#   cmake -DDIR=cef/binding -P check_slot_names.cmake

cmake_minimum_required(VERSION 3.25)

file(GLOB families "${DIR}/*_cpptoc.cc")
if(NOT families)
  message(FATAL_ERROR "usage: cmake -DDIR=folder -P check_slot_names.cmake (no *_cpptoc.cc in '${DIR}')")
endif()

set(seen "")
set(faults "")
foreach(family IN LISTS families)
  get_filename_component(name ${family} NAME)
  file(READ ${family} text)
  # Without the closing ";", a list separator.
  string(REGEX MATCHALL "structure->[a-z_0-9]+[ \t\r\n]*=[ \t\r\n]*&[A-Za-z_0-9]+"
         fills "${text}")
  if(NOT text MATCHES "FillSlots\\([ \t\r\n]*cef_([a-z_0-9]+)_t\\*")
    list(APPEND faults "${name}: no FillSlots(cef_..._t* structure)")
    continue()
  endif()
  set(prefix ${CMAKE_MATCH_1})
  if(NOT fills)
    list(APPEND faults "${name}: fills no slot")
  endif()
  foreach(fill IN LISTS fills)
    string(REGEX REPLACE "^structure->([a-z_0-9]+).*" "\\1" slot "${fill}")
    string(REGEX REPLACE ".*&([A-Za-z_0-9]+)$" "\\1" function "${fill}")
    if(NOT function STREQUAL "${prefix}_${slot}")
      list(APPEND faults "${name}: ${slot} is filled with ${function}, not ${prefix}_${slot}")
    endif()
    if(function IN_LIST seen)
      list(APPEND faults "${name}: ${function} is a name another slot has")
    endif()
    list(APPEND seen ${function})
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Slot functions not named after their structure and slot:\n  ${text}")
endif()
list(LENGTH seen count)
message(STATUS "${count} slot functions, each named after its structure and slot")
