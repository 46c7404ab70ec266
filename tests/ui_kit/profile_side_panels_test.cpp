// The side panels beside the profile menu: listing, searching, switching, and closing with it.
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/menus/popup_menu_parts.h"
#include "app/shell/frame/profile_side_panels.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/ports.h"
#include "framework/translations.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace side_panels_test {

std::shared_ptr<const Business> businessOf(const char* id, const char* orgaCode, const char* locaCode)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QString::fromLatin1(id);
    b.orgaCode = QString::fromLatin1(orgaCode);
    b.locaCode = QString::fromLatin1(locaCode);
    return std::make_shared<const Business>(b);
}

// Two businesses (the head office, and an inactive branch of it) and the user's own profile.
std::vector<SidePanelProfile> sampleProfiles()
{
    return {{"b1", "Harbour Grill", "12 Quay Street", "", true, false, "+351 210 000 111", businessOf("b1", "", "")},
            {"b2", "Olive Tree Cafe", "3 Market Lane", "", true, true, "", businessOf("b2", "ORG-1", "LOC-2")},
            {"u1", "Ana Ruiz", "ana@example.com - +351 900", "", false, false, "", nullptr}};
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
    fw::Millis switchTakes{0};
    QCoro::Task<void> switchTo(SidePanelProfile profile) override
    {
        switched << profile.id;
        if (switchTakes > fw::Millis(0))
            co_await fw::sleepFor(switchTakes);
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
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), QStringLiteral("No profile found"));
    screenshot("switch_profile_panel_empty");
    {
        // The text stands alone on the panel: nothing is drawn behind it (a row's shadow painted
        // for it once tinted a band there).
        auto* empty = find<QLabel>("sidePanelEmpty");
        const QImage list = empty->parentWidget()->grab().toImage();
        const QColor plain = list.pixelColor(2, 2);
        const QRect around = empty->geometry().adjusted(-8, -8, 8, 8);
        for (const QPoint at : {QPoint(around.left() + 4, around.center().y()), QPoint(around.right() - 4, around.center().y()),
                                QPoint(around.center().x(), around.top() + 2), QPoint(around.center().x(), around.bottom() - 2)})
            EXPECT_EQ(list.pixelColor(at).rgb(), plain.rgb()) << at.x() << "," << at.y();
    }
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

// What escaped into the unhandled-error log while it lives.
struct UnhandledErrors {
    QStringList messages;
    fw::UnhandledErrorHandler previous =
        fw::setUnhandledErrorHandler([this](const fw::UnhandledError& error) { messages << error.message; });
    ~UnhandledErrors() { fw::setUnhandledErrorHandler(std::move(previous)); }
};

// A switch closes the menu and its panel, after a failure too; the failure is not shown on screen
// but goes on to the unhandled-error log. It closes that menu only: the close-all of the other
// profile pop-ups is left to the callers that navigate away (another menu's closer is not run).
TEST_F(SidePanelView, SwitchingClosesItsMenuEvenAfterAFailure)
{
    int otherMenuClosed = 0;
    const int otherMenu = 0;
    WebOverlayPopupCoordinator::registerProfileMenuCloser(&otherMenu, [&otherMenuClosed] { ++otherMenuClosed; });
    struct Unregister {
        const void* owner;
        ~Unregister() { WebOverlayPopupCoordinator::unregisterProfileMenuCloser(owner); }
    } unregister{&otherMenu};
    for (bool failSwitch : {false, true}) {
        SCOPED_TRACE(failSwitch);
        UnhandledErrors errors;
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
        EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host())) << "no toast of the panel's own";
        EXPECT_EQ(errors.messages, failSwitch ? QStringList{QStringLiteral("Switch refused")} : QStringList{});
        EXPECT_EQ(otherMenuClosed, 0) << "the switch closed every profile pop-up";
    }
}

// While a switch runs the panel stays open with the tapped profile shown selected, and its rows
// and search are inert: a second tap starts no second switch and typing filters nothing. The
// menu and the panel close when it ends, after a failure too.
TEST_F(SidePanelView, WhileASwitchRunsTheRowsAndSearchAreInert)
{
    for (bool failSwitch : {false, true}) {
        SCOPED_TRACE(failSwitch);
        source->failSwitch = failSwitch;
        source->switchTakes = fw::Millis(200);
        source->switched.clear();
        openPanel();
        auto* search = find<QLineEdit>("sidePanelSearch");
        ASSERT_NE(search, nullptr);
        EXPECT_FALSE(search->isReadOnly());
        click("sidePanelRow_u1");
        settle(std::chrono::milliseconds(50));
        ASSERT_TRUE(menu->isMenuOpen()) << "the panel stays while the switch runs";
        EXPECT_TRUE(search->isReadOnly());
        type("sidePanelSearch", "sushi");
        EXPECT_TRUE(search->text().isEmpty()) << "the search took text while switching";
        click("sidePanelRow_b1");
        settle(std::chrono::milliseconds(50));
        EXPECT_EQ(source->switched, QStringList{"u1"}) << "a second tap started a second switch";
        screenshot(failSwitch ? "switch_profile_panel_switching_failing" : "switch_profile_panel_switching");
        settle(std::chrono::milliseconds(200));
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
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), QStringLiteral("No profile found"));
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
    bool failOpen = false;
    QCoro::Task<void> openForEdit(SidePanelProfile business) override
    {
        opened << business.id;
        if (failOpen)
            throw std::runtime_error("Editor unavailable");
        co_return;
    }
    int creates = 0;
    QCoro::Task<void> startCreate() override
    {
        ++creates;
        co_return;
    }
    std::shared_ptr<fw::Rx<bool>> busyFlag = std::make_shared<fw::Rx<bool>>(false);
    std::shared_ptr<const fw::Rx<bool>> busy() override { return busyFlag; }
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

    // Opening a business that throws: the panel is gone, nothing of its own is shown, and the
    // failure goes on to the unhandled-error log.
    {
        UnhandledErrors errors;
        businesses->failOpen = true;
        openManage();
        click("sidePanelRow_b1");
        settle();
        EXPECT_EQ(businesses->opened.size(), 2);
        EXPECT_EQ(panels->manageBusinessPanel(), nullptr);
        EXPECT_FALSE(menu->isMenuOpen());
        EXPECT_FALSE(fw::OverlayHostProbe::toastVisible(host()));
        EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Editor unavailable")});
        businesses->failOpen = false;
    }

    businesses->fail = true;
    openManage();
    ASSERT_NE(panels->manageBusinessPanel(), nullptr);
    const QWidget* staleRow = window()->findChild<QWidget*>(QStringLiteral("sidePanelRow_b1"));
    EXPECT_TRUE(!staleRow || !staleRow->isVisible()) << "no row survives a failed load";
    EXPECT_EQ(find<QLabel>("sidePanelEmpty")->text(), QStringLiteral("No business found"));
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host())) << "a failed load is said on screen";
}

// The header's refresh and close icons are drawn 20 units, the search field's icon 22: not at the
// toolkit's small-icon size.
TEST_F(SidePanelView, TheHeaderAndSearchIconsAreDrawnAtTheirOwnSizes)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    click("profileMenuTrigger");
    click("profileMenuRow_ID_BDSM_MANAGE_BUSINESS");
    settle(std::chrono::milliseconds(60));
    settle();
    const int twenty = int(std::lround(20 * popup_menus::designUnit()));
    for (const char* name : {"sidePanelRefresh", "sidePanelClose"}) {
        SCOPED_TRACE(name);
        auto* button = find<QPushButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), QSize(twenty, twenty));
    }
    auto* search = find<QLineEdit>("sidePanelSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, search), int(std::lround(22 * popup_menus::designUnit())));
}

// A load of the business list, a refresh too, shows every business again, though the field still
// holds the search; the next change of the search filters again. A failed refresh keeps the rows.
TEST_F(SidePanelView, TheBusinessListsRefreshShowsEveryBusinessWhateverTheFieldHolds)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    click("profileMenuTrigger");
    click("profileMenuRow_ID_BDSM_MANAGE_BUSINESS");
    settle(std::chrono::milliseconds(60));
    settle();
    const auto shown = [this](const char* id) {
        QWidget* row = window()->findChild<QWidget*>(QStringLiteral("sidePanelRow_") + QLatin1String(id));
        return row && row->isVisible();
    };
    type("sidePanelSearch", "harbour");
    settle();
    EXPECT_TRUE(shown("b1"));
    EXPECT_FALSE(shown("b2"));
    click("sidePanelRefresh");
    settle(std::chrono::milliseconds(60));
    settle();
    EXPECT_EQ(find<QLineEdit>("sidePanelSearch")->text(), QStringLiteral("harbour"));
    EXPECT_TRUE(shown("b1"));
    EXPECT_TRUE(shown("b2")) << "the reload shows the whole list";
    type("sidePanelSearch", "o");
    settle();
    EXPECT_FALSE(shown("b1")) << "the next search change filters again (\"harbouro\")";
}

// Business rows carry the name with the head-office or branch pill; in the manage-business list
// also the phone number, "Inactive" for an inactive business and a chevron, paler for one the
// user may not open. The switch-profile list has neither phone, mark nor chevron.
TEST_F(SidePanelView, BusinessRowsCarryTheirPillAndTheBusinessListItsPhoneMarkAndChevron)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    const auto text = [](QWidget* row, const char* name) {
        auto* block = row ? dynamic_cast<dialog_parts::TextBlock*>(row->findChild<QWidget*>(QString::fromLatin1(name))) : nullptr;
        return block ? block->text() : QString();
    };
    const auto pillOf = [](QWidget* row) {
        auto* pill = dynamic_cast<BusinessOfficeTypePill*>(row->findChild<QWidget*>(QStringLiteral("businessOfficeTypePill")));
        return pill ? pill->label() : QString();
    };
    struct Case {
        const char* name;
        const char* menuRow;
        bool businessList;
    };
    const Case cases[] = {{"switch profile", "profileMenuRow_ID_BDSM_CHANGE_PROFILE", false},
                          {"manage businesses", "profileMenuRow_ID_BDSM_MANAGE_BUSINESS", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!menu->isMenuOpen())
            click("profileMenuTrigger");
        click(QString::fromLatin1(c.menuRow));
        settle(std::chrono::milliseconds(60));
        settle();
        QWidget* panel = c.businessList ? panels->manageBusinessPanel() : panels->switchProfilePanel();
        ASSERT_NE(panel, nullptr);
        const auto row = [&](const char* id) { return panel->findChild<QWidget*>(QStringLiteral("sidePanelRow_") + id); };
        ASSERT_NE(row("b1"), nullptr);
        EXPECT_EQ(text(row("b1"), "sidePanelRowName"), QStringLiteral("Harbour Grill"));
        EXPECT_EQ(pillOf(row("b1")), TranslationKeys::textMainBranch());
        EXPECT_EQ(pillOf(row("b2")), TranslationKeys::textOfficeBranch());
        EXPECT_EQ(row("u1")->findChild<QWidget*>(QStringLiteral("businessOfficeTypePill")), nullptr) << "a person carries no pill";
        EXPECT_EQ(text(row("b1"), "sidePanelRowPhone"), c.businessList ? QStringLiteral("+351 210 000 111") : QString());
        EXPECT_EQ(row("b2")->findChild<QWidget*>(QStringLiteral("sidePanelInactiveMark")) != nullptr, c.businessList);
        auto* activeChevron = row("b1")->findChild<QLabel*>(QStringLiteral("sidePanelRowChevron"));
        auto* blockedChevron = row("b2")->findChild<QLabel*>(QStringLiteral("sidePanelRowChevron"));
        EXPECT_EQ(activeChevron != nullptr, c.businessList);
        if (c.businessList) {
            ASSERT_NE(blockedChevron, nullptr);
            const QImage active = activeChevron->pixmap().toImage();
            const QImage blocked = blockedChevron->pixmap().toImage();
            int activeInk = 0, blockedInk = 0;
            for (int y = 0; y < active.height(); ++y)
                for (int x = 0; x < active.width(); ++x) {
                    activeInk = std::max(activeInk, qAlpha(active.pixel(x, y)));
                    blockedInk = std::max(blockedInk, qAlpha(blocked.pixel(x, y)));
                }
            EXPECT_LT(blockedInk, activeInk) << "the chevron of a business the user may not open is paler";
            screenshot(QStringLiteral("manage_business_panel_rows"));
        }
    }
}

// The panel card has a 1-wide light grey border and soft shadows around it, painted in the
// panel's own margin; each row has its shadow under it (the selected one tinted).
TEST_F(SidePanelView, TheCardAndItsRowsStandOnSoftShadows)
{
    openPanel();
    QWidget* entry = panels->switchProfilePanel();
    ASSERT_NE(entry, nullptr);
    auto* card = dynamic_cast<popup_menus::PopupCard*>(entry->findChild<QWidget*>(QStringLiteral("switchProfilePanel")));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->framed());
    EXPECT_EQ(card->graphicsEffect(), nullptr) << "its shadows are painted, not one drop shadow";
    const QImage drawn = entry->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect body = card->geometry();
    const QPoint belowCard(body.center().x(), body.bottom() + qRound(6 * popup_menus::designUnit()));
    const QPoint farCorner(1, 1);
    EXPECT_GT(qAlpha(drawn.pixel(belowCard)), qAlpha(drawn.pixel(farCorner))) << "a shadow under the card";
    EXPECT_GT(qAlpha(drawn.pixel(belowCard)), 0);
    EXPECT_EQ(QColor(drawn.pixel(body.left(), body.center().y())).rgb(), dialog_parts::themed(0xFFE2E8F0, 0xFF334155).rgb())
        << "the 1-wide border";

    QWidget* selected = entry->findChild<QWidget*>(QStringLiteral("sidePanelRow_b1"));
    QWidget* plain = entry->findChild<QWidget*>(QStringLiteral("sidePanelRow_u1"));
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(plain, nullptr);
    QWidget* list = selected->parentWidget();
    const QImage rows = list->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const auto under = [&](QWidget* row) { return rows.pixel(row->geometry().center().x(), row->geometry().bottom() + 3); };
    const QRgb clear = rows.pixel(2, plain->geometry().center().y()); // beside the rows, outside their shadows' reach
    EXPECT_NE(under(selected), clear) << "the selected row's shadow";
    EXPECT_NE(under(plain), clear) << "a plain row's faint shadow";
    EXPECT_NE(under(selected), under(plain)) << "the selected row's shadow is tinted";
}

// A page without the trigger taking the window (the sign-in page once the countdown signed the
// user out, the frame kept beneath) takes the menu and its panel with the trigger.
TEST_F(SidePanelView, TheMenuAndItsPanelGoWhenTheTriggerLeavesTheScreen)
{
    openPanel();
    ASSERT_TRUE(menu->isMenuOpen());
    ASSERT_NE(panels->switchProfilePanel(), nullptr);
    menu->parentWidget()->hide();
    settle();
    EXPECT_FALSE(menu->isMenuOpen());
    EXPECT_EQ(panels->switchProfilePanel(), nullptr);
    EXPECT_EQ(WebOverlayPopupCoordinator::activeProfileMenuEntry, nullptr);
    menu->parentWidget()->show();
    settle();
    EXPECT_FALSE(menu->isMenuOpen()) << "it does not come back by itself";
}

// While a panel's list loads it shows seven placeholder rows, 10 apart and 18 in from the sides,
// each a 44 square and two bars; the rows replace them once the list is in. The manage-business
// panel offers a system administrator the kit's "Add New Business" button with its icon.
TEST_F(SidePanelView, PanelsShowSevenPlaceholderRowsWhileLoadingAndTheAdministratorsAddButton)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    const struct {
        const char* name;
        const char* row;
        bool admin;
    } cases[] = {{"switch profile", "profileMenuRow_ID_BDSM_CHANGE_PROFILE", false},
                 {"manage businesses", "profileMenuRow_ID_BDSM_MANAGE_BUSINESS", false},
                 {"manage businesses, administrator", "profileMenuRow_ID_BDSM_MANAGE_BUSINESS", true}};
    const qreal unit = popup_menus::designUnit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        businesses->admin = c.admin;
        if (!menu->isMenuOpen())
            click("profileMenuTrigger");
        click(QString::fromLatin1(c.row));
        settle(std::chrono::milliseconds(20)); // the panel is up, its list still loading
        QWidget* placeholder = find("sidePanelLoading");
        ASSERT_NE(placeholder, nullptr);
        EXPECT_TRUE(placeholder->isVisible());
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidePanelRow_b1")), nullptr) << "no rows yet";
        const std::vector<QRectF> rows = sidePanelPlaceholderRows(placeholder->width());
        ASSERT_EQ(rows.size(), 7u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i].left(), 18 * unit, 0.01);
            EXPECT_NEAR(placeholder->width() - rows[i].right(), 18 * unit, 0.01);
            EXPECT_NEAR(rows[i].height(), (44 + 28) * unit, 0.01);
            if (i > 0) {
                EXPECT_NEAR(rows[i].top() - rows[i - 1].bottom(), 10 * unit, 0.01);
            }
        }
        EXPECT_GE(placeholder->height(), qFloor(rows.back().bottom() + 16 * unit)) << "16 below the last row";
        screenshot(QStringLiteral("side_panel_loading_%1").arg(&c - cases));
        // Every row is drawn: the frame's grey edge at each row's left middle.
        const QImage drawn = placeholder->grab().toImage();
        for (const QRectF& row : rows) {
            const QColor edge = drawn.pixelColor(QPointF(row.left() + 0.5, row.center().y()).toPoint() * drawn.devicePixelRatio());
            EXPECT_GT(edge.alpha(), 0) << "row at " << row.top();
        }
        auto* add = dynamic_cast<CustomButtonNew*>(window()->findChild<QWidget*>(QStringLiteral("sidePanelAddBusiness")));
        EXPECT_EQ(add != nullptr, c.admin);
        if (add) {
            EXPECT_EQ(add->label(), QStringLiteral("Add New Business"));
            const CustomButtonNew plain(QStringLiteral("Add New Business"), {});
            EXPECT_GE(add->sizeHint().width(), plain.sizeHint().width() + qRound(18 * unit))
                << "room for the add-business icon before the label";
            EXPECT_GE(add->height(), add->sizeHint().height()) << "not squeezed by the list under it";
        }
        settle(std::chrono::milliseconds(60));
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("sidePanelLoading")), nullptr) << "gone once loaded";
        EXPECT_NE(find("sidePanelRow_b1"), nullptr);
        menu->closeMenu();
        settle();
    }
}

// The business list's address, phone and "No business found" are in the secondary text colour
// (#334155 in the light theme), and neither the loading rows nor the empty text stand on any tint
// of the primary colour: the list beside them is the card's bare, neutral surface.
TEST_F(SidePanelView, TheBusinessListsQuietTextsAreSecondaryAndItsStatesStandOnTheBareCard)
{
    auto businesses = std::make_shared<FakeManageSource>();
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    click("profileMenuTrigger");
    click("profileMenuRow_ID_BDSM_MANAGE_BUSINESS");
    settle(std::chrono::milliseconds(20)); // the panel is up, its list still loading
    QWidget* panel = panels->manageBusinessPanel();
    ASSERT_NE(panel, nullptr);
    // Neutral or cool: the primary's warm tint shows as more red than blue.
    const auto untinted = [&](QWidget* beside, QPoint at) {
        const QImage drawn = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor seen = drawn.pixelColor(beside->mapTo(panel, at) * drawn.devicePixelRatio());
        return ::testing::AssertionResult(seen.red() <= seen.blue() + 2) << "seen " << seen.name().toStdString();
    };
    QWidget* placeholder = find("sidePanelLoading");
    ASSERT_NE(placeholder, nullptr);
    const std::vector<QRectF> rows = sidePanelPlaceholderRows(placeholder->width());
    const int gap = qRound((rows[0].bottom() + rows[1].top()) / 2);
    EXPECT_TRUE(untinted(placeholder, QPoint(qRound(rows[0].left() / 3), gap))) << "beside and between the loading rows";
    EXPECT_TRUE(untinted(placeholder, QPoint(placeholder->width() / 2, gap))) << "between the loading rows";

    settle(std::chrono::milliseconds(60));
    QWidget* row = find("sidePanelRow_b1");
    ASSERT_NE(row, nullptr);
    // The darkest point of each text is its colour at full cover.
    const auto ink = [](QWidget* text) {
        const QImage drawn = text->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QColor darkest = Qt::white;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QColor c = drawn.pixelColor(x, y); c.alpha() == 255 && c.lightness() < darkest.lightness())
                    darkest = c;
        return darkest;
    };
    const QColor secondary(0x334155);
    for (const char* name : {"sidePanelRowSubtitle", "sidePanelRowPhone"}) {
        auto* text = row->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        const QColor seen = ink(text);
        EXPECT_LE(std::abs(seen.red() - secondary.red()) + std::abs(seen.green() - secondary.green())
                      + std::abs(seen.blue() - secondary.blue()),
                  12)
            << name << " seen " << seen.name().toStdString();
    }

    type("sidePanelSearch", "sushi");
    auto* empty = find<QLabel>("sidePanelEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->palette().color(QPalette::WindowText), secondary) << "the empty text";
    const int reach = qRound(6 * popup_menus::designUnit());
    EXPECT_TRUE(untinted(empty, QPoint(empty->width() / 2, -reach))) << "above the empty text";
    EXPECT_TRUE(untinted(empty, QPoint(empty->width() / 2, empty->height() + reach))) << "below the empty text";
    EXPECT_TRUE(untinted(empty, QPoint(reach, empty->height() / 2))) << "at the empty line's start";
    menu->closeMenu();
    settle();
}

// While the list's controller is busy opening or creating a business, the panel is inert: the
// search is read-only and takes no text, a row tap opens nothing, and the add button is disabled
// and starts nothing. Once it is clear again each of them works.
TEST_F(SidePanelView, WhileABusinessIsOpeningTheManagePanelIsInert)
{
    auto businesses = std::make_shared<FakeManageSource>();
    businesses->admin = true;
    testsupport::Registered<ManageBusinessSource, FakeManageSource> registered{businesses};
    click("profileMenuTrigger");
    click("profileMenuRow_ID_BDSM_MANAGE_BUSINESS");
    settle(std::chrono::milliseconds(60));
    settle();
    ASSERT_NE(find("sidePanelRow_b1"), nullptr);
    auto* search = find<QLineEdit>("sidePanelSearch");
    auto* add = dynamic_cast<CustomButtonNew*>(find("sidePanelAddBusiness"));
    ASSERT_NE(search, nullptr);
    ASSERT_NE(add, nullptr);
    const struct {
        const char* name;
        bool busy;
    } states[] = {{"busy", true}, {"clear again", false}};
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        businesses->busyFlag->set(state.busy);
        settle();
        EXPECT_EQ(search->isReadOnly(), state.busy);
        EXPECT_EQ(add->isActive(), !state.busy);
        type("sidePanelSearch", "grill");
        EXPECT_EQ(search->text().isEmpty(), state.busy) << "the search took text while busy";
        search->clear();
        settle();
        if (state.busy) {
            click("sidePanelRow_b1");
            click("sidePanelAddBusiness");
            settle();
            EXPECT_TRUE(businesses->opened.isEmpty()) << "a busy panel opened a business";
            EXPECT_EQ(businesses->creates, 0) << "a busy panel started a creation";
            ASSERT_NE(panels->manageBusinessPanel(), nullptr) << "the panel stays while busy";
            screenshot("manage_business_panel_busy");
        } else {
            click("sidePanelRow_b1");
            settle();
            EXPECT_EQ(businesses->opened, QStringList{QStringLiteral("b1")});
        }
    }
}

} // namespace side_panels_test
