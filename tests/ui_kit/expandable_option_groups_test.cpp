/*
 * Drives one expanding group widget through its variants: role allocation for dashboard and side
 * menus, order tab settings, a question with answers, and the choice of a default business. Fake
 * controllers record what the widget asks of them. The allocation fake also changes the observable
 * map the chips follow, so a tap goes from chip to controller to map and back to the chip. Two
 * tests call static functions without a page; the others build a group through place() and then
 * reach its parts by object name, clicking a header before anything inside its body.
 */
#include "app/custom_widgets/cards/expansion_custom_radio_button.h"
#include "app/theme/app_colors.h"
#include "support/screen_fixture.h"

#include "framework/animation.h"

#include <QtTest/QTest>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace expandable_option_groups_test {

// The allocation controllers' rule: the dashboard one creates a missing list, the side-menu one
// leaves a menu without a list as it is.
struct FakeAllocations final : RoleAllocations {
    // In the initializer the outer name is the member and the inner one the parameter. True gives
    // the dashboard's rule, false the side menu's.
    explicit FakeAllocations(bool createsMissing) : createsMissing(createsMissing) {}
    fw::Rx<QHash<QString, QStringList>> map;
    bool createsMissing;
    std::vector<std::pair<QString, QString>> calls;

    // Handed out by reference, so the group watches the very map that toggleAllocation() updates.
    const fw::Rx<QHash<QString, QStringList>>& allocationMap() const override { return map; }
    void toggleAllocation(const QString& menuId, const QString& role) override
    {
        // Recorded before the map is looked at, so a toggle that changes nothing still counts as a
        // call. The side menu case expects exactly that: one call and no chip on.
        calls.emplace_back(menuId, role);
        map.update([&](QHash<QString, QStringList>& all) {
            // Has to come before the lookup below, because operator[] on a QHash inserts an empty
            // list for a missing key.
            if (!all.contains(menuId) && !createsMissing)
                return;
            QStringList& roles = all[menuId];
            // removeOne() returns false when the role wasn't listed, and then it is added. Tapping
            // CASHIER, ADMIN, CASHIER gives [CASHIER], [CASHIER, ADMIN], [ADMIN].
            if (!roles.removeOne(role))
                roles.push_back(role);
        });
    }
};

// Records the call and changes nothing, so a chip that turned on after a tap could only have
// flipped by itself.
struct FakeTabs final : SecondLevelTabToggles {
    std::vector<QStringList> calls;
    void toggleTab(const QString& group, const QString& first, const QString& second) override
    {
        // Stored in parameter order, which is the order the expected list is written in.
        calls.push_back({group, first, second});
    }
};

struct FakeSelection final : DefaultBusinessSelection {
    std::vector<QString> chosen;
    void handleBusinessSelection(const Business& business) override { chosen.push_back(business.id); }
};

// Codes of the chips that are on, in chip order and unsorted, so comparing the result also checks
// the order of the chips.
QStringList onChips(const std::vector<OptionChipState>& chips)
{
    QStringList on;
    for (const OptionChipState& chip : chips)
        if (chip.on)
            on.push_back(chip.code);
    return on;
}

TEST(RoleChips, EightChipsOnWhenTheMenuListHoldsTheRole)
{
    struct Row {
        const char* name;
        QHash<QString, QStringList> map;
        QStringList on;
    };
    // The map order must not matter: CASHIER, ADMIN in the list comes out as ADMIN, CASHIER, as
    // the chips stand. WAITER and CUSTOMER have no chip and are ignored without disturbing
    // DELIVERY_PERSON.
    const Row rows[] = {
        {"no list", {}, {}},
        {"list of another menu", {{"other", {"CASHIER"}}}, {}},
        {"two roles", {{"m1", {"CASHIER", "ADMIN"}}}, {"ADMIN", "CASHIER"}},
        {"unknown role and customer", {{"m1", {"WAITER", "CUSTOMER", "DELIVERY_PERSON"}}}, {"DELIVERY_PERSON"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto chips = ExpansionCustomRadioButton::roleChips(row.map, QStringLiteral("m1"));
        ASSERT_EQ(chips.size(), 8u);
        EXPECT_EQ(chips.front().label, QStringLiteral("Super Admin"));
        EXPECT_EQ(chips.back().code, QStringLiteral("DELIVERY_PERSON"));
        EXPECT_EQ(onChips(chips), row.on);
    }
}

TEST(DefaultBusinessDetails, FiveRowsInOrderWithEmptyValuesKept)
{
    // The description is never set, so its row must appear with an empty value instead of being
    // left out.
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.name = QStringLiteral("Lahore Grill");
    business.addressInfo.address = QStringLiteral("12 Mall Road");
    business.addressInfo.cityName = QStringLiteral("Lahore");
    business.phoneNo = QStringLiteral("03001234567");
    const std::vector<ItemDetails> expected = {{"Name", "Lahore Grill"},
                                               {"Description", ""},
                                               {"Address", "12 Mall Road"},
                                               {"City", "Lahore"},
                                               {"Phone No", "03001234567"}};
    EXPECT_EQ(ExpansionCustomRadioButton::getDetails(business), expected);
}

class OptionGroups : public testsupport::ScreenTest {
protected:
    // Shows a page holding just the group that build returns and hands that group back for direct
    // checks. The builder receives the page so that it can use it as parent.
    template <typename Build>
    ExpansionCustomRadioButton* place(Build build, int width = 420)
    {
        ExpansionCustomRadioButton* group = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            group = build(page);
            // A fixed width makes cutting and wrapping of text independent of the window's size.
            group->setFixedWidth(width);
            column->addWidget(group);
            // The stretch takes the spare height, so the group isn't pulled taller than it needs.
            column->addStretch(1);
            return page;
        });
        return group;
    }
    // True only when the body exists and can be seen; isVisible() is also false while a parent is
    // hidden, as in a collapsed group.
    bool open(const QString& body) { return find(body) && find(body)->isVisible(); }
    OptionChip* chip(const QString& name)
    {
        auto* found = dynamic_cast<OptionChip*>(find(name));
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and can't be used
        // in a function that returns one. After a failure the caller still receives null.
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
};

TEST_F(OptionGroups, AllocationChipsToggleOnlyThroughTheController)
{
    // Steps build on one another: the chips and the call count are totals since the variant began,
    // not the effect of one tap.
    struct Step {
        const char* tap; // object name
        bool open;       // the body after the tap
        QStringList on;  // chips on after the tap
        size_t calls;    // toggles asked of the controller so far
    };
    struct Variant {
        const char* name;
        bool dashboard;
        std::vector<Step> steps;
    };
    const Variant variants[] = {
        {"dashboard menu: a missing list is created",
         true,
         {{"dashboardMenu_m1Header", true, {}, 0},
          {"roleChip_CASHIER", true, {"CASHIER"}, 1},
          {"roleChip_ADMIN", true, {"ADMIN", "CASHIER"}, 2},
          {"roleChip_CASHIER", true, {"ADMIN"}, 3},
          {"dashboardMenu_m1Header", false, {"ADMIN"}, 3}}},
        {"side menu: a menu without a list stays off",
         false,
         {{"sideMenu_m1Header", true, {}, 0}, {"roleChip_CASHIER", true, {}, 1}, {"sideMenu_m1Header", false, {}, 1}}},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // A new controller for each variant, so neither the map nor the recorded calls carry over.
        auto controller = std::make_shared<FakeAllocations>(variant.dashboard);
        const AllocationMenuItem item{QStringLiteral("m1"), QStringLiteral("Sales overview")};
        ExpansionCustomRadioButton* group = place([&](QWidget* page) {
            return variant.dashboard ? ExpansionCustomRadioButton::dashboardMenuAllocation(item, controller, {}, page)
                                     : ExpansionCustomRadioButton::sideMenuAllocation(item, controller, {}, page);
        });
        ASSERT_NE(group, nullptr);
        // The body is named after its group, for example dashboardMenu_m1Body beside
        // dashboardMenu_m1Header.
        const QString body = group->objectName() + QStringLiteral("Body");
        EXPECT_FALSE(open(body)) << "starts collapsed";
        for (const Step& step : variant.steps) {
            SCOPED_TRACE(step.tap);
            click(QString::fromLatin1(step.tap));
            EXPECT_EQ(open(body), step.open);
            QStringList on;
            // The chips are read from the group and not from the screen, so their state can be
            // checked after the last tap has closed the body.
            for (OptionChip* chip : group->chips())
                if (chip->isOn())
                    on.push_back(chip->state().code);
            // Sorted so that the comparison doesn't depend on chip order; the expected lists are
            // therefore written alphabetically.
            on.sort();
            EXPECT_EQ(on, step.on);
            EXPECT_EQ(controller->calls.size(), step.calls);
        }
        if (!controller->calls.empty()) {
            EXPECT_EQ(controller->calls.front(), std::make_pair(QStringLiteral("m1"), QStringLiteral("CASHIER")));
        }
        if (variant.dashboard) {
            // The last step closed the group, so this click opens it again for the picture.
            click(group->objectName() + QStringLiteral("Header"));
            screenshot(QStringLiteral("option_group_dashboard_allocation"));
        }
    }
}

TEST_F(OptionGroups, OrderTabChipsReportTheTabAndARebuiltGroupKeepsItsOpenState)
{
    auto controller = std::make_shared<FakeTabs>();
    // Held outside the groups so that it outlives the first one and can pass the open state on to
    // the second.
    auto memory = std::make_shared<kitcards::ExpansionMemory>();
    const std::vector<SecondLevelTabItem> tabs = {{QStringLiteral("t_new"), QStringLiteral("New"), true},
                                                  {QStringLiteral("t_ready"), QStringLiteral("Ready"), false}};
    // Used for both groups, so the second has the same title, ids and memory as the first and
    // counts as the same group rebuilt.
    const auto build = [&](QWidget* page) {
        return ExpansionCustomRadioButton::orderTabSettings(QStringLiteral("Point of sale orders"), QStringLiteral("f1"),
                                                            QStringLiteral("OFFLINE"), tabs, controller, memory, page);
    };
    ExpansionCustomRadioButton* group = place(build);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(chip(QStringLiteral("tabChip_t_new"))->isOn());
    EXPECT_FALSE(chip(QStringLiteral("tabChip_t_ready"))->isOn());
    click(QStringLiteral("orderTab_OFFLINE_f1Header"));
    click(QStringLiteral("tabChip_t_ready"));
    // Must stop the test on a mismatch, since the next line reads the first entry.
    ASSERT_EQ(controller->calls.size(), 1u);
    EXPECT_EQ(controller->calls[0], (QStringList{"OFFLINE", "f1", "t_ready"}));
    EXPECT_FALSE(chip(QStringLiteral("tabChip_t_ready"))->isOn()) << "the screen rebuilds, the chip does not flip";

    // The screen rebuilds its groups after the controller's refresh: the group opens as it was.
    ExpansionCustomRadioButton* rebuilt = place(build);
    // Nobody has clicked the rebuilt group, so its open state can only come from the shared
    // memory.
    EXPECT_TRUE(rebuilt->tile()->isExpanded());
    EXPECT_TRUE(open(QStringLiteral("orderTab_OFFLINE_f1Body")));
}

TEST_F(OptionGroups, HeadersCutOrWrapAsTheirVariantSays)
{
    const QString longTitle = QStringLiteral("Kitchen display and packaging station orders for the evening shift");
    auto allocations = std::make_shared<FakeAllocations>(true);
    ExpansionCustomRadioButton* menu = place(
        [&](QWidget* page) {
            return ExpansionCustomRadioButton::dashboardMenuAllocation({QStringLiteral("m9"), longTitle}, allocations, {}, page);
        },
        260);
    auto* menuTitle = dynamic_cast<kitcards::CardText*>(find(QStringLiteral("dashboardMenu_m9Title")));
    ASSERT_NE(menuTitle, nullptr);
    // U+2026 is the ellipsis: the shown text ends with it when the title has been cut to fit 260.
    EXPECT_TRUE(menuTitle->shownText().endsWith(QChar(0x2026))) << menuTitle->shownText().toStdString();
    // A cut title is one line high, which makes it the measure for the wrapped question below.
    // Kept as a number, so the menu's label isn't needed once the next page is up.
    const int oneLine = menuTitle->height();

    // The question has no answers, so opening it must work and yet create no answer label.
    FaqInfo faq{longTitle + QStringLiteral("?"), {}};
    ExpansionCustomRadioButton* entry =
        place([&](QWidget* page) { return ExpansionCustomRadioButton::faqEntry(faq, {}, page); }, 260);
    auto* question = dynamic_cast<kitcards::CardText*>(find(QStringLiteral("faqQuestion")));
    ASSERT_NE(question, nullptr);
    EXPECT_GT(question->height(), 2 * oneLine) << "a long question wraps";
    click(QStringLiteral("faqHeader"));
    EXPECT_TRUE(entry->tile()->isExpanded());
    EXPECT_EQ(kitcards::childOfType<kitcards::CardText>(entry, QStringLiteral("faqAnswer0")), nullptr);
    Q_UNUSED(menu);
}

TEST_F(OptionGroups, AnimatedOpenAndCloseEndInTheirStates)
{
    // Switches animations on for this test and off again in the destructor, which also runs when
    // an assertion leaves the test early.
    struct AnimationsOn {
        AnimationsOn() { fw::setAnimationsEnabled(true); }
        ~AnimationsOn() { fw::setAnimationsEnabled(false); }
    } animationsOn;
    ExpansionCustomRadioButton* group = place([&](QWidget* page) {
        return ExpansionCustomRadioButton::faqEntry({QStringLiteral("Opening hours?"), {QStringLiteral("9 to 11")}}, {}, page);
    });
    auto* arrow = dynamic_cast<kitcards::GlyphIcon*>(find(QStringLiteral("faqArrow")));
    ASSERT_NE(arrow, nullptr);
    struct Step {
        bool open;
        qreal turn;
    };
    for (const Step step : {Step{true, 180}, Step{false, 0}}) {
        click(QStringLiteral("faqHeader"));
        // The expanded flag changes with the click itself, whereas the body's visibility and the
        // arrow are checked only after the animation has had time to finish.
        EXPECT_EQ(group->tile()->isExpanded(), step.open);
        QTest::qWait(350); // the animation runs on Qt's own timer
        EXPECT_EQ(open(QStringLiteral("faqBody")), step.open);
        // Compared exactly, so the arrow must land on 180 or 0 and not merely come close.
        EXPECT_EQ(arrow->rotation(), step.turn);
        // Once the animation is over, the container around the body must be back at Qt's value for
        // no limit. A height left over from the animation would clip content that grows later.
        EXPECT_EQ(group->tile()->body()->parentWidget()->maximumHeight(), QWIDGETSIZE_MAX);
    }
}

TEST_F(OptionGroups, SelectHandsTheBusinessToTheController)
{
    auto controller = std::make_shared<FakeSelection>();
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b42");
    business.name = QStringLiteral("Karachi Biryani House");
    business.description = QStringLiteral("Family restaurant");
    place([&](QWidget* page) { return ExpansionCustomRadioButton::defaultBusinessChoice(business, controller, {}, page); });
    click(QStringLiteral("business_b42Header"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("detailValue_Description"))->text(), QStringLiteral("Family restaurant"));
    // A business without a picture shows the error icon, the name right after the image; the
    // button spans the details under it.
    EXPECT_NE(find(QStringLiteral("businessImageError")), nullptr);
    QWidget* image = find(QStringLiteral("businessImage"));
    QWidget* name = find(QStringLiteral("businessName"));
    // The two widgets may have different parents, so both edges are converted to screen
    // coordinates. Equal values mean that the name starts where the image ends, with no gap.
    EXPECT_EQ(image->mapToGlobal(QPoint(image->width(), 0)).x(), name->mapToGlobal(QPoint(0, 0)).x());
    QWidget* select = find(QStringLiteral("businessSelectButton"));
    // Two levels up from the value label, past its direct parent, is the block whose width the
    // button has to match.
    QWidget* details = find<QLabel>(QStringLiteral("detailValue_Description"))->parentWidget()->parentWidget();
    EXPECT_EQ(select->width(), details->width());
    click(QStringLiteral("businessSelectButton"));
    // Comparing the whole list also proves that one click made a single selection.
    EXPECT_EQ(controller->chosen, std::vector<QString>{QStringLiteral("b42")});
}

} // namespace expandable_option_groups_test
