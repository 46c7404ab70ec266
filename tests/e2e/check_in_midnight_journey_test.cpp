// The cashier's late shift: checked in from their dashboard at ten to midnight on the restaurant's
// clock (Karachi), checked out a few minutes later, after midnight. The check-out must close the
// record the check-in opened, on the day the shift began, and the back end must hold one record
// with the hours between the two. A check-in needs the device's position: on this machine, which
// has none, the sheet says so and nothing reaches the back end; with a fix given to the program,
// both marks carry it.
//
// The program's wall clock is moved across midnight on its own (setNow), as a clock does while
// the minutes pass: the back end and its socket live in real time, and moving the program's
// timers minutes ahead in one step would time out its socket and cut the requests in flight (a
// token refresh among them, which then counts as spent and signs the cashier out), which real
// minutes never do.

#include "e2e/hr_journey.h"
#include "e2e/journey_position.h"
#include "e2e/second_till.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace check_in_midnight_journey {

using namespace std::chrono_literals;

class CheckInMidnightJourney : public journey::HrJourney {
protected:
    // The sheet opened from the dashboard's card, its day read.
    void openCheckIn()
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("cashierShiftCard")) != nullptr; }))
            << route().toStdString() << " " << toastText().toStdString();
        clickThroughWindow(shown(QStringLiteral("cashierShiftCard")));
        ASSERT_TRUE(settleUntil([&] {
            auto* primary = shown<QPushButton>(QStringLiteral("checkInSheetPrimary"));
            return primary && primary->isEnabled() && shown(QStringLiteral("checkInStatus"));
        })) << "sheet " << (shown(QStringLiteral("checkInSheet")) != nullptr) << " on " << route().toStdString() << ": "
            << toastText().toStdString();
    }
    // The cashier's records as the back end holds them, read by the owner.
    boost::json::array recorded()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        EXPECT_TRUE(owner.signIn(QStringLiteral("owner")));
        const auto [status, reply] =
            owner.call("GET", QStringLiteral("attendances?businessId=biz-demo-001&employeeId=usr-cashier-002&limit=100"));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        const auto* data = reply.is_object() ? reply.as_object().if_contains("data") : nullptr;
        return data && data->is_array() ? data->as_array() : boost::json::array{};
    }
};

TEST_F(CheckInMidnightJourney, ACheckInBeforeMidnightIsClosedAfterItOnTheDayItBegan)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    // The next 23:50 in Karachi (UTC+5) from now, 18:50 UTC: ten minutes before midnight leave the
    // sheet all the time it needs on a busy machine before the day turns.
    QDateTime checkInAt(m_clock->now().date(), QTime(18, 50), Qt::UTC);
    if (checkInAt < m_clock->now())
        checkInAt = checkInAt.addDays(1);
    const auto karachiDay = [](const QDateTime& utc) { return utc.addSecs(5 * 3600).date().toString(QStringLiteral("yyyyMMdd")); };
    const QString dayKey = karachiDay(checkInAt);
    m_clock->setNow(checkInAt);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("CashierDashboardWebView")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openCheckIn());
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Not Checked In"));
    EXPECT_EQ(labelText(QStringLiteral("checkInUserName")), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(labelText(QStringLiteral("checkInRoleBadge")), QStringLiteral("Cashier"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("checkInSheetPrimary"))->text(), QStringLiteral("Check In"));
    EXPECT_EQ(labelText(QStringLiteral("checkInSheetSubtitle")), QStringLiteral("Manage your attendance for today"));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatusLine")), QStringLiteral("Please check in to start your shift"));
    EXPECT_EQ(shown(QStringLiteral("checkInRefresh"))->toolTip(), QStringLiteral("Refresh"));
    EXPECT_EQ(shown(QStringLiteral("checkInSheetClose"))->toolTip(), QStringLiteral("Cancel"));
    EXPECT_EQ(shown(QStringLiteral("checkInDetails")), nullptr) << "no session today yet";
    bothThemes(QStringLiteral("check_in_sheet"));

    // Without a position (this machine has no location service) nothing is sent: the location
    // service's own prompt says why, and once it is closed the sheet names what is missing.
    click(QStringLiteral("checkInSheetPrimary"));
    QAbstractButton* gotIt = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (gotIt = buttonWithText(QStringLiteral("Ok, Got it!"))) != nullptr; }))
        << toastText().toStdString();
    screenshot(QStringLiteral("check_in_sheet_no_location_service"));
    clickThroughWindow(gotIt);
    ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("Location is required for check-in")); }))
        << toastText().toStdString();
    EXPECT_NE(shown(QStringLiteral("checkInSheet")), nullptr) << "the sheet stays open";
    EXPECT_TRUE(recorded().empty()) << "nothing reached the back end";
    click(QStringLiteral("checkInSheetClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkInSheet")) == nullptr; }));

    journey::giveTheDeviceAFix();
    ASSERT_NO_FATAL_FAILURE(openCheckIn());
    const QDateTime beforeCheckIn = m_clock->now();
    click(QStringLiteral("checkInSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkInSheet")) == nullptr; })) << toastText().toStdString();
    const QDateTime afterCheckIn = m_clock->now();
    ASSERT_EQ(karachiDay(afterCheckIn), dayKey) << "checked in before midnight";
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("cashierShiftTitle")) == QStringLiteral("On shift"); }));
    EXPECT_TRUE(toastText().contains(QStringLiteral("Check-in successful"))) << toastText().toStdString();
    bothThemes(QStringLiteral("check_in_dashboard_checked_in"));

    boost::json::array held = recorded();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(held);
    const boost::json::object& opened = held[0].as_object();
    EXPECT_EQ(opened.at("attendanceDate"), boost::json::value(dayKey.toStdString()));
    EXPECT_EQ(opened.at("status"), "Checked In");
    EXPECT_TRUE(opened.at("checkOut").is_null());
    EXPECT_EQ(opened.at("checkInLocation"), journey::fixText());
    // The moment of the press on the program's clock, not the back end's.
    const QDateTime checkedIn =
        QDateTime::fromString(QString::fromStdString(std::string(opened.at("checkIn").as_string())), Qt::ISODate);
    EXPECT_GE(checkedIn.toSecsSinceEpoch(), beforeCheckIn.toSecsSinceEpoch());
    EXPECT_LE(checkedIn.toSecsSinceEpoch(), afterCheckIn.toSecsSinceEpoch());

    // Five minutes past midnight in Karachi: the sheet still finds the open shift.
    m_clock->setNow(checkInAt.addSecs(15 * 60));
    ASSERT_NE(dayKey, karachiDay(m_clock->now())) << "midnight has passed";
    ASSERT_NO_FATAL_FAILURE(openCheckIn());
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Checked In"));
    EXPECT_EQ(labelText(QStringLiteral("checkInTimeValue")), checkedIn.addSecs(5 * 3600).toString(QStringLiteral("hh:mm AP")));
    EXPECT_EQ(labelText(QStringLiteral("checkInDetailsTitle")), QStringLiteral("Check-In Details"));
    EXPECT_EQ(labelText(QStringLiteral("checkInLocationValue")), QStringLiteral("Captured"));
    EXPECT_EQ(labelText(QStringLiteral("checkInLoginValue")), labelText(QStringLiteral("checkInTimeValue")));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatusLine")), QStringLiteral("You are currently on duty"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("checkInSheetPrimary"))->text(), QStringLiteral("Check Out"));
    bothThemes(QStringLiteral("check_out_sheet_after_midnight"));
    const QDateTime beforeCheckOut = m_clock->now();
    click(QStringLiteral("checkInSheetPrimary"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkInSheet")) == nullptr; })) << toastText().toStdString();
    const QDateTime afterCheckOut = m_clock->now();
    ASSERT_TRUE(
        settleUntil([&] { return labelText(QStringLiteral("cashierShiftTitle")) == QStringLiteral("Start your shift"); }));

    held = recorded();
    ASSERT_EQ(held.size(), 1u) << "checked out of the same record, no second day opened: " << boost::json::serialize(held);
    const boost::json::object& closed = held[0].as_object();
    EXPECT_EQ(closed.at("attendanceDate"), boost::json::value(dayKey.toStdString())) << "the day the shift began";
    EXPECT_EQ(closed.at("status"), "Checked Out");
    EXPECT_EQ(closed.at("checkOutLocation"), journey::fixText());
    const QDateTime checkedOut =
        QDateTime::fromString(QString::fromStdString(std::string(closed.at("checkOut").as_string())), Qt::ISODate);
    EXPECT_GE(checkedOut.toSecsSinceEpoch(), beforeCheckOut.toSecsSinceEpoch());
    EXPECT_LE(checkedOut.toSecsSinceEpoch(), afterCheckOut.toSecsSinceEpoch());
    // Whole minutes between the two, as hours: the back end's own count, not the device's.
    EXPECT_DOUBLE_EQ(closed.at("workHours").to_number<double>(), double(checkedIn.secsTo(checkedOut) / 60) / 60.0);

    // The sheet after the day is closed: the closed shift is the evening before's, so the new day
    // has no session of its own.
    ASSERT_NO_FATAL_FAILURE(openCheckIn());
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Not Checked In"));
    EXPECT_EQ(shown(QStringLiteral("checkInDetails")), nullptr);
    click(QStringLiteral("checkInSheetClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("checkInSheet")) == nullptr; }));
}

} // namespace check_in_midnight_journey
