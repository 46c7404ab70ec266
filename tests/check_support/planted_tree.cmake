# The self-tests' one way of running a source check on a tree planted for the case: the file is
# written under a fresh src/, the check (`checker`, set by the includer) runs on it, and the case
# counts as failed unless the outcome and a text of the output are the ones expected. `n` counts
# the cases and `failures` the failed ones (both start at 0 in the includer).
#
#   set(checker ".../check_x.cmake")
#   include(${CMAKE_CURRENT_LIST_DIR}/../check_support/planted_tree.cmake)
#   expect(app/core/raw.cpp fail "src/app/core/raw.cpp:2:" [=[…content…]=])
#   expect_allowing(app/modules/a.cpp "app/modules/a.cpp 1" pass "…" [=[…content…]=])
set(failures 0)
set(n 0)
# One row: the file planted under src/, the allow-list's text (for a check that reads one; empty
# otherwise), the expected outcome, a text the output must hold, and the file's content.
function(expect_allowing file allow expected text content)
  math(EXPR n "${n} + 1")
  set(n ${n} PARENT_SCOPE)
  set(tree "${WORK_DIR}/case${n}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/src/${file}" "${content}")
  file(WRITE "${tree}/allowed.txt" "${allow}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC_DIR=${tree}/src -DALLOW_FILE=${tree}/allowed.txt -P "${checker}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(rc EQUAL 0)
    set(outcome pass)
  else()
    set(outcome fail)
  endif()
  string(FIND "${out}" "${text}" at)
  if(NOT outcome STREQUAL expected OR at EQUAL -1)
    message("case ${n} (${file}): expected ${expected} with \"${text}\", got ${outcome}:\n${out}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

# The same for a check without an allow-list.
macro(expect file expected text content)
  expect_allowing("${file}" "" "${expected}" "${text}" "${content}")
endmacro()
