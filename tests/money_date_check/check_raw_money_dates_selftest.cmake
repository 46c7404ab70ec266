# Runs check_raw_money_dates.cmake on small trees written for the purpose, so the check is seen to
# refuse each way of writing an amount or a date by hand, and to let through the formatters' calls,
# sentences that name an amount, comments and the formatters' own files.
#
#   cmake -DWORK_DIR=<scratch folder> -P check_raw_money_dates_selftest.cmake
cmake_minimum_required(VERSION 3.25)
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_raw_money_dates.cmake")

include(${CMAKE_CURRENT_LIST_DIR}/../check_support/planted_tree.cmake)

# Dates formatted straight with a format string.
expect(app/modules/a/d.cpp fail "src/app/modules/a/d.cpp:2: a date" [=[QString f(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}
]=])
expect(app/modules/a/p.cpp fail "src/app/modules/a/p.cpp:1: a date" [=[QString t = picked->toString("HH:mm");
]=])
expect(app/modules/a/l.cpp fail "src/app/modules/a/l.cpp:1: a date" [=[QString m = QLocale(QLocale::English).toString(day, QStringLiteral("MMMM yyyy"));
]=])
expect(app/core/b/ap.cpp fail "src/app/core/b/ap.cpp:1: a date" [=[QString c = at.toString(u"hh:mm AP");
]=])
# Amounts with the currency's sign of their own.
expect(app/modules/a/m.cpp fail "src/app/modules/a/m.cpp:1: an amount" [=[QString a = QStringLiteral("Rs. ") + QString::number(n);
]=])
expect(app/modules/a/arg.cpp fail "src/app/modules/a/arg.cpp:1: an amount" [=[QString a = QStringLiteral("Price: Rs. %1").arg(n);
]=])
expect(app/modules/a/zero.cpp fail "src/app/modules/a/zero.cpp:1: an amount" [=[rows.push_back({QStringLiteral("discount"), label, QStringLiteral("Rs. 0")});
]=])
expect(app/models/nodot.cpp fail "src/app/models/nodot.cpp:1: an amount" [=[QString a = QStringLiteral("Rs ") + digits;
]=])
expect(app/modules/a/two.cpp fail "2 line(s)" [=[QString a = QStringLiteral("Cash (Rs. %1)").arg(n);
QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
]=])
# Through the formatters, in sentences, in comments, and the formatters themselves: let through.
expect(app/modules/a/ok.cpp pass "no amount or date written by hand" [=[QString a = number_format::withCurrency(QString::number(n));
QString d = date_pattern::qt(day, QStringLiteral("dd/MM/yyyy"));
QString m = BusinessDateTime::formatQt(moment, QStringLiteral("hh:mm AP"));
QString s = QStringLiteral("Points for Rs. 1 discount");
QString n = value.toString();
// day.toString("dd/MM/yyyy") and "Rs. " + amount in a comment
QString x = label; // "Rs. 150"
]=])
expect(app/base/number_format.h pass "no amount or date written by hand" [=[inline const QString kCurrencyPrefix = QStringLiteral("Rs. ");
]=])
expect(app/base/date_pattern.cpp pass "no amount or date written by hand" [=[QString qt(const QDate& value, const QString& f) { return value.toString(f); }
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
]=])

if(failures GREATER 0)
  message(FATAL_ERROR "raw_money_dates self-test: ${failures} of ${n} case(s) failed")
endif()
message("raw_money_dates self-test: ${n} cases")
