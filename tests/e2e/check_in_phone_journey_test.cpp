// The cashier's late shift on the phone: from the business's tile dashboard, the check-in card
// opens the check-in screen; they check in at ten to midnight on the restaurant's clock (Karachi)
// and, after midnight, check out of the same record. Each action closes the screen and the card
// shows the day as the back end now holds it; the back arrow leaves the card as it was. The back
// end must hold one record, kept under the evening the shift began, closed with the hours between.
// The program is given a device's fix (this machine has no location service): both marks carry it.
//
// The program's wall clock is moved across midnight on its own (setNow), as the desktop check-in
// journey explains: the back end and its socket live in real time.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "e2e/customers_journey.h"
#include "e2e/journey_position.h"
#include "e2e/second_till.h"

#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace check_in_phone_journey {

using namespace std::chrono_literals;

class CheckInPhoneJourney : public journey::CustomersJourney {
protected:
    CheckInPhoneJourney() { m_phoneLayout = true; }

    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(100ms);
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(100ms);
    }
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
    bool mainReady(const QString& label)
    {
        auto* main = shown<CustomButtonNew>(QStringLiteral("checkInMain"));
        return main && main->isActive() && main->label() == label && shown(QStringLiteral("checkInStatus"));
    }
    // The screen opened from the dashboard's card, its day read and `action` offered.
    void openCheckIn(const QString& action)
    {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDashboardCheckIn")) != nullptr; }))
            << route().toStdString() << " " << toastText().toStdString();
        clickThroughWindow(shown(QStringLiteral("businessDashboardCheckIn")));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::CHECK_IN_CHECK_OUT && mainReady(action); }))
            << route().toStdString() << " " << toastText().toStdString();
    }
    // The back arrow, tapped once no toast lies over it: on the phone the two-second card spans the
    // top of the screen, app bar included, and a person waits for it (or closes it) first.
    void tapBack()
    {
        ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); })) << toastText().toStdString();
        clickThroughWindow(shown(QStringLiteral("appBarBack")));
    }
    void backOnDashboard()
    {
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD; })) << route().toStdString() << " "
                                                                                        << toastText().toStdString();
    }
};

TEST_F(CheckInPhoneJourney, ALateShiftIsCheckedInFromTheDashboardAndOutAfterMidnightOnTheSameRecord)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    QDateTime checkInAt(m_clock->now().date(), QTime(18, 50), Qt::UTC);
    if (checkInAt < m_clock->now())
        checkInAt = checkInAt.addDays(1);
    const auto karachiDay = [](const QDateTime& utc) { return utc.addSecs(5 * 3600).date().toString(QStringLiteral("yyyyMMdd")); };
    const QString evening = karachiDay(checkInAt);
    m_clock->setNow(checkInAt);
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    navigator().offAllNamed(Routes::BUSINESS_DASHBOARD);
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("businessDashboardCheckInLine")) == QStringLiteral("Tap to check in and start receiving orders"); }))
        << route().toStdString() << " " << toastText().toStdString();

    // Opened and left by the back arrow: nothing recorded, the card as it was.
    ASSERT_NO_FATAL_FAILURE(openCheckIn(QStringLiteral("Check In")));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Not Checked In"));
    EXPECT_EQ(labelText(QStringLiteral("checkInUserName")), QStringLiteral("Demo Cashier"));
    EXPECT_EQ(shown(QStringLiteral("checkInRoleBadge")), nullptr) << "the phone's card names the person alone";
    EXPECT_EQ(labelText(QStringLiteral("checkInToday")),
              QLocale(QLocale::English).toString(checkInAt.addSecs(5 * 3600).date(), QStringLiteral("dddd, MMMM dd, yyyy")))
        << "today on the restaurant's calendar";
    bothThemes(QStringLiteral("check_in_phone_screen"));
    ASSERT_NO_FATAL_FAILURE(tapBack());
    ASSERT_NO_FATAL_FAILURE(backOnDashboard());
    EXPECT_TRUE(recorded().empty());

    journey::giveTheDeviceAFix();
    ASSERT_NO_FATAL_FAILURE(openCheckIn(QStringLiteral("Check In")));
    const QDateTime beforeCheckIn = m_clock->now();
    clickThroughWindow(shown(QStringLiteral("checkInMain")));
    ASSERT_NO_FATAL_FAILURE(backOnDashboard());
    const QDateTime afterCheckIn = m_clock->now();
    ASSERT_EQ(karachiDay(afterCheckIn), evening) << "checked in before midnight";
    boost::json::array held = recorded();
    ASSERT_EQ(held.size(), 1u) << boost::json::serialize(held);
    const boost::json::object& opened = held[0].as_object();
    EXPECT_EQ(opened.at("attendanceDate"), boost::json::value(evening.toStdString()));
    EXPECT_EQ(opened.at("status"), "Checked In");
    EXPECT_TRUE(opened.at("checkOut").is_null());
    EXPECT_EQ(opened.at("checkInLocation"), journey::fixText());
    const QDateTime checkedIn =
        QDateTime::fromString(QString::fromStdString(std::string(opened.at("checkIn").as_string())), Qt::ISODate);
    EXPECT_GE(checkedIn.toSecsSinceEpoch(), beforeCheckIn.toSecsSinceEpoch());
    EXPECT_LE(checkedIn.toSecsSinceEpoch(), afterCheckIn.toSecsSinceEpoch());
    // The card read again from the back end, with the time on the restaurant's clock.
    const QString since = QStringLiteral("Since ") + checkedIn.addSecs(5 * 3600).toString(QStringLiteral("hh:mm AP"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("businessDashboardCheckInLine")) == since; }))
        << labelText(QStringLiteral("businessDashboardCheckInLine")).toStdString() << " / " << since.toStdString();
    bothThemes(QStringLiteral("check_in_phone_dashboard_checked_in"));

    // Fifteen minutes on, past midnight in Karachi: the screen finds the open shift.
    m_clock->setNow(checkInAt.addSecs(15 * 60));
    ASSERT_NE(evening, karachiDay(m_clock->now())) << "midnight has passed";
    ASSERT_NO_FATAL_FAILURE(openCheckIn(QStringLiteral("Check Out")));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Checked In"));
    EXPECT_EQ(labelText(QStringLiteral("checkInTimeValue")), checkedIn.addSecs(5 * 3600).toString(QStringLiteral("hh:mm AP")));
    EXPECT_EQ(labelText(QStringLiteral("checkInLocationValue")), QStringLiteral("Captured"));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatusLine")), QStringLiteral("You are currently checked in"));
    bothThemes(QStringLiteral("check_out_phone_screen_after_midnight"));
    const QDateTime beforeCheckOut = m_clock->now();
    clickThroughWindow(shown(QStringLiteral("checkInMain")));
    ASSERT_NO_FATAL_FAILURE(backOnDashboard());
    const QDateTime afterCheckOut = m_clock->now();
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("businessDashboardCheckInLine")) == QStringLiteral("Tap to check in and start receiving orders"); }));

    held = recorded();
    ASSERT_EQ(held.size(), 1u) << "checked out of the same record: " << boost::json::serialize(held);
    const boost::json::object& closed = held[0].as_object();
    EXPECT_EQ(closed.at("attendanceDate"), boost::json::value(evening.toStdString())) << "the evening the shift began";
    EXPECT_EQ(closed.at("status"), "Checked Out");
    EXPECT_EQ(closed.at("checkOutLocation"), journey::fixText());
    const QDateTime checkedOut =
        QDateTime::fromString(QString::fromStdString(std::string(closed.at("checkOut").as_string())), Qt::ISODate);
    EXPECT_GE(checkedOut.toSecsSinceEpoch(), beforeCheckOut.toSecsSinceEpoch());
    EXPECT_LE(checkedOut.toSecsSinceEpoch(), afterCheckOut.toSecsSinceEpoch());
    EXPECT_DOUBLE_EQ(closed.at("workHours").to_number<double>(), double(checkedIn.secsTo(checkedOut) / 60) / 60.0);

    // After midnight the closed shift is the evening before's: the new day starts with "Check In"
    // and no session of its own.
    ASSERT_NO_FATAL_FAILURE(openCheckIn(QStringLiteral("Check In")));
    EXPECT_EQ(labelText(QStringLiteral("checkInStatus")), QStringLiteral("Not Checked In"));
    EXPECT_EQ(shown(QStringLiteral("checkInDetails")), nullptr);
    bothThemes(QStringLiteral("check_in_phone_session_closed"));
    ASSERT_NO_FATAL_FAILURE(tapBack());
    ASSERT_NO_FATAL_FAILURE(backOnDashboard());
}

} // namespace check_in_phone_journey
