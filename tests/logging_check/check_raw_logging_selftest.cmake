# Runs check_raw_logging.cmake on small trees written for the purpose, so the check is seen to
# refuse a log call without a category and to let a categorised one, a comment or a longer name
# through.
#
#   cmake -DWORK_DIR=<scratch folder> -P check_raw_logging_selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_raw_logging.cmake")

include(${CMAKE_CURRENT_LIST_DIR}/../check_support/planted_tree.cmake)

expect(app/core/raw.cpp fail "src/app/core/raw.cpp:2: qDebug() << \"loaded\"" [=[void f() {
qDebug() << "loaded";
}
]=])
expect(data/remote/x.cpp fail "src/data/remote/x.cpp:1: qWarning(\"%s failed\", why)" [=[qWarning("%s failed", why);
]=])
expect(app/shell/y.cpp fail "src/app/shell/y.cpp:1:" [=[    if (bad) qCritical().noquote() << "stopped";
]=])
expect(app/modules/z.cpp fail "src/app/modules/z.cpp:1:" [=[qInfo ().noquote() << "spaced";
]=])
expect(framework/widget.h fail "src/framework/widget.h:3:" [=[#pragma once
inline void warn() {
    qWarning() << "in a header";
}
]=])
# Brackets, a trailing backslash and semicolons before the call leave the line count right.
expect(app/core/lines.cpp fail "src/app/core/lines.cpp:4: qDebug() << s[0]" [=[auto s = QStringLiteral("[");
#define TWO_LINES \
    1;
qDebug() << s[0]; int a; int b;
]=])
expect(app/core/two.cpp fail "2 log call(s) without a category" [=[qDebug() << 1;
qWarning() << 2;
]=])
expect(app/core/ok.cpp pass "names a category" [=[qCDebug(lcStorage) << "kept";
qCWarning(lcRemote, "%s", "printf form");
]=])
expect(framework/log.cpp pass "names a category" [=[void explain() { qDebug() << "the one file allowed to"; }
]=])
expect(app/core/commented.cpp pass "names a category" [=[    // qDebug() << "left from debugging";
int x;
]=])
expect(app/core/longer.cpp pass "names a category" [=[myqDebug() << 1;
QDebug dbg = QDebug(&text);
]=])

if(failures GREATER 0)
  message(FATAL_ERROR "raw_logging self-test: ${failures} case(s) wrong")
endif()
message("raw_logging self-test: every case as expected")
