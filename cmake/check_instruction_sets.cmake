# Fails when an instruction of a set lies in a function of PROGRAM whose
# qualified name does not begin with ALLOWED, naming each such function;
# also when no function of ALLOWED has one (a check that proves nothing).
# The set is SSE and SSE2 (an instruction on an XMM or MMX register, a
# fence, movnti, clflush, a prefetch), or with -DSET=ssse3 the instructions
# that SSE3 and SSSE3 add. PROGRAM is disassembled as it ships, stripped;
# the functions are named by the symbols of SYMBOLS, its debug file. Sections
# that hold data inside the code (.gcc_except_table) are not code.
#
#   cmake -DOBJDUMP=objdump -DNM=nm -DPROGRAM=render.exe
#         -DSYMBOLS=render.exe.debug -DALLOWED=vorel::x86:: [-DSET=ssse3]
#         -P check_instruction_sets.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT OBJDUMP OR NOT NM OR NOT ALLOWED OR NOT EXISTS "${PROGRAM}" OR
   NOT EXISTS "${SYMBOLS}")
  message(FATAL_ERROR "usage: cmake -DOBJDUMP=objdump -DNM=nm -DPROGRAM=program -DSYMBOLS=debug_file -DALLOWED=prefix -P check_instruction_sets.cmake")
endif()

# Files of their own for checks that run at once.
get_filename_component(name ${PROGRAM} NAME)
string(MD5 check "${SET} ${ALLOWED}")
set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.${check}.instructions.txt)
set(symbol_listing ${CMAKE_CURRENT_BINARY_DIR}/${name}.${check}.symbols.txt)
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${PROGRAM}
                OUTPUT_FILE ${listing} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
execute_process(COMMAND ${NM} -n -C --defined-only ${SYMBOLS}
                OUTPUT_FILE ${symbol_listing} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${SYMBOLS}")
endif()
if(SET STREQUAL "ssse3")
  set(set_name "SSE3 or SSSE3")
  set(needs_sse "\t(pshufb|palignr|pabs[bwd]|ph(add|sub)[a-z]*|pmaddubsw|pmulhrsw|psign[bwd]|addsubp[sd]|h(add|sub)p[sd]|lddqu|movddup|movs[hl]dup|fisttp|monitor|mwait) ")
else()
  set(set_name "SSE or SSE2")
  set(needs_sse "(%x?mm[0-9])|(\t(l|m|s)fence)|(\tmovnti)|(\tclflush)|(\tprefetch)")
endif()
file(STRINGS ${listing} instructions REGEX "^ *[0-9a-f]+:.*(${needs_sse})")
file(STRINGS ${symbol_listing} symbols REGEX "^[0-9a-f]+ [tT] ")
file(REMOVE ${listing} ${symbol_listing})

# One list in address order: at an address, a section's symbol, then a
# function's (which names what follows), then the instructions.
function(padded_address hex out)
  string(LENGTH "${hex}" length)
  math(EXPR zeros "16 - ${length}")
  string(REPEAT "0" ${zeros} padding)
  set(${out} "${padding}${hex}" PARENT_SCOPE)
endfunction()
set(events "")
foreach(line IN LISTS symbols)
  string(REGEX MATCH "^([0-9a-f]+) [tT] (.*)$" _ "${line}")
  set(symbol "${CMAKE_MATCH_2}")
  padded_address(${CMAKE_MATCH_1} address)
  if(symbol MATCHES "^\\.")
    list(APPEND events "${address} 0 ${symbol}")
  else()
    list(APPEND events "${address} 1 ${symbol}")
  endif()
endforeach()
foreach(line IN LISTS instructions)
  string(REGEX MATCH "^ *([0-9a-f]+):" _ "${line}")
  padded_address(${CMAKE_MATCH_1} address)
  list(APPEND events "${address} 2")
endforeach()
list(SORT events)

set(function "(before the first symbol)")
set(allowed_seen FALSE)
set(offenders "")
foreach(event IN LISTS events)
  if(event MATCHES "^[0-9a-f]+ [01] (.*)$")
    set(function "${CMAKE_MATCH_1}")
    continue()
  endif()
  if(function MATCHES "^\\.")
    continue()
  endif()
  string(FIND " ${function}" " ${ALLOWED}" at)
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
