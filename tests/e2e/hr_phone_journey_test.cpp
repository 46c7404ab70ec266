// HR in the phone layout of the whole program over the local back end. The owner has checked in
// today and holds a leave balance; from the phone menu's HR Dashboard entry the phone dashboard
// shows the owner's own figures, each equal to the summary the back end works out for them.
// The phone menu's Employee Management entry opens the same HR dashboard; the HR options menu,
// opened over it, offers the HR screens this program has, opens Shift Management, takes the user
// back to itself and opens the dashboard from its card. Taken in the light and dark look.
#include "app/core/constants/routes.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_mob_controller.h"
#include "e2e/customers_journey.h"
#include "e2e/second_till.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace hr_phone_journey_test {

class HrPhoneJourney : public journey::CustomersJourney {
protected:
    HrPhoneJourney() { m_phoneLayout = true; }

    void bothThemes(const QString& name)
    {
        screenshot(name + QStringLiteral("_light"));
        setDarkLook(true);
        settle(std::chrono::milliseconds(100));
        screenshot(name + QStringLiteral("_dark"));
        setDarkLook(false);
        settle(std::chrono::milliseconds(100));
    }
};

TEST_F(HrPhoneJourney, TheOwnersOwnFiguresAndTheOptionsMenuFromThePhoneMenu)
{
    const QDateTime now = m_clock->now();
    const QDate today = now.addSecs(5 * 3600).date(); // the restaurant's day (UTC+5)
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value checkIn{{"businessId", "biz-demo-001"},
                                     {"employeeId", "usr-owner-001"},
                                     {"attendanceDate", today.toString(QStringLiteral("yyyyMMdd")).toStdString()},
                                     {"status", "Checked In"},
                                     {"checkIn", now.toString(Qt::ISODateWithMs).toStdString()}};
    auto [status, reply] = owner.call("POST", QStringLiteral("attendances"), &checkIn);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::value balance{{"businessId", "biz-demo-001"}, {"employeeId", "usr-owner-001"},
                                     {"leaveType", "Annual Leave"}, {"totalLeaves", 12}, {"carryForwardLeaves", 1.5}};
    std::tie(status, reply) = owner.call("POST", QStringLiteral("leave-balances"), &balance);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);

    ASSERT_NO_FATAL_FAILURE(openDay()); // the menus wait for the business day
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_HR_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::HR_DASHBOARD_MOB && shown(QStringLiteral("hrMobBalance_0")) != nullptr;
    })) << route().toStdString() << " " << toastText().toStdString();

    std::tie(status, reply) =
        owner.call("GET", QStringLiteral("hr/dashboard-summary?businessId=biz-demo-001&employeeId=usr-owner-001"));
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    const boost::json::object& summary = reply.at("data").as_object();
    const boost::json::object& stats = summary.at("attendanceStats").as_object();
    EXPECT_EQ(stats.at("present").to_number<int64_t>(), 1) << "the check-in counts as a day present";
    for (auto [name, key] : {std::pair{"hrMobPresent", "present"}, std::pair{"hrMobAbsent", "absent"},
                             std::pair{"hrMobLate", "late"}, std::pair{"hrMobOvertime", "overtimeHours"}})
        EXPECT_EQ(labelText(QString::fromLatin1(name)), QString::number(stats.at(key).to_number<int64_t>())) << name;
    const boost::json::array& balances = summary.at("leaveBalances").as_array();
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0].at("availableLeaves").to_number<double>(), 13.5);
    EXPECT_EQ(labelText(QStringLiteral("hrMobBalance_0Days")), QStringLiteral("13.5"));
    EXPECT_EQ(shown(QStringLiteral("hrMobBalance_1")), nullptr);
    const size_t chartDays = summary.at("attendanceChartData").as_array().size();
    EXPECT_EQ(chartDays, 7u);
    EXPECT_NE(shown(QStringLiteral("hrMobAttendanceChart")), nullptr);
    bothThemes(QStringLiteral("journey_phone_hr_dashboard"));
    // The bar's refresh icon asks the back end for the summary again: the screen's first read and
    // this test's own are followed by a third.
    const QString summaryRead = QStringLiteral("REQ GET /api/v1/hr/dashboard-summary");
    ASSERT_EQ(m_backend.waitForLines(summaryRead, 2).size(), 2);
    ASSERT_NE(shown(QStringLiteral("hrDashboardMobRefresh")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("hrDashboardMobRefresh"))->toolTip(), QStringLiteral("Refresh"));
    clickThroughWindow(shown(QStringLiteral("hrDashboardMobRefresh")));
    ASSERT_TRUE(settleUntil([&] { return m_backend.lines().filter(summaryRead).size() == 3; }))
        << m_backend.lines().filter(summaryRead).join(u'\n').toStdString();
    // A pull while a load runs starts none (its ring shows until that load ends): the third read
    // has come back before the finger pulls, as a person would see the ring go first.
    ASSERT_TRUE(settleUntil([&] {
        const auto dashboard = navigator().registry().find<HrDashboardMobController>();
        return dashboard && !dashboard->isLoading.value();
    }));
    // Pulled down from its top by a finger on a figure, the page reads it a fourth time.
    QWidget* figure = shown(QStringLiteral("hrMobAbsentCard"));
    ASSERT_NE(figure, nullptr);
    const QPointF at = QPointF(figure->rect().center());
    const auto send = [&](QEvent::Type type, QPointF where, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, where, figure->mapToGlobal(where), button, held, Qt::NoModifier);
        QApplication::sendEvent(figure, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, at + QPointF(0, 25 * step), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPointF(0, 100), Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(settleUntil([&] { return m_backend.lines().filter(summaryRead).size() == 4; }))
        << m_backend.lines().filter(summaryRead).join(u'\n').toStdString();
    EXPECT_EQ(route(), Routes::HR_DASHBOARD_MOB) << "the pull is no tap on what it started on";

    // Employee Management on the phone opens the HR dashboard too, which reads the owner's summary
    // afresh; the options menu is opened over it.
    ASSERT_NO_FATAL_FAILURE(openHrOptionsFromThePhone(QStringLiteral("ID_BD_HR_EMPLOYEE_MANAGEMENT")));
    EXPECT_EQ(m_backend.waitForLines(summaryRead, 5).size(), 5) << "the dashboard Employee Management opened read its summary";
    // Every HR screen the options list names: team, leave staff, attendance staff, payroll form,
    // shifts.
    for (auto id : {"01", "02", "03", "04", "05"})
        EXPECT_NE(shown(QStringLiteral("hrOption_") + QString::fromLatin1(id)), nullptr) << id;
    bothThemes(QStringLiteral("journey_phone_hr_options"));

    clickThroughWindow(shown(QStringLiteral("hrOption_01")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_SHIFTS; })) << route().toStdString();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("backButton")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("backButton")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::PATH_HR_OPTIONS && shown(QStringLiteral("hrOptionsDashboardCard")); }))
        << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("hrOptionsDashboardCard")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::HR_DASHBOARD_MOB && shown(QStringLiteral("hrMobBalance_0")); }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("hrMobPresent")), QStringLiteral("1"));
}

} // namespace hr_phone_journey_test
