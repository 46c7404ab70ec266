// The phone's business dashboard greets the signed-in owner by the hour on the device's own clock,
// in its own words ("Good After noon" until 18:00), whatever hour the business's clock reads: a
// device set to Honolulu, ten hours behind UTC, greets by its hour while the business's clock reads
// another part of the day.
#include "app/core/utils/business_date_time.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_view.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace mob_dashboard_greeting_screen_test {

class MobDashboardGreetingScreen : public dashboard_fixture::OwnerDashboardFixture<AdminDashboardCopyController>,
                                   public testsupport::ScreenFixture {};

TEST_F(MobDashboardGreetingScreen, TheHeaderGreetsByTheDevicesHour)
{
    const testsupport::DeviceZone honolulu("HST10");
    window()->setFixedSize(390, 844); // a phone's screen
    controller = std::make_shared<AdminDashboardCopyController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    struct Row {
        QTime local; // on the device's clock
        const char* greeting;
    };
    const Row rows[] = {
        {QTime(0, 0), "Good Morning, Asha"},      {QTime(11, 59), "Good Morning, Asha"}, {QTime(12, 0), "Good After noon, Asha"},
        {QTime(17, 59), "Good After noon, Asha"}, {QTime(18, 0), "Good Evening, Asha"},  {QTime(23, 59), "Good Evening, Asha"},
    };
    for (const Row& row : rows) {
        const std::string at = row.local.toString().toStdString();
        clock().setNow(QDateTime(QDate(2026, 12, 21), row.local, Qt::LocalTime).toUTC());
        EXPECT_NE(BusinessDateTime::now().time().hour(), row.local.hour()) << at << ": the two clocks must differ";
        showPage([&] { return mob_dashboard::adminDashboardCopyView(controller); });
        QLabel* greeting = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle(std::chrono::milliseconds(50));
            greeting = nullptr;
            for (QLabel* label : window()->findChildren<QLabel*>(QStringLiteral("mobDashboardGreeting")))
                if (label->isVisible())
                    greeting = label;
            return greeting != nullptr;
        })) << at;
        EXPECT_EQ(greeting->text(), QString::fromUtf8(row.greeting)) << at;
        if (row.local == QTime(12, 0))
            screenshot(QStringLiteral("mob_dashboard_greeting_afternoon"));
    }
}

} // namespace mob_dashboard_greeting_screen_test
