# Fails when an instruction of a set lies in a function of PROGRAM whose
# qualified name does not begin with ALLOWED, naming each such function;
# also when no function of ALLOWED has one (a check that proves nothing).
# The set is SSE and SSE2 (an instruction on an XMM or MMX register, a
# fence, movnti, clflush, a prefetch), or with -DSET=ssse3 the instructions
# that SSE3 and SSSE3 add. Sections that hold data inside the code
# (.gcc_except_table) are not code.
#
#   cmake -DOBJDUMP=objdump -DPROGRAM=render.exe -DALLOWED=vorel::x86::
#         [-DSET=ssse3] -P check_instruction_sets.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT OBJDUMP OR NOT PROGRAM OR NOT ALLOWED OR NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=objdump -DPROGRAM=program -DALLOWED=prefix -P check_instruction_sets.cmake")
endif()

get_filename_component(name ${PROGRAM} NAME)
set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.sse2_check.txt)
execute_process(COMMAND ${OBJDUMP} -d -C --no-show-raw-insn ${PROGRAM}
                OUTPUT_FILE ${listing} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
if(SET STREQUAL "ssse3")
  set(set_name "SSE3 or SSSE3")
  set(needs_sse "\t(pshufb|palignr|pabs[bwd]|ph(add|sub)[a-z]*|pmaddubsw|pmulhrsw|psign[bwd]|addsubp[sd]|h(add|sub)p[sd]|lddqu|movddup|movs[hl]dup|fisttp|monitor|mwait) ")
else()
  set(set_name "SSE or SSE2")
  set(needs_sse "(%x?mm[0-9])|(\t(l|m|s)fence)|(\tmovnti)|(\tclflush)|(\tprefetch)")
endif()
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
  message(FATAL_ERROR "Needs ${set_name} outside ${ALLOWED}:\n  ${text}")
endif()
if(NOT allowed_seen)
  message(FATAL_ERROR "${PROGRAM}: no ${set_name} instruction in ${ALLOWED} at all")
endif()
message(STATUS "${PROGRAM}: ${set_name} only in ${ALLOWED}")
