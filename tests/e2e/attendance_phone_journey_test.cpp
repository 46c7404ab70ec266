// A night shift marked on the phone across midnight. The cashier works the business's 22:00 to
// 06:00 shift; the owner, in the phone layout, goes from the menu's Employee Management entry to
// the HR options, picks the cashier from the attendance list, and from the cashier's attendance
// checks them in at 23:30 on the restaurant's clock (Karachi) and out at 00:30. The back end must
// hold one record, closed, kept under the evening the shift began. The attendance's own marking
// takes no position.
//
// The next evening the marking screen, opened by its route for the cashier with a device's fix
// given to the program, captures the position, takes a lunch break and checks in and out again:
// its record carries the position, the break and the hours less the break.
//
// The program's wall clock is moved across midnight on its own (setNow), as the check-in journey
// explains: the back end and its socket live in real time.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "e2e/customers_journey.h"
#include "e2e/hr_journey.h"
#include "e2e/journey_position.h"
#include "app/models/user.h"
#include "e2e/second_till.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace attendance_phone_journey {

class AttendancePhoneJourney : public journey::CustomersJourney {
protected:
    AttendancePhoneJourney() { m_phoneLayout = true; }

    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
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
    bool buttonActive(const QString& name)
    {
        auto* b = shown<CustomButtonNew>(name);
        return b && b->isActive();
    }
    // One of the attendance's buttons pressed; the attendance marks the day itself and reads the
    // records again.
    void markWith(const QString& button)
    {
        ASSERT_TRUE(settleUntil([&] { return buttonActive(button); })) << button.toStdString() << " " << toastText().toStdString();
        clickThroughWindow(shown(button));
        EXPECT_EQ(route(), Routes::ATTENDANCE_DETAILS) << "marked where it stands";
    }
    // The marking screen's main button, pressed once it offers `action`; the screen closes as saved.
    void markOnTheScreen(const QString& action, const QString& shot)
    {
        ASSERT_TRUE(settleUntil([&] {
            auto* main = shown<CustomButtonNew>(QStringLiteral("markAttendanceMain"));
            return route() == Routes::PATH_ATTENDANCE_ADD_UPDATE && main && main->isActive() && main->label() == action;
        })) << route().toStdString() << " " << toastText().toStdString();
        bothThemes(shot);
        clickThroughWindow(shown(QStringLiteral("markAttendanceMain")));
        ASSERT_TRUE(settleUntil([&] { return route() != Routes::PATH_ATTENDANCE_ADD_UPDATE; })) << toastText().toStdString();
    }
};

TEST_F(AttendancePhoneJourney, ANightShiftCheckedInBeforeMidnightIsClosedAfterItOnTheEveningItBegan)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value night{{"businessId", "biz-demo-001"}, {"name", "Night"},        {"startTime", "22:00"},
                                   {"endTime", "06:00"},           {"gracePeriod", 10}};
    auto [status, reply] = owner.call("POST", QStringLiteral("shifts"), &night);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const std::string shiftId(reply.at("data").at("id").as_string());
    const boost::json::value onNights{{"businessId", "biz-demo-001"}, {"shiftCode", shiftId}};
    std::tie(status, reply) = owner.call("PUT", QStringLiteral("roles/usr-cashier-002"), &onNights);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);

    // The next 23:30 in Karachi (UTC+5), 18:30 UTC.
    QDateTime checkInAt(m_clock->now().date(), QTime(18, 30), Qt::UTC);
    if (checkInAt < m_clock->now())
        checkInAt = checkInAt.addDays(1);
    const auto karachiDay = [](const QDateTime& utc) { return utc.addSecs(5 * 3600).date().toString(QStringLiteral("yyyyMMdd")); };
    const QString evening = karachiDay(checkInAt);
    m_clock->setNow(checkInAt);

    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openHrOptionsFromThePhone(QStringLiteral("ID_BD_HR_ATTENDANCE_MANAGEMENT")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("hrOption_03")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("hrOption_03")));
    ASSERT_TRUE(settleUntil([&] {
        auto* list = shown<QListView>(QStringLiteral("attendancePickerList"));
        return route() == Routes::EMPLOYEE_LISTING_FOR_ATTENDANCE && list && list->model() && list->model()->rowCount() > 1;
    })) << route().toStdString() << " " << toastText().toStdString();
    auto* search = shown<QLineEdit>(QStringLiteral("attendancePickerSearchField"));
    ASSERT_NE(search, nullptr);
    typeInto(search->objectName(), QStringLiteral("CASHIER"));
    auto* list = shown<QListView>(QStringLiteral("attendancePickerList"));
    ASSERT_TRUE(settleUntil([&] { return list->model()->rowCount() == 1; })) << "the search narrows the list by name";
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Demo Cashier"));
    bothThemes(QStringLiteral("journey_phone_attendance_picker"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::ATTENDANCE_DETAILS; })) << route().toStdString() << " "
                                                                                      << toastText().toStdString();
    // Both buttons start on and follow the day's record once it is read: with nothing to check out
    // of yet, only CheckIn stays on.
    EXPECT_TRUE(settleUntil([&] {
        return buttonActive(QStringLiteral("attendanceDetailsCheckIn")) && !buttonActive(QStringLiteral("attendanceDetailsCheckOut"));
    })) << "nothing to check out of yet";

    const QDateTime beforeCheckIn = m_clock->now();
    ASSERT_NO_FATAL_FAILURE(markWith(QStringLiteral("attendanceDetailsCheckIn")));
    boost::json::array held;
    ASSERT_TRUE(settleUntil([&] { return (held = recorded()).size() == 1; })) << boost::json::serialize(held);
    const QDateTime afterCheckIn = m_clock->now();
    ASSERT_EQ(karachiDay(afterCheckIn), evening) << "checked in before midnight";
    const boost::json::object opened = held[0].as_object();
    EXPECT_EQ(opened.at("attendanceDate"), boost::json::value(evening.toStdString()));
    EXPECT_EQ(opened.at("status"), "Pending");
    EXPECT_EQ(opened.at("recordedBy"), "usr-owner-001");
    EXPECT_EQ(opened.at("isLate"), true) << "23:30 is past 22:00 and its ten minutes' grace";
    EXPECT_TRUE(opened.at("checkOut").is_null());
    EXPECT_TRUE(opened.at("checkInLocation").is_null()) << "the attendance's own marking takes no position";
    const QDateTime checkedIn =
        QDateTime::fromString(QString::fromStdString(std::string(opened.at("checkIn").as_string())), Qt::ISODate);
    EXPECT_GE(checkedIn.toSecsSinceEpoch(), beforeCheckIn.toSecsSinceEpoch());
    EXPECT_LE(checkedIn.toSecsSinceEpoch(), afterCheckIn.toSecsSinceEpoch());
    // The attendance read again after the mark: today's record open, "CheckOut" offered.
    ASSERT_TRUE(settleUntil([&] { return buttonActive(QStringLiteral("attendanceDetailsCheckOut")); }));
    EXPECT_FALSE(buttonActive(QStringLiteral("attendanceDetailsCheckIn")));
    EXPECT_EQ(journey::tableCellText(shown(QStringLiteral("attendanceDetailsTable")), 0, 0), evening);
    EXPECT_EQ(journey::tableCellText(shown(QStringLiteral("attendanceDetailsTable")), 0, 3), QStringLiteral("true"));

    // An hour on: half past midnight in Karachi, the next calendar day there. The newest record
    // is no longer today's, so "CheckIn" is the one offered, and it closes the evening's shift.
    m_clock->setNow(checkInAt.addSecs(3600));
    ASSERT_NE(evening, karachiDay(m_clock->now())) << "midnight has passed";
    click(QStringLiteral("attendanceDetailsRefresh"));
    ASSERT_TRUE(settleUntil([&] {
        return buttonActive(QStringLiteral("attendanceDetailsCheckIn")) && !buttonActive(QStringLiteral("attendanceDetailsCheckOut"));
    }));
    bothThemes(QStringLiteral("journey_phone_attendance_details"));
    const QDateTime beforeCheckOut = m_clock->now();
    ASSERT_NO_FATAL_FAILURE(markWith(QStringLiteral("attendanceDetailsCheckIn")));
    ASSERT_TRUE(settleUntil([&] {
        held = recorded();
        return held.size() == 1 && !held[0].at("checkOut").is_null();
    })) << boost::json::serialize(held);
    const QDateTime afterCheckOut = m_clock->now();
    const boost::json::object closed = held[0].as_object();
    EXPECT_EQ(closed.at("attendanceDate"), boost::json::value(evening.toStdString())) << "the evening the shift began";
    EXPECT_EQ(closed.at("status"), "Pending") << "the marking keeps the status";
    const QDateTime checkedOut =
        QDateTime::fromString(QString::fromStdString(std::string(closed.at("checkOut").as_string())), Qt::ISODate);
    EXPECT_GE(checkedOut.toSecsSinceEpoch(), beforeCheckOut.toSecsSinceEpoch());
    EXPECT_LE(checkedOut.toSecsSinceEpoch(), afterCheckOut.toSecsSinceEpoch());
    EXPECT_FALSE(closed.at("isOvertime").as_bool()) << "one hour of an eight-hour shift";
    EXPECT_TRUE(closed.at("checkOutLocation").is_null());
    ASSERT_TRUE(settleUntil([&] { return !journey::tableCellText(shown(QStringLiteral("attendanceDetailsTable")), 0, 2).isEmpty(); }));
    bothThemes(QStringLiteral("journey_phone_attendance_details_closed"));

    // The next evening, 23:40: the marking screen, reached by its route for the cashier.
    journey::giveTheDeviceAFix();
    const QDateTime nextEvening = checkInAt.addDays(1).addSecs(10 * 60);
    m_clock->setNow(nextEvening);
    const QString nextDay = karachiDay(nextEvening);
    User cashier = User::empty();
    cashier.id = QStringLiteral("usr-cashier-002");
    cashier.name = QStringLiteral("Demo Cashier");
    cashier.shiftCode = QString::fromStdString(shiftId);
    (void)navigator().toNamed(Routes::PATH_ATTENDANCE_ADD_UPDATE, fw::ArgMap{{QStringLiteral("user"), cashier}});
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("markCaptureLocationSubtitle")) == QStringLiteral("Required for check-in"); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("markEmployeeName")), QStringLiteral("Demo Cashier"));
    click(QStringLiteral("markCaptureLocation"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("markCaptureLocationSubtitle")) == QStringLiteral("Location captured"); }));
    ASSERT_NO_FATAL_FAILURE(markOnTheScreen(QStringLiteral("Check In"), QStringLiteral("journey_phone_mark_check_in")));
    ASSERT_TRUE(settleUntil([&] { return recorded().size() == 2; }));
    (void)navigator().toNamed(Routes::PATH_ATTENDANCE_ADD_UPDATE, fw::ArgMap{{QStringLiteral("user"), cashier}});
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("markStartBreak_Lunch")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("markCaptureLocationSubtitle")), QStringLiteral("Required for check-out"));
    click(QStringLiteral("markStartBreak_Lunch"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("markBreakMinutes")) == QStringLiteral("0 minutes"); }));
    m_clock->setNow(nextEvening.addSecs(15 * 60));
    click(QStringLiteral("markEndBreak"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("markBreak_0")) != nullptr; }));
    m_clock->setNow(nextEvening.addSecs(40 * 60));
    ASSERT_NO_FATAL_FAILURE(markOnTheScreen(QStringLiteral("Check Out"), QStringLiteral("journey_phone_mark_check_out")));
    boost::json::object marked;
    ASSERT_TRUE(settleUntil([&] {
        for (const boost::json::value& v : recorded())
            if (v.at("attendanceDate") == boost::json::value(nextDay.toStdString()) && !v.at("checkOut").is_null()) {
                marked = v.as_object();
                return true;
            }
        return false;
    }));
    EXPECT_EQ(marked.at("checkInLocation"), journey::fixText());
    EXPECT_EQ(marked.at("checkOutLocation"), journey::fixText());
    ASSERT_EQ(marked.at("breakTimes").as_array().size(), 1u) << boost::json::serialize(marked);
    EXPECT_EQ(marked.at("breakTimes").as_array()[0].at("breakType"), "Lunch");
    EXPECT_EQ(marked.at("isLate"), true) << "23:40 is past 22:00 and its grace";
}

} // namespace attendance_phone_journey
