// The phone's tile dashboard of a business: the header opens the drawer from its menu button and
// offers the upload shortcut to the platform's system administrator only; the orders and
// reservations tiles carry the live count of what is unseen, nothing while it is 0; and a staff
// member's check-in card reads as the day's attendance says.
#include "app/core/services/orders_unread_count.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "app/modules/dashboard/business/business_dashboard_controller.h"
#include "app/modules/dashboard/business/business_dashboard_view.h"
#include "app/theme/role_dashboard_colors.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace business_tile_dashboard_screen_test {

struct FakeCounts final : OrdersUnreadCount {
    fw::Rx<int> total{0};
    fw::Rx<int> reservations{0};
    const fw::Rx<int>& totalCount() const override { return total; }
    const fw::Rx<int>& reservationCount() const override { return reservations; }
};

class BusinessTileScreen : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardController>,
                           public testsupport::ScreenFixture {
protected:
    void open(const QString& role)
    {
        session->user->role = role;
        if (controller)
            controller->close();
        controller = std::make_shared<BusinessDashboardController>(
            nullptr, [](const QString&) { return true; }, []() -> QCoro::Task<bool> { co_return true; });
        DashboardMenuItemParent group;
        group.id = QStringLiteral("ID_BD_PARENT_SALES");
        group.title = QStringLiteral("Sales & service");
        for (const char* id : {"ID_BD_ORDERS", "ID_BD_RESERVATIONS", "ID_BD_MANAGE_CUSTOMERS"}) {
            DashboardMenuItem item;
            item.id = QString::fromLatin1(id);
            item.title = QString::fromLatin1(id).mid(6);
            group.items.push_back(item);
        }
        controller->dashboardMenus.set({group});
        window()->setFixedSize(420, 800);
        showPage([&] { return business_dashboard::dashboardScreenView(controller); });
        settle();
    }
    template <typename T = QWidget>
    T* shown(const QString& name)
    {
        for (T* w : window()->findChildren<T*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    QString badgeOf(const char* id)
    {
        auto* badge = shown<NotificationBadge>(QStringLiteral("businessDashboardTileBadge_") + QLatin1String(id)
                                               + QStringLiteral("Count"));
        return badge ? badge->text() : QStringLiteral("<none>");
    }

    testsupport::Registered<OrdersUnreadCount, FakeCounts> counts;
};

TEST_F(BusinessTileScreen, TheHeaderOffersTheDrawerAndTheUploadOnlyToTheSystemAdministrator)
{
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "system administrator" : "owner");
        open(admin ? QStringLiteral("SYSTEM_ADMIN") : QStringLiteral("SUPER_ADMIN"));
        auto* drawer = dynamic_cast<AppBarIconButton*>(shown(QStringLiteral("businessDashboardDrawerButton")));
        ASSERT_NE(drawer, nullptr);
        EXPECT_EQ(drawer->icon(), MaterialIcon::menu);
        EXPECT_EQ(shown(QStringLiteral("businessDashboardUpload")) != nullptr, admin);
        ASSERT_NE(shown(QStringLiteral("businessDashboardLogout")), nullptr);
        if (admin) {
            EXPECT_LT(shown(QStringLiteral("businessDashboardUpload"))->mapToGlobal(QPoint()).x(),
                      shown(QStringLiteral("businessDashboardLogout"))->mapToGlobal(QPoint()).x())
                << "the upload stands before the logout";
        }
    }
}

// The header is a dark band across the top of the screen, square at the top and rounded below,
// with the business's name written in white on it.
TEST_F(BusinessTileScreen, TheHeaderIsADarkBandAcrossTheTopRoundedBelow)
{
    open(QStringLiteral("SUPER_ADMIN"));
    QWidget* band = shown(QStringLiteral("businessDashboardHeader"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->mapTo(window(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(band->width(), window()->width());
    const QImage image = window()->grab(QRect(band->mapTo(window(), QPoint(0, 0)), band->size())).toImage();
    const QColor dark = role_colors::headerBandDark();
    const auto isDark = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - dark.red()) <= 3 && std::abs(c.green() - dark.green()) <= 3 && std::abs(c.blue() - dark.blue()) <= 3;
    };
    const int w = image.width(), h = image.height();
    struct Spot {
        const char* what;
        int x, y;
        bool dark;
    };
    const Spot spots[] = {
        {"top left corner", 0, 0, true},
        {"top right corner", w - 1, 0, true},
        {"middle of the band", w / 2, h - 4, true},
        {"lower left corner", 0, h - 1, false},
        {"lower right corner", w - 1, h - 1, false},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        EXPECT_EQ(isDark(spot.x, spot.y), spot.dark);
    }
    // The name's ink is white on the band.
    auto* name = shown<QLabel>(QStringLiteral("businessDashboardName"));
    ASSERT_NE(name, nullptr);
    const QImage words = name->grab().toImage();
    int whiteInk = 0;
    for (int y = 0; y < words.height(); ++y)
        for (int x = 0; x < words.width(); ++x)
            if (qGray(words.pixel(x, y)) > 230)
                ++whiteInk;
    EXPECT_GT(whiteInk, 20);
    screenshot(QStringLiteral("business_tile_dashboard_dark_band"));
}

TEST_F(BusinessTileScreen, TheOrdersAndReservationsTilesCarryTheirLiveCounts)
{
    open(QStringLiteral("SUPER_ADMIN"));
    struct Step {
        int orders;
        int reservations;
        const char* ordersBadge;
        const char* reservationsBadge;
    };
    const Step steps[] = {
        {0, 0, "<none>", "<none>"},
        {3, 0, "3", "<none>"},
        {3, 1, "3", "1"},
        {12, 1, "12", "1"},
        {0, 1, "<none>", "1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.orders) + "/" + std::to_string(s.reservations));
        counts->total.set(s.orders);
        counts->reservations.set(s.reservations);
        settle();
        EXPECT_EQ(badgeOf("ID_BD_ORDERS"), QString::fromLatin1(s.ordersBadge));
        EXPECT_EQ(badgeOf("ID_BD_RESERVATIONS"), QString::fromLatin1(s.reservationsBadge));
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("businessDashboardTileBadge_ID_BD_MANAGE_CUSTOMERS")), nullptr)
            << "no count on the other tiles";
    }
    counts->total.set(2);
    settle();
    screenshot(QStringLiteral("business_tile_dashboard_badges"));
}

TEST_F(BusinessTileScreen, TheCheckInCardReadsTodaysAttendance)
{
    struct Row {
        bool in;
        const char* time;
        const char* heading;
        const char* line;
    };
    const Row rows[] = {
        {false, "", "Check In", "Tap to check in and start receiving orders"},
        {true, "09:05 AM", "Checked In", "Since 09:05 AM"},
        {true, "", "Checked In", "Tap to check in and start receiving orders"},
    };
    open(QStringLiteral("CASHIER"));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.heading) + " " + r.time);
        controller->checkInTime.set(QString::fromLatin1(r.time));
        controller->isCheckedIn.set(r.in);
        settle();
        ASSERT_NE(shown<QLabel>(QStringLiteral("businessDashboardCheckInHeading")), nullptr);
        EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDashboardCheckInHeading"))->text(), QString::fromLatin1(r.heading));
        EXPECT_EQ(shown<QLabel>(QStringLiteral("businessDashboardCheckInLine"))->text(), QString::fromLatin1(r.line));
        EXPECT_FALSE(shown<QLabel>(QStringLiteral("businessDashboardCheckInMark"))->pixmap().isNull());
        if (r.in && *r.time)
            screenshot(QStringLiteral("business_tile_dashboard_checked_in"));
    }
    open(QStringLiteral("SUPER_ADMIN"));
    EXPECT_EQ(shown(QStringLiteral("businessDashboardCheckIn")), nullptr) << "the owner has no check-in card";
}

} // namespace business_tile_dashboard_screen_test
