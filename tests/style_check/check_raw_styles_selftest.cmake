# Runs check_raw_styles.cmake on small trees written for the purpose, so the check is seen to
# refuse a style sheet or a colour literal in a feature that the allow-list does not cover, to
# refuse a count that grew or shrank, and to let the theme's names, object-name selectors and
# comments through.
#
#   cmake -DWORK_DIR=<scratch folder> -P check_raw_styles_selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_raw_styles.cmake")

include(${CMAKE_CURRENT_LIST_DIR}/../check_support/planted_tree.cmake)

expect_allowing(app/modules/a/v.cpp "" fail "src/app/modules/a/v.cpp:2: 1 line(s)" [=[void f(QWidget* w) {
    w->setStyleSheet(QStringLiteral("color:red"));
}
]=])
expect_allowing(app/modules/a/hex.cpp "" fail "src/app/modules/a/hex.cpp:1:" [=[const auto ink = QStringLiteral("#1f2937");
]=])
expect_allowing(app/modules/a/short.cpp "" fail "src/app/modules/a/short.cpp:1:" [=[label->setText(u"x"); QString css = "color:#fff;";
]=])
expect_allowing(app/modules/a/argb.cpp "" fail "src/app/modules/a/argb.cpp:1:" [=[QString c = "#801f2937";
]=])
expect_allowing(app/modules/a/rgb.cpp "" fail "2 line(s)" [=[QColor a(0x1f2937);
QColor b = QColor::fromRgb(31, 41, 55);
]=])
expect_allowing(app/modules/a/brace.cpp "" fail "src/app/modules/a/brace.cpp:1:" [=[painter.setPen(QColor{12, 12, 12});
]=])
expect_allowing(app/modules/a/listed.cpp "app/modules/a/listed.cpp 2\n" pass "2 allowed line(s)" [=[w->setStyleSheet(a);
v->setStyleSheet(b);
]=])
expect_allowing(app/modules/a/grew.cpp "app/modules/a/grew.cpp 1\n" fail "2 line(s) with a style sheet or a colour literal, 1 allowed" [=[w->setStyleSheet(a);
v->setStyleSheet(b);
]=])
expect_allowing(app/modules/a/shrank.cpp "app/modules/a/shrank.cpp 3\n" fail "lower its count in the allow-list to 1" [=[w->setStyleSheet(a);
]=])
expect_allowing(app/modules/a/gone.cpp "app/modules/a/other.cpp 1\n" fail "no such file is read" [=[int x;
]=])
expect_allowing(app/modules/a/clean.cpp "" pass "none new" [=[// w->setStyleSheet("color:#fff");
#include "app/theme/app_colors.h"
QColor c = AppColors::primary();
QString sel = QStringLiteral("#addButton{}");
QColor copy(c);
]=])
# Outside the features' folder the kit and the theme may spell colours.
expect_allowing(app/custom_widgets/k.cpp "" pass "none new" [=[w->setStyleSheet(QStringLiteral("color:#fff"));
]=])

if(failures GREATER 0)
  message(FATAL_ERROR "raw_styles self-test: ${failures} case(s) wrong")
endif()
message("raw_styles self-test: every case as expected")
