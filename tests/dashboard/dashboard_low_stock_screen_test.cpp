// The owner's dashboard with the low-stock card below the business-day banner, light and dark,
// with a screenshot of each to look at; and its header's sound-alerts button: a small red bell
// beside the period buttons while the order tone is locked, whose press asks for the unlock, and
// the same control in the phone's header card. The desktop build has no tone to unlock, so the
// flag stays false and the control stays; a mobile build's unlock turns the flag true and the
// page is built without it.
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_view.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "app/theme/theme_state.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

class DashboardLowStockScreen : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>,
                                public testsupport::ScreenFixture {
protected:
    void SetUp() override
    {
        OwnerDashboardFixture::SetUp();
        session->business->inventoryConfig =
            boost::json::parse(R"({"inventoryEnabled":true,"profile":"standard","modules":{"lowStockAlerts":true}})").as_object();
    }
    void TearDown() override
    {
        ThemeState::instance().setMode(ThemeMode::Light);
        OwnerDashboardFixture::TearDown();
    }
};

TEST_F(DashboardLowStockScreen, TheCardSitsOnTheDashboardInBothThemes)
{
    testsupport::Registered<LowStockAlertService> alerts;
    alerts->lowStockCount.set(3);
    alerts->outOfStockCount.set(2);
    alerts->totalAlertCount.set(5);
    alerts->hasSummary.set(true);
    controller = std::make_shared<BusinessDashboardDesktopController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
        // The dashboard's figures come from the fake back end in real time, and the card stands
        // among them once the page is built from them: wait for it rather than for a fixed span.
        const auto cardShown = [&] {
            settle(std::chrono::milliseconds(50));
            for (const QPushButton* button : window()->findChildren<QPushButton*>(QStringLiteral("lowStockAlertViewDetails")))
                if (button->isVisible())
                    return true;
            return false;
        };
        ASSERT_TRUE(testsupport::waitUntil(cardShown));
        EXPECT_EQ(find<QLabel>(QStringLiteral("lowStockAlertTitle"))->text(), QStringLiteral("Inventory stock alert"));
        screenshot(dark ? QStringLiteral("dashboard_low_stock_dark") : QStringLiteral("dashboard_low_stock_light"));
    }
}


// A player whose tone loads, or fails with the text `error` holds at the time.
struct BellTone final : TonePlayer {
    explicit BellTone(const QString* error) : error(error) {}
    QCoro::Task<QString> load() override { co_return *error; }
    void setVolume(double) override {}
    void play() override {}
    void stop() override {}
    bool isSounding() const override { return false; }
    const QString* error;
};

// The same owner on the desktop build, as the program sets its platform flags on Linux.
class DashboardSoundAlertsScreen : public DashboardLowStockScreen {
protected:
    void SetUp() override
    {
        DashboardLowStockScreen::SetUp();
        m_flags = {AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform};
        AppPlateform::isDesktopPlateform = true;
        AppPlateform::isMobilePlateform = false;
        NotificationCommonProbe::reset();
        NotificationCommonProbe::setPlayerFactory([this] {
            ++playersMade;
            return std::make_shared<BellTone>(&loadError);
        });
    }
    void TearDown() override
    {
        NotificationCommonProbe::reset();
        NotificationCommonProbe::setPlayerFactory(nullptr);
        AppPlateform::isDesktopPlateform = m_flags.first;
        AppPlateform::isMobilePlateform = m_flags.second;
        DashboardLowStockScreen::TearDown();
    }
    QToolButton* bell(const QString& name = QStringLiteral("dashboardEnableAlertsButton"))
    {
        for (QToolButton* b : window()->findChildren<QToolButton*>(name))
            if (b->isVisible())
                return b;
        return nullptr;
    }
    bool switchesShown()
    {
        settle(std::chrono::milliseconds(50));
        for (const QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("dashboardStoreOpenSwitch")))
            if (w->isVisible())
                return true;
        return false;
    }
    std::pair<bool, bool> m_flags;
    QString loadError;
    int playersMade = 0;
};

TEST_F(DashboardSoundAlertsScreen, TheBellStandsWhileTheToneIsLockedAndGoesOnceItIsUnlocked)
{
    ASSERT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value()) << "the tone starts locked";
    window()->resize(1280, 800);
    controller = std::make_shared<BusinessDashboardDesktopController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return switchesShown() && bell() != nullptr; }));
    QToolButton* shown = bell();
    EXPECT_EQ(shown->toolTip(), QStringLiteral("Enable sound alerts for new orders."));
    EXPECT_GE(shown->width(), 30);
    EXPECT_GE(shown->height(), 30);
    EXPECT_EQ(shown->iconSize(), QSize(15, 15));
    EXPECT_FALSE(shown->icon().isNull());
    EXPECT_EQ(shown->grab().toImage().pixelColor(shown->width() / 2, 3), QColor(0xE7, 0x4C, 0x3C)) << "a red round ground";
    screenshot(QStringLiteral("dashboard_sound_alerts_locked"));

    // The desktop build has no tone to unlock: the press leaves the flag false, makes no player,
    // and the bell stays, press after press.
    for (int press = 0; press < 2; ++press) {
        click(QStringLiteral("dashboardEnableAlertsButton"));
        settle(std::chrono::milliseconds(50));
        EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
        ASSERT_NE(bell(), nullptr) << "still locked, still offered";
    }
    EXPECT_EQ(playersMade, 0);
    screenshot(QStringLiteral("dashboard_sound_alerts_desktop_after_press"));

    // On a mobile build the same press runs the unlock. A tone that cannot be loaded (no decoder)
    // leaves the flag false and the bell stays.
    AppPlateform::isDesktopPlateform = false;
    AppPlateform::isMobilePlateform = true;
    loadError = QStringLiteral("the tone could not be decoded");
    click(QStringLiteral("dashboardEnableAlertsButton"));
    settle(std::chrono::milliseconds(50));
    EXPECT_EQ(playersMade, 1) << "the press asked for the unlock";
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
    EXPECT_NE(bell(), nullptr) << "still locked, still offered";

    // The press unlocks the tone: the header is rebuilt without the bell, and the period buttons
    // take its place at the header's right end.
    loadError.clear();
    click(QStringLiteral("dashboardEnableAlertsButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return switchesShown() && bell() == nullptr; }));
    EXPECT_TRUE(NotificationCommon::isNotificationAudioUnlocked().value());
    screenshot(QStringLiteral("dashboard_sound_alerts_unlocked"));
    NotificationCommon::isNotificationAudioUnlocked().set(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return switchesShown() && bell() != nullptr; }))
        << "the bell follows the flag both ways";
}

TEST_F(DashboardSoundAlertsScreen, ThePhoneHeaderCarriesTheAlertsControlBesideTheTitleWhileTheToneIsLocked)
{
    const QString name = QStringLiteral("mobDashboardEnableAlertsButton");
    window()->setFixedSize(390, 844); // a phone's screen
    auto phone = std::make_shared<AdminDashboardCopyController>(BusinessDashboardDesktopController::TaskPermission{},
                                                                []() -> QCoro::Task<bool> { co_return true; });
    controller = phone;
    controller->start();
    showPage([&] { return mob_dashboard::adminDashboardCopyView(phone); });
    const auto titleShown = [&] {
        settle(std::chrono::milliseconds(50));
        for (const QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("mobDashboardTitle")))
            if (w->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] { return titleShown() && bell(name) != nullptr; }))
        << "the locked tone's control is not in the phone's header";
    QToolButton* shown = bell(name);
    const QWidget* header = window()->findChild<QWidget*>(QStringLiteral("mobDashboardHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isAncestorOf(shown)) << "in the header card";
    const QWidget* title = window()->findChild<QWidget*>(QStringLiteral("mobDashboardTitle"));
    EXPECT_GE(shown->mapTo(header, QPoint(0, 0)).x(), title->mapTo(header, QPoint(title->width(), 0)).x())
        << "at the row's right end, after the title block";
    EXPECT_FALSE(shown->icon().isNull());
    EXPECT_EQ(shown->grab().toImage().pixelColor(shown->width() / 2, 3), QColor(0xE7, 0x4C, 0x3C)) << "a red round ground";
    screenshot(QStringLiteral("dashboard_phone_sound_alerts_locked"));

    // The desktop build (its phone layout included) unlocks no tone: the control stays.
    click(name);
    settle(std::chrono::milliseconds(50));
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
    ASSERT_NE(bell(name), nullptr) << "still locked, still offered";
    EXPECT_EQ(playersMade, 0);

    // On a mobile build the tap unlocks the tone and the header is built without the control.
    AppPlateform::isDesktopPlateform = false;
    AppPlateform::isMobilePlateform = true;
    click(name);
    ASSERT_TRUE(testsupport::waitUntil([&] { return titleShown() && bell(name) == nullptr; }));
    EXPECT_TRUE(NotificationCommon::isNotificationAudioUnlocked().value());
    EXPECT_EQ(playersMade, 1);
    screenshot(QStringLiteral("dashboard_phone_sound_alerts_unlocked"));
}

} // namespace
