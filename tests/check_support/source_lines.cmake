# The source checks' one way of reading a file line by line in CMake. Brackets, backslashes and
# semicolons would change how CMake splits a list, so they are swapped for place-holders
# (<lb>, <rb>, <bs>, <sc>) before the split; source_line_text gives a line back as written.
#
#   include(${CMAKE_CURRENT_LIST_DIR}/../check_support/source_lines.cmake)
#   source_lines("${content}" lines)     # one list element per line
#   source_line_text("${line}" text)     # that line with its characters back, stripped

function(source_lines content out)
  string(REPLACE "\\" "<bs>" content "${content}")
  string(REPLACE "[" "<lb>" content "${content}")
  string(REPLACE "]" "<rb>" content "${content}")
  string(REPLACE ";" "<sc>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(source_line_text line out)
  string(STRIP "${line}" text)
  string(REPLACE "<sc>" ";" text "${text}")
  string(REPLACE "<lb>" "[" text "${text}")
  string(REPLACE "<rb>" "]" text "${text}")
  string(REPLACE "<bs>" "\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
