// The side panels beside the profile menu: listing, searching, switching, and closing with it.
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/shell/frame/profile_side_panels.h"
#include "framework/clock.h"
#include "framework/ports.h"
#include "framework/translations.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace side_panels_test {

std::vector<SidePanelProfile> sampleProfiles()
{
    return {{"b1", "Harbour Grill", "12 Quay Street", "", true, false},
            {"b2", "Olive Tree Cafe", "3 Market Lane", "", true, true},
            {"u1", "Ana Ruiz", "ana@example.com - +351 900", "", false, false}};
}

TEST(SidePanelSearch, KeepsNamesContainingTheTextInOrder)
{
    struct Row {
        const char* text;
        QStringList ids;
    };
    const Row rows[] = {
        {"", {"b1", "b2", "u1"}}, {"GRILL", {"b1"}}, {"r", {"b1", "b2", "u1"}}, {"tree c", {"b2"}}, {"sushi", {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        QStringList ids;
        for (const auto& p : filterProfiles(sampleProfiles(), row.text))
            ids << p.id;
        EXPECT_EQ(ids, row.ids);
    }
}

struct FakeSwitchSource final : SwitchProfileSource {
    QStringList switched;
    bool fail = false;
    bool failSwitch = false;
    QCoro::Task<std::vector<SidePanelProfile>> loadProfiles() override
    {
        co_await fw::sleepFor(fw::Millis(50));
        if (fail)
            throw std::runtime_error("Network unavailable");
        co_return sampleProfiles();
    }
    QString selectedId() const override { return QStringLiteral("b1"); }
    QCoro::Task<void> switchTo(SidePanelProfile profile) override
    {
        switched << profile.id;
        if (failSwitch)
            throw std::runtime_error("Switch refused");
        co_return;
    }
};

class SidePanelView : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        AppPlateform::isWebOrDesktopPlateform = true;
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            auto* bar = new QHBoxLayout;
            bar->addStretch();
            ProfileMenuItems items{{{"ID_BDSM_CHANGE_PROFILE", "", "Switch Profile", "top", false},
                                    {"ID_BDSM_MANAGE_BUSINESS", "", "Manage Business", "top", false}},
                                   {{"ID_BDSM_LOGOUT", "", "Logout", "bottom", false}}};
            menu = new ProfilePopupMenu(false, items, {.sidePanels = panels}, page);
            bar->addWidget(menu);
            column->addLayout(bar);
            column->addStretch();
            return page;
        });
    }
    void TearDown() override { AppPlateform::isWebOrDesktopPlateform = false; }

    void openPanel()
    {
        click("profileMenuTrigger");
        click("profileMenuRow_ID_BDSM_CHANGE_PROFILE");
        settle(std::chrono::milliseconds(60));
        settle();
    }

    ProfilePopupMenu* menu = nullptr;
    std::shared_ptr<ProfileSidePanelsOverlay> panels = std::make_shared<ProfileSidePanelsOverlay>();
    std::shared_ptr<FakeSwitchSource> source = std::make_shared<FakeSwitchSource>();
    testsupport::Registered<SwitchProfileSource, FakeSwitchSource> registeredSource{source};
};

TEST_F(SidePanelView, OpensBesideTheOpenMenuAndSearches)
{
    openPanel();
    ASSERT_TRUE(menu->isMenuOpen()) << "the menu stays open";
    ASSERT_NE(panels->switchProfilePanel(), nullptr);
    EXPECT_EQ(WebOverlayPopupCoordinator::activeSwitchProfileEntry, panels->switchProfilePanel());
    EXPECT_NE(find("sidePanelRow_b1"), nullptr);
    screenshot("switch_profile_panel");

    type("sidePanelSearch", "sushi");
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), TranslationKeys::menusNoProfileFound());
    find<QLineEdit>("sidePanelSearch")->clear();
    settle();
    EXPECT_NE(find("sidePanelRow_u1"), nullptr);

    // Opening again leaves one panel; closing the menu closes it.
    QPointer<QWidget> first = panels->switchProfilePanel();
    click("profileMenuRow_ID_BDSM_CHANGE_PROFILE");
    settle(std::chrono::milliseconds(60));
    EXPECT_TRUE(first.isNull());
    menu->closeMenu();
    settle();
    EXPECT_EQ(panels->switchProfilePanel(), nullptr);
    EXPECT_EQ(WebOverlayPopupCoordinator::activeSwitchProfileEntry, nullptr);
}

TEST_F(SidePanelView, SwitchingClosesEverythingEvenAfterAFailure)
{
    for (bool failSwitch : {false, true}) {
        SCOPED_TRACE(failSwitch);
        source->failSwitch = failSwitch;
        source->switched.clear();
        openPanel();
        click("sidePanelRow_b2"); // inactive: not tappable
        EXPECT_TRUE(source->switched.isEmpty());
        click("sidePanelRow_u1");
        settle();
        EXPECT_EQ(source->switched, QStringList{"u1"});
        EXPECT_FALSE(menu->isMenuOpen());
        EXPECT_EQ(panels->switchProfilePanel(), nullptr);
    }
}

TEST_F(SidePanelView, AFailedLoadShowsTheErrorAndAnEmptyList)
{
    source->fail = true;
    openPanel();
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), TranslationKeys::menusNoProfileFound());
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
}

struct FakeManageSource final : ManageBusinessSource {
    bool fail = false;
    bool admin = false;
    QStringList opened;
    QCoro::Task<std::vector<SidePanelProfile>> loadBusinesses() override
    {
        co_await fw::sleepFor(fw::Millis(50));
        if (fail)
            throw std::runtime_error("Network unavailable");
        co_return sampleProfiles();
    }
    bool isSystemAdmin() const override { return admin; }
    QCoro::Task<void> openForEdit(SidePanelProfile business) override
    {
        opened << business.id;
        co_return;
    }
    QCoro::Task<void> startCreate() override { co_return; }
};

TEST_F(SidePanelView, ManageBusinessListsTheBusinessesAndSaysSoWhenTheyCannotBeLoaded)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    auto openManage = [this] {
        click("profileMenuTrigger");
        click("profileMenuRow_ID_BDSM_MANAGE_BUSINESS");
        settle(std::chrono::milliseconds(60));
        settle();
    };

    openManage();
    ASSERT_NE(panels->manageBusinessPanel(), nullptr);
    EXPECT_NE(find("sidePanelRow_b1"), nullptr);
    click("sidePanelRow_b1");
    settle();
    EXPECT_EQ(businesses->opened, QStringList{QStringLiteral("b1")});

    businesses->fail = true;
    openManage();
    ASSERT_NE(panels->manageBusinessPanel(), nullptr);
    const QWidget* staleRow = window()->findChild<QWidget*>(QStringLiteral("sidePanelRow_b1"));
    EXPECT_TRUE(!staleRow || !staleRow->isVisible()) << "no row survives a failed load";
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), fw::tr(QStringLiteral("menusNoBusinessFound")));
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host())) << "a failed load is said on screen";
}

} // namespace side_panels_test
