// The kit's filter drop-down: the closed face's label from the options and the parent's key,
// the rule by which the parent's new key reaches the value the menu starts on, and the open
// menu: every option, the parent's choice tinted and checked, a press reporting its key once
// while the face waits for the parent.
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>
#include <gtest/gtest.h>

namespace filter_dropdown_test {

using kit::FilterOption;
using kit::ProfessionalFilterDropdown;

// Each entry is key, label, short label. The three cover the cases of a label: TODAY has an empty
// short one, WEEK has both, RAW has neither and is known by its key alone.
std::vector<FilterOption> periods()
{
    return {{QStringLiteral("TODAY"), QStringLiteral("Today"), QString()},
            {QStringLiteral("WEEK"), QStringLiteral("1 Week"), QStringLiteral("1W")},
            {QStringLiteral("RAW"), std::nullopt, std::nullopt}};
}

TEST(FilterDropdownLabels, TheClosedFaceReadsTheChosenOptionsLabel)
{
    // closedLabel is called without a widget. An empty short label falls back to the full one,
    // while an unknown key, no key or an option without a label all give an empty text rather than
    // the key.
    const struct {
        const char* name;
        std::optional<QString> key;
        bool useShort;
        const char* shown;
    } rows[] = {
        {"a label", QStringLiteral("TODAY"), false, "Today"},
        {"an empty short label does not count", QStringLiteral("TODAY"), true, "Today"},
        {"a short label when asked", QStringLiteral("WEEK"), true, "1W"},
        {"the full label otherwise", QStringLiteral("WEEK"), false, "1 Week"},
        {"an option without a label", QStringLiteral("RAW"), false, ""},
        {"a key no option has", QStringLiteral("MONTH"), false, ""},
        {"no key", std::nullopt, true, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ProfessionalFilterDropdown::closedLabel(periods(), row.key, row.useShort), QString::fromUtf8(row.shown))
            << row.name;
}

// Shows a drop-down over the three periods on a page and records the keys it reports. The callback
// does not hand a key back to the drop-down, so a test plays the parent itself by calling
// setSelectedKey.
class FilterDropdownTest : public testsupport::ScreenTest {
protected:
    ProfessionalFilterDropdown* show(std::optional<QString> selected, std::optional<int> menuRowHeight = std::nullopt)
    {
        kit::FilterDropdownOptions o;
        // Without a height asked for, the option is left untouched, so the drop-down's own default
        // is what gets tested.
        if (menuRowHeight)
            o.menuRowHeight = *menuRowHeight;
        o.options = periods();
        o.selectedKey = std::move(selected);
        o.onChanged = [this](const QString& key) { reported << key; };
        // Made without a parent; adding it to the page's layout gives it one, so the page owns it
        // and the returned pointer must not be used after the page is gone.
        auto* dropdown = new ProfessionalFilterDropdown(std::move(o));
        showPage([dropdown] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            column->addWidget(dropdown);
            column->addStretch();
            p->resize(360, 420);
            return p;
        });
        settle();
        return dropdown;
    }
    // Finds a menu entry by its object name, such as filterDropdownItem_WEEK. Gives null when no
    // menu is open or no entry has the key.
    QWidget* row(ProfessionalFilterDropdown* d, const QString& key)
    {
        QMenu* menu = d->openMenu();
        return menu ? menu->findChild<QWidget*>(QStringLiteral("filterDropdownItem_") + key) : nullptr;
    }

    QStringList reported;
};

TEST_F(FilterDropdownTest, AChoiceIsReportedOnceAndTheFaceWaitsForTheParent)
{
    ProfessionalFilterDropdown* d = show(QStringLiteral("TODAY"));
    EXPECT_EQ(d->shownLabel(), QStringLiteral("Today"));
    QTest::mouseClick(d, Qt::LeftButton);
    settle();
    ASSERT_NE(d->openMenu(), nullptr);
    ASSERT_EQ(d->openMenu()->actions().size(), 3);
    ASSERT_NE(row(d, QStringLiteral("RAW")), nullptr) << "an option without a label is listed by its key";
    screenshot(QStringLiteral("kit_filter_dropdown_open"));

    QTest::mouseClick(row(d, QStringLiteral("WEEK")), Qt::LeftButton);
    settle();
    // Comparing the whole list checks both the key and that it came just once.
    EXPECT_EQ(reported, QStringList{QStringLiteral("WEEK")});
    EXPECT_EQ(d->openMenu(), nullptr) << "the menu closes on a choice";
    EXPECT_EQ(d->shownLabel(), QStringLiteral("Today")) << "until the parent hands the new key in";
    // The picked value moves at once although the face does not: currentValue is where the menu
    // starts, shownLabel follows the parent's key.
    EXPECT_EQ(d->currentValue(), QStringLiteral("WEEK"));

    // The parent passing its old key again keeps the menu on the picked entry.
    d->setSelectedKey(QStringLiteral("TODAY"));
    // TODAY is the key the parent already had, so it is no change and the pick of WEEK stands. A
    // key that differs from the parent's last one, such as RAW below, replaces the value.
    EXPECT_EQ(d->currentValue(), QStringLiteral("WEEK"));
    d->setSelectedKey(QStringLiteral("WEEK"));
    EXPECT_EQ(d->shownLabel(), QStringLiteral("1 Week"));
    d->setSelectedKey(QStringLiteral("RAW"));
    EXPECT_EQ(d->currentValue(), QStringLiteral("RAW"));
    EXPECT_EQ(d->shownLabel(), QString());
}

TEST_F(FilterDropdownTest, OnlyTheParentsChoiceIsMarkedInTheMenu)
{
    const struct {
        const char* name;
        std::optional<QString> selected;
        const char* marked;
    } rows[] = {
        {"a known key", QStringLiteral("WEEK"), "WEEK"},
        {"a key no option has", QStringLiteral("MONTH"), ""},
    };
    for (const auto& r : rows) {
        // The rows share one fixture and its record, so reports of an earlier row would count
        // against this one.
        reported.clear();
        ProfessionalFilterDropdown* d = show(r.selected);
        d->showMenu();
        settle();
        ASSERT_NE(d->openMenu(), nullptr) << r.name;
        QStringList marked;
        // The mark is a property of the widget inside each widget action, and the action's object
        // name is the option's key. With no entry marked the list stays empty and joins to the
        // empty text that the MONTH row expects.
        for (QAction* a : d->openMenu()->actions())
            if (auto* wa = qobject_cast<QWidgetAction*>(a); wa && wa->defaultWidget()->property("filterSelected").toBool())
                marked << a->objectName();
        EXPECT_EQ(marked.join(u','), QString::fromLatin1(r.marked)) << r.name;
        d->openMenu()->close();
        settle();
        EXPECT_TRUE(reported.isEmpty()) << r.name << ": closing the menu chooses nothing";
    }
}

// The menu's entries are 40 high unless the screen asks for another height; every entry takes it.
TEST_F(FilterDropdownTest, TheMenusEntriesTakeTheHeightAskedFor)
{
    const struct {
        std::optional<int> asked;
        int height;
    } rows[] = {{std::nullopt, 40}, {48, 48}};
    for (const auto& r : rows) {
        ProfessionalFilterDropdown* d = show(QStringLiteral("WEEK"), r.asked);
        d->showMenu();
        settle();
        ASSERT_NE(d->openMenu(), nullptr);
        for (const char* key : {"TODAY", "WEEK", "RAW"}) {
            QWidget* entry = row(d, QString::fromLatin1(key));
            ASSERT_NE(entry, nullptr) << key;
            // Widget heights are whole numbers, so the scaled height is rounded before comparing.
            EXPECT_EQ(entry->height(), qRound(customSizeScaler(r.height))) << key;
        }
        d->openMenu()->close();
        settle();
    }
}

// A form's drop-down: with no listed option chosen the face shows the hint; a chosen option's
// badge shows beside its label on the face, and each option's badge beside it in the menu.
TEST_F(FilterDropdownTest, TheHintStandsForNoChoiceAndABadgeGoesWithItsOption)
{
    const struct {
        const char* name;
        std::optional<QString> selected;
        bool hint;
        const char* label;
        const char* badge;
    } rows[] = {
        {"an option with a badge", QStringLiteral("FRONT"), false, "Front desk", "Default"},
        {"an option without one", QStringLiteral("BAR"), false, "Bar", ""},
        {"no key", std::nullopt, true, "", ""},
        {"a key no option has", QStringLiteral("GONE"), true, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        kit::FilterDropdownOptions o;
        // The fourth value is the badge. FRONT is listed second, so its row passes just when the
        // option is found by key and not by place.
        o.options = {{QStringLiteral("BAR"), QStringLiteral("Bar"), std::nullopt, std::nullopt},
                     {QStringLiteral("FRONT"), QStringLiteral("Front desk"), std::nullopt, QStringLiteral("Default")}};
        o.selectedKey = r.selected;
        o.hint = QStringLiteral("Choose one");
        o.leadingIcon = MaterialIcon::print;
        o.fillWidth = true;
        auto* d = new ProfessionalFilterDropdown(std::move(o));
        showPage([d] {
            auto* p = new QWidget;
            auto* column = new QVBoxLayout(p);
            column->addWidget(d);
            column->addStretch();
            p->resize(360, 420);
            return p;
        });
        settle();
        EXPECT_EQ(d->showsHint(), r.hint);
        EXPECT_EQ(d->shownLabel(), QString::fromUtf8(r.label));
        EXPECT_EQ(d->shownBadge(), QString::fromUtf8(r.badge));
        // The accessible name follows the face, so a screen reader gets the hint when no listed
        // option is chosen.
        EXPECT_EQ(d->accessibleName(), r.hint ? QStringLiteral("Choose one") : QString::fromUtf8(r.label));
        EXPECT_GT(d->width(), 300) << "the face takes the width of its place";
        d->showMenu();
        settle();
        ASSERT_NE(d->openMenu(), nullptr);
        QStringList badges;
        // Builds one text of key=badge pairs in menu order; an option with no badge has nothing
        // after the sign.
        for (QAction* a : d->openMenu()->actions())
            if (auto* wa = qobject_cast<QWidgetAction*>(a))
                badges << a->objectName() + u'=' + wa->defaultWidget()->property("filterBadge").toString();
        // The same for every row, since a badge in the menu belongs to its option and not to the
        // choice.
        EXPECT_EQ(badges.join(u','), QStringLiteral("BAR=,FRONT=Default"));
        d->openMenu()->close();
        settle();
    }
}

} // namespace filter_dropdown_test
