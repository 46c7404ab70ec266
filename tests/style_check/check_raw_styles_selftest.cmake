# Runs check_raw_styles.cmake on small trees written for the purpose, so the check is seen to
# refuse a style sheet or a colour literal in a feature that the allow-list does not cover, to
# refuse a count that grew or shrank, and to let the theme's names, object-name selectors and
# comments through.
#
#   cmake -DWORK_DIR=<scratch folder> -P check_raw_styles_selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_raw_styles.cmake")

set(failures 0)
set(n 0)
# One row: the file planted under src/, the allow-list's text, the expected outcome, a text the
# output must hold, and the file's content.
function(expect file allow expected text content)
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

expect(app/modules/a/v.cpp "" fail "src/app/modules/a/v.cpp:2: 1 line(s)" [=[void f(QWidget* w) {
    w->setStyleSheet(QStringLiteral("color:red"));
}
]=])
expect(app/modules/a/hex.cpp "" fail "src/app/modules/a/hex.cpp:1:" [=[const auto ink = QStringLiteral("#1f2937");
]=])
expect(app/modules/a/short.cpp "" fail "src/app/modules/a/short.cpp:1:" [=[label->setText(u"x"); QString css = "color:#fff;";
]=])
expect(app/modules/a/argb.cpp "" fail "src/app/modules/a/argb.cpp:1:" [=[QString c = "#801f2937";
]=])
expect(app/modules/a/rgb.cpp "" fail "2 line(s)" [=[QColor a(0x1f2937);
QColor b = QColor::fromRgb(31, 41, 55);
]=])
expect(app/modules/a/brace.cpp "" fail "src/app/modules/a/brace.cpp:1:" [=[painter.setPen(QColor{12, 12, 12});
]=])
expect(app/modules/a/listed.cpp "app/modules/a/listed.cpp 2\n" pass "2 allowed line(s)" [=[w->setStyleSheet(a);
v->setStyleSheet(b);
]=])
expect(app/modules/a/grew.cpp "app/modules/a/grew.cpp 1\n" fail "2 line(s) with a style sheet or a colour literal, 1 allowed" [=[w->setStyleSheet(a);
v->setStyleSheet(b);
]=])
expect(app/modules/a/shrank.cpp "app/modules/a/shrank.cpp 3\n" fail "lower its count in the allow-list to 1" [=[w->setStyleSheet(a);
]=])
expect(app/modules/a/gone.cpp "app/modules/a/other.cpp 1\n" fail "no such file is read" [=[int x;
]=])
expect(app/modules/a/clean.cpp "" pass "none new" [=[// w->setStyleSheet("color:#fff");
#include "app/theme/app_colors.h"
QColor c = AppColors::primary();
QString sel = QStringLiteral("#addButton{}");
QColor copy(c);
]=])
# Outside the features' folder the kit and the theme may spell colours.
expect(app/custom_widgets/k.cpp "" pass "none new" [=[w->setStyleSheet(QStringLiteral("color:#fff"));
]=])

if(failures GREATER 0)
  message(FATAL_ERROR "raw_styles self-test: ${failures} case(s) wrong")
endif()
message("raw_styles self-test: every case as expected")
