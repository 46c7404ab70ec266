// The owner marks yesterday present for the whole staff from Attendance Management, through the
// bulk sheet, then approves the cashier's regularisation through the confirmation dialog: the back
// end must hold one closed "Present" day for every active member (in at 09:00 and out at 17:00 on
// the business's clock, recorded by the owner), the cashier's record regularised by the owner, and
// a second run of the same day must add nothing. The day then shows in the CSV export.
#include "e2e/hr_journey.h"
#include "e2e/journey_position.h"
#include "e2e/second_till.h"

#include <QtCore/QLocale>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <set>

namespace attendance_management_journey {

class AttendanceManagementJourney : public journey::HrJourney {
protected:
    static boost::json::array dataOf(const boost::json::value& reply)
    {
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        return data && data->is_array() ? data->as_array() : boost::json::array{};
    }
    static std::string textOf(const boost::json::object& o, const char* key)
    {
        const auto* v = o.if_contains(key);
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    }
    // Attendance Management opened as a person does: the owner signed in, on the day's open side
    // menu, its bulk mark offered.
    void openAttendanceManagement()
    {
        ASSERT_NO_FATAL_FAILURE(
            openHrScreenAsOwner(QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT"), QStringLiteral("AttendanceManagementWebView")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("attendanceBulkMark")) != nullptr; }));
    }
    // The bulk sheet's box tapped, and `shownDay` typed in its dialog as it asks (dd-MM-yyyy).
    void typeBulkDay(const QString& shownDay)
    {
        click(QStringLiteral("bulkAttendanceDateInput"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) != nullptr; }));
        click(QStringLiteral("datePickerMode"));
        typeInto(QStringLiteral("datePickerEntry"), shownDay);
        click(QStringLiteral("datePickerOk"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("datePicker")) == nullptr; }));
    }
    // The day is picked in the kit's date field of the bulk sheet: a tap opens its dialog, where
    // the day is typed as the dialog asks (dd-MM-yyyy). The field is the form-field registry's:
    // the first opening shows no day, and Mark Attendance is refused until one is picked; a later
    // opening shows the day last picked.
    void markDay(const QDate& day, bool remembered)
    {
        const QString shownDay = day.toString(QStringLiteral("dd-MM-yyyy"));
        click(QStringLiteral("attendanceBulkMark"));
        QLineEdit* box = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (box = shown<QLineEdit>(QStringLiteral("bulkAttendanceDateInput"))) != nullptr; }))
            << toastText().toStdString();
        EXPECT_TRUE(box->isReadOnly()) << "a day is picked, not typed into the box";
        EXPECT_EQ(box->text().isEmpty(), !remembered) << box->text().toStdString();
        if (!remembered) {
            click(QStringLiteral("bulkAttendanceSheetPrimary"));
            ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Please select a date")); }))
                << toastText().toStdString();
            EXPECT_EQ(labelText(QStringLiteral("bulkAttendanceDateError")), QStringLiteral("Date is required"));
            EXPECT_NE(shown(QStringLiteral("bulkAttendanceSheet")), nullptr) << "the sheet stays open";
            screenshot(QStringLiteral("attendance_bulk_date_required"));
            ASSERT_NO_FATAL_FAILURE(typeBulkDay(shownDay));
            EXPECT_EQ(labelText(QStringLiteral("bulkAttendanceDateError")), QString()) << "the pick clears the refusal";
            screenshot(QStringLiteral("attendance_bulk_date_picked"));
        }
        EXPECT_EQ(box->text(), shownDay);
        click(QStringLiteral("bulkAttendanceSheetPrimary"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("bulkAttendanceSheet")) == nullptr; })) << toastText().toStdString();
    }
};

TEST_F(AttendanceManagementJourney, AManagerMarksADayPresentOnceAndApprovesARegularisation)
{
    const QDate today = m_clock->now().addSecs(5 * 3600).date(); // Karachi's day
    const QDate yesterday = today.addDays(-1);
    const std::string dayKey = yesterday.toString(QStringLiteral("yyyyMMdd")).toStdString();
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    // Whom the business lists as active staff: each of them, and nobody else, gets the day.
    auto [status, reply] = owner.call("GET", QStringLiteral("roles?businessId=biz-demo-001&limit=100&page=1"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    std::set<std::string> active;
    for (const boost::json::value& u : dataOf(reply))
        if (textOf(u.as_object(), "status") == "01")
            active.insert(textOf(u.as_object(), "id"));
    ASSERT_TRUE(active.count("usr-cashier-002")) << boost::json::serialize(reply);

    ASSERT_NO_FATAL_FAILURE(openAttendanceManagement());
    bothThemes(QStringLiteral("attendance_management_empty"));
    ASSERT_NO_FATAL_FAILURE(markDay(yesterday, false));
    ASSERT_TRUE(settleUntil([&] {
        return toastText().contains(QStringLiteral("Marked attendance for %1 employee(s)").arg(active.size()));
    })) << toastText().toStdString();

    std::tie(status, reply) = owner.call("GET", QStringLiteral("attendances?businessId=biz-demo-001&limit=100&attendanceDate=")
                                                    + QString::fromStdString(dayKey));
    ASSERT_EQ(status, 200);
    boost::json::array held = dataOf(reply);
    std::set<std::string> marked;
    std::string cashierRecord;
    const std::string nine = QDateTime(yesterday, QTime(4, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
    const std::string five = QDateTime(yesterday, QTime(12, 0), Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
    for (const boost::json::value& v : held) {
        const boost::json::object& a = v.as_object();
        SCOPED_TRACE(textOf(a, "employeeId"));
        EXPECT_TRUE(marked.insert(textOf(a, "employeeId")).second) << "one record per person and day";
        EXPECT_EQ(textOf(a, "status"), "Present");
        EXPECT_EQ(textOf(a, "checkIn"), nine) << "09:00 in Karachi";
        EXPECT_EQ(textOf(a, "checkOut"), five) << "closed at the end of a working day, never left open";
        EXPECT_EQ(a.at("workHours").to_number<double>(), 8.0);
        EXPECT_EQ(textOf(a, "recordedBy"), "usr-owner-001");
        if (textOf(a, "employeeId") == "usr-cashier-002")
            cashierRecord = textOf(a, "id");
    }
    EXPECT_EQ(marked, active);
    ASSERT_FALSE(cashierRecord.empty());

    // The table's row of the cashier: the day key as stored, the times on the 24-hour clock with
    // the day period, the hours with two decimals.
    QWidget* table = nullptr;
    int row = -1;
    ASSERT_TRUE(settleUntil([&] {
        table = shown(QStringLiteral("attendanceTable"));
        return table && (row = journey::tableRowWith(table, QStringLiteral("Demo Cashier"))) >= 0;
    }));
    const QStringList cells = {QStringLiteral("Demo Cashier"), QString::fromStdString(dayKey), QStringLiteral("09:00 AM"),
                               QStringLiteral("17:00 PM"),     QStringLiteral("Present"),       QStringLiteral("No"),
                               QStringLiteral("No"),           QStringLiteral("8.00")};
    for (int column = 0; column < cells.size(); ++column)
        EXPECT_EQ(journey::tableCellText(table, row, column), cells[column]) << column;
    bothThemes(QStringLiteral("attendance_management_marked"));

    // The row's edit mark asks to approve the regularisation.
    ASSERT_TRUE(journey::pressRowAction(table, row, 0));
    QAbstractButton* approve = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (approve = buttonWithText(QStringLiteral("Approve"))) != nullptr; }));
    bothThemes(QStringLiteral("attendance_regularize_question"));
    clickThroughWindow(approve);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Regularization approved")); })) << toastText().toStdString();

    std::tie(status, reply) = owner.call("GET", QStringLiteral("attendances/") + QString::fromStdString(cashierRecord));
    ASSERT_EQ(status, 200);
    const boost::json::object& regularised = reply.as_object().at("data").as_object();
    EXPECT_EQ(regularised.at("isRegularized"), true);
    EXPECT_EQ(textOf(regularised, "regularizedBy"), "usr-owner-001");
    EXPECT_FALSE(textOf(regularised, "regularizedDate").empty());
    EXPECT_EQ(textOf(regularised, "checkIn"), nine) << "the approval changes no time";
    EXPECT_EQ(textOf(regularised, "status"), "Present");

    // The calendar of this month: the marked day with two names and the count of the others.
    click(QStringLiteral("attendanceCalendarView"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("attendanceCalendarMonth")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("attendanceCalendarMonth")), QLocale(QLocale::English).toString(today, QStringLiteral("MMMM yyyy")));
    // The journey's clock is on the 15th: yesterday is in this month.
    ASSERT_EQ(yesterday.month(), today.month());
    EXPECT_EQ(labelText(QStringLiteral("attendanceCalendarMore_%1").arg(yesterday.day())),
              QStringLiteral("+%1").arg(held.size() - 2));
    EXPECT_EQ(shown(QStringLiteral("attendanceCalendarDay_%1").arg(yesterday.day()))->findChildren<QLabel*>().size(), 4)
        << "the day's number, two names and the count of the others";
    bothThemes(QStringLiteral("attendance_calendar"));
    click(QStringLiteral("attendanceCalendarClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("attendanceCalendar")) == nullptr; }));

    // A regularised record's edit mark does nothing.
    ASSERT_TRUE(settleUntil([&] {
        table = shown(QStringLiteral("attendanceTable"));
        return table && (row = journey::tableRowWith(table, QStringLiteral("Demo Cashier"))) >= 0;
    }));
    ASSERT_TRUE(journey::pressRowAction(table, row, 0));
    settle(std::chrono::milliseconds(300));
    EXPECT_EQ(buttonWithText(QStringLiteral("Approve")), nullptr) << "no second approval is asked";

    // The same day again: nobody is marked twice.
    ASSERT_NO_FATAL_FAILURE(markDay(yesterday, true));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("No attendance marked")); })) << toastText().toStdString();
    std::tie(status, reply) = owner.call("GET", QStringLiteral("attendances?businessId=biz-demo-001&limit=100&attendanceDate=")
                                                    + QString::fromStdString(dayKey));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(dataOf(reply).size(), held.size());

    ASSERT_NO_FATAL_FAILURE(chooseFromIconMenu(QStringLiteral("attendanceExport"), QStringLiteral("csv")));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Attendance exported successfully")); }))
        << toastText().toStdString();
    const QString csv = newestDownload(QStringLiteral("attendance_*.csv"));
    EXPECT_TRUE(csv.contains(QStringLiteral("Demo Cashier,") + QString::fromStdString(dayKey)
                             + QStringLiteral(",09:00 AM,17:00 PM,Present,No,No,8.00")))
        << csv.toStdString();
}

// Today marked at 05:51 on the restaurant's clock, before the nine o'clock a bulk mark otherwise
// checks everyone in at: the cashier is in from the moment of marking, not from a time still to
// come, so the check-out they make from their home at 06:02 is taken and closes that record.
// The program's wall clock is set on its own (setNow), as in the late-shift journey: the back end
// and its socket live in real time.
TEST_F(AttendanceManagementJourney, TodayMarkedBeforeNineLetsTheCashierCheckOut)
{
    // 05:51 in Karachi (UTC+5) of the restaurant's day the back end is on.
    const QDate today = m_clock->now().addSecs(5 * 3600).date();
    const QDateTime early(today, QTime(0, 51), Qt::UTC);
    m_clock->setNow(early);
    const std::string dayKey = today.toString(QStringLiteral("yyyyMMdd")).toStdString();
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto cashierRecords = [&] {
        auto [status, reply] = owner.call("GET", QStringLiteral("attendances?businessId=biz-demo-001&employeeId=usr-cashier-002&limit=100"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return dataOf(reply);
    };
    ASSERT_TRUE(cashierRecords().empty());

    ASSERT_NO_FATAL_FAILURE(openAttendanceManagement());
    // The sheet's box is the form-field registry's: it may show a day picked earlier in this run.
    click(QStringLiteral("attendanceBulkMark"));
    QLineEdit* box = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (box = shown<QLineEdit>(QStringLiteral("bulkAttendanceDateInput"))) != nullptr; }))
        << toastText().toStdString();
    const QString shownDay = today.toString(QStringLiteral("dd-MM-yyyy"));
    if (box->text() != shownDay) {
        ASSERT_NO_FATAL_FAILURE(typeBulkDay(shownDay));
    }
    ASSERT_EQ(box->text(), shownDay);
    const QDateTime beforeMark = m_clock->now();
    click(QStringLiteral("bulkAttendanceSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Marked attendance for ")); })) << toastText().toStdString();
    const QDateTime afterMark = m_clock->now();

    boost::json::array held = cashierRecords();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(held);
    const boost::json::object marked = held[0].as_object();
    EXPECT_EQ(textOf(marked, "attendanceDate"), dayKey);
    EXPECT_EQ(textOf(marked, "status"), "Present");
    EXPECT_EQ(textOf(marked, "recordedBy"), "usr-owner-001");
    EXPECT_TRUE(marked.at("checkOut").is_null()) << "the day is still being worked";
    const QDateTime checkedIn = QDateTime::fromString(QString::fromStdString(textOf(marked, "checkIn")), Qt::ISODate);
    EXPECT_GE(checkedIn.toSecsSinceEpoch(), beforeMark.toSecsSinceEpoch()) << "in from the moment of marking, not from nine";
    EXPECT_LE(checkedIn.toSecsSinceEpoch(), afterMark.toSecsSinceEpoch());
    const QString inAt = checkedIn.addSecs(5 * 3600).toString(QStringLiteral("hh:mm AP"));
    EXPECT_EQ(inAt, QStringLiteral("05:51 AM"));

    // The cashier at their home at 06:02: on shift since the marking, and the check-out is taken.
    ASSERT_NO_FATAL_FAILURE(signOut());
    m_clock->setNow(early.addSecs(11 * 60));
    journey::giveTheDeviceAFix(); // a check-out needs a position, which this machine lacks
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("cashierShiftTitle")) == QStringLiteral("On shift"); }))
        << route().toStdString() << " " << labelText(QStringLiteral("cashierShiftTitle")).toStdString();
    EXPECT_EQ(labelText(QStringLiteral("cashierShiftSubtitle")), QStringLiteral("Checked in at ") + inAt);
    bothThemes(QStringLiteral("cashier_home_on_shift_after_bulk_mark"));
    clickThroughWindow(shown(QStringLiteral("cashierShiftCard")));
    QPushButton* primary = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        primary = shown<QPushButton>(QStringLiteral("checkInSheetPrimary"));
        return primary && primary->isEnabled() && shown(QStringLiteral("checkInStatus"));
    })) << toastText().toStdString();
    EXPECT_EQ(primary->text(), QStringLiteral("Check Out"));
    EXPECT_EQ(labelText(QStringLiteral("checkInTimeValue")), inAt);
    const QDateTime beforeCheckOut = m_clock->now();
    click(primary);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkInSheet")) == nullptr; })) << toastText().toStdString();
    const QDateTime afterCheckOut = m_clock->now();
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("cashierShiftTitle")) == QStringLiteral("Start your shift"); }))
        << toastText().toStdString();
    EXPECT_FALSE(toastText().contains(QStringLiteral("invalid"))) << toastText().toStdString();

    held = cashierRecords();
    ASSERT_EQ(held.size(), 1u) << "the marked record closed, no second one: " << boost::json::serialize(held);
    const boost::json::object& closed = held[0].as_object();
    EXPECT_EQ(textOf(closed, "id"), textOf(marked, "id"));
    EXPECT_EQ(textOf(closed, "status"), "Checked Out");
    const QDateTime checkedOut = QDateTime::fromString(QString::fromStdString(textOf(closed, "checkOut")), Qt::ISODate);
    EXPECT_GE(checkedOut.toSecsSinceEpoch(), beforeCheckOut.toSecsSinceEpoch());
    EXPECT_LE(checkedOut.toSecsSinceEpoch(), afterCheckOut.toSecsSinceEpoch());
    EXPECT_GT(checkedOut, checkedIn);
    EXPECT_EQ(checkedOut.addSecs(5 * 3600).toString(QStringLiteral("hh:mm AP")), QStringLiteral("06:02 AM"));
}

} // namespace attendance_management_journey

namespace hr_dashboard_journey {

// The cashier checks in and asks for leave; the owner's HR Dashboard then shows the figures the
// back end works out for the business, each one as the summary gives it.
class HrDashboardJourney : public journey::HrJourney {};

TEST_F(HrDashboardJourney, TheFiguresAreTheBackEndsSummary)
{
    const QDateTime now = m_clock->now();
    const QDate today = now.addSecs(5 * 3600).date();
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const boost::json::value checkIn{{"businessId", "biz-demo-001"},
                                     {"employeeId", "usr-cashier-002"},
                                     {"attendanceDate", today.toString(QStringLiteral("yyyyMMdd")).toStdString()},
                                     {"status", "Checked In"},
                                     {"checkIn", now.toString(Qt::ISODateWithMs).toStdString()}};
    auto [status, reply] = cashier.call("POST", QStringLiteral("attendances"), &checkIn);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::value leave{{"businessId", "biz-demo-001"},
                                   {"employeeId", "usr-cashier-002"},
                                   {"leaveType", "Casual Leave"},
                                   {"startDate", QDateTime(today.addDays(10), QTime(7, 0), Qt::UTC).toString(Qt::ISODate).toStdString()},
                                   {"endDate", QDateTime(today.addDays(11), QTime(7, 0), Qt::UTC).toString(Qt::ISODate).toStdString()},
                                   {"reason", "A family visit"}};
    std::tie(status, reply) = cashier.call("POST", QStringLiteral("leaves"), &leave);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_HUMAN_RESOURCES"), QStringLiteral("ID_BD_HR_DASHBOARD"),
                                             [&] { return shown(QStringLiteral("HrDashboardWebView")) != nullptr; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("hrTotalEmployees")) != nullptr; })) << toastText().toStdString();

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    std::tie(status, reply) = owner.call("GET", QStringLiteral("hr/dashboard-summary?businessId=biz-demo-001"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object& s = reply.as_object().at("data").as_object();
    const auto figure = [&s](const char* part, const char* key) {
        const boost::json::value& v = part ? s.at(part).as_object().at(key) : s.at(key);
        return QString::number(v.to_number<int64_t>());
    };
    struct Shown {
        const char* name;
        QString want;
    };
    const Shown shownFigures[] = {
        {"hrTotalEmployees", figure(nullptr, "employeeCount")},
        {"hrPresentToday", figure("attendanceStats", "present")},
        {"hrAbsentToday", figure("attendanceStats", "absent")},
        {"hrOnLeaveToday", figure("attendanceStats", "onLeave")},
        {"hrLateThisMonth", figure("attendanceStats", "late")},
        {"hrPendingLeaves", figure("leaveStats", "pending")},
        {"hrPayrollsThisMonth", figure("payrollStats", "totalThisMonth")},
    };
    for (const Shown& f : shownFigures)
        EXPECT_EQ(labelText(QString::fromLatin1(f.name)), f.want) << f.name;
    EXPECT_EQ(figure("attendanceStats", "present"), QStringLiteral("1")) << "the cashier, checked in today in Karachi";
    EXPECT_EQ(figure("leaveStats", "pending"), QStringLiteral("1"));
    EXPECT_NE(shown(QStringLiteral("hrPendingLeaveRequests")), nullptr);

    // Each figure's mark, and the marks of the panels' lines: people, check circle, cancel,
    // event, pending, wallet, money and schedule; the cashier present, the leave waiting.
    struct Mark {
        const char* name;
        char16_t glyph;
    };
    const Mark marks[] = {{"hrTotalEmployeesIcon", 0xe7fb}, {"hrPresentTodayIcon", 0xe86c}, {"hrAbsentTodayIcon", 0xe5c9},
                          {"hrOnLeaveTodayIcon", 0xe878},   {"hrPendingLeavesIcon", 0xef64}, {"hrPayrollsThisMonthIcon", 0xe850},
                          {"hrTotalPayrollAmountIcon", 0xe57d}, {"hrLateThisMonthIcon", 0xe8b5},
                          {"hrRecentMark", 0xe86c},         {"hrPendingMark", 0xe878}};
    for (const Mark& m : marks) {
        QLabel* mark = shown<QLabel>(QString::fromLatin1(m.name));
        ASSERT_NE(mark, nullptr) << m.name;
        EXPECT_EQ(mark->property("glyph").toUInt(), uint(m.glyph)) << m.name;
        EXPECT_FALSE(mark->pixmap().isNull()) << m.name;
    }
    EXPECT_EQ(shown(QStringLiteral("hrRecentLate")), nullptr) << "checked in on time";
    // The day as the record keeps it, under the name.
    QStringList lineTexts;
    for (QLabel* l : shown(QStringLiteral("hrRecentAttendances"))->findChildren<QLabel*>())
        lineTexts << l->text();
    EXPECT_TRUE(lineTexts.contains(today.toString(QStringLiteral("yyyyMMdd")))) << lineTexts.join(u'|').toStdString();
    QStringList pendingTexts;
    for (QLabel* l : shown(QStringLiteral("hrPendingLeaveRequests"))->findChildren<QLabel*>())
        pendingTexts << l->text();
    EXPECT_TRUE(pendingTexts.contains(QStringLiteral("2 days - Casual Leave"))) << pendingTexts.join(u'|').toStdString();
    // Refresh is the bar's one action: an icon, its meaning in its tip; it asks for the summary again.
    auto* refresh = shown<QToolButton>(QStringLiteral("hrDashboardRefresh"));
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(refresh->text().isEmpty());
    EXPECT_FALSE(refresh->icon().isNull());
    EXPECT_EQ(refresh->toolTip(), QStringLiteral("Refresh"));
    const QString asked = QStringLiteral("REQ GET /api/v1/hr/dashboard-summary");
    const qsizetype before = m_backend.waitForLines(asked, 1).size();
    refresh->click();
    EXPECT_EQ(m_backend.waitForLines(asked, int(before) + 1).size(), before + 1);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("hrTotalEmployees")) != nullptr; }));
    bothThemes(QStringLiteral("hr_dashboard"));
}

} // namespace hr_dashboard_journey
