# Fails when an instruction that needs SSE or SSE2 (one on an XMM or MMX
# register, a fence, movnti, clflush, a prefetch) lies in a function of
# PROGRAM whose qualified name lies outside the namespace ALLOWED, naming
# each such function; also when no function of ALLOWED has one (a check
# that proves nothing).
# Sections that hold data inside the code (.gcc_except_table) are not code.
#
#   cmake -DOBJDUMP=objdump -DPROGRAM=render.exe -DALLOWED=vorel::sse2::
#         -P check_sse2_only.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT OBJDUMP OR NOT PROGRAM OR NOT ALLOWED OR NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=objdump -DPROGRAM=program -DALLOWED=prefix -P check_sse2_only.cmake")
endif()

get_filename_component(name ${PROGRAM} NAME)
set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.sse2_check.txt)
execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${PROGRAM}
                OUTPUT_FILE ${listing} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
set(needs_sse "(%x?mm[0-9])|(\t(l|m|s)fence)|(\tmovnti)|(\tclflush)|(\tprefetch)")
file(STRINGS ${listing} lines REGEX "(^[0-9a-f]+ <.*>:$)|${needs_sse}")
file(REMOVE ${listing})

set(function "")
set(allowed_seen FALSE)
set(offenders "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.*)>:$")
    set(function "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(function MATCHES "^\\.")
    continue()
  endif()
  string(FIND "${function}" " ${ALLOWED}" at)
  if(at GREATER -1)
    set(allowed_seen TRUE)
  else()
    list(APPEND offenders "${function}")
  endif()
endforeach()
if(offenders)
  list(REMOVE_DUPLICATES offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "Needs SSE or SSE2 outside ${ALLOWED}:\n  ${text}")
endif()
if(NOT allowed_seen)
  message(FATAL_ERROR "${PROGRAM}: no SSE2 instruction in ${ALLOWED} at all")
endif()
message(STATUS "${PROGRAM}: SSE and SSE2 only in ${ALLOWED}")
