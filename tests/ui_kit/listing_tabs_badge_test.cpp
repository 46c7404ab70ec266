// A listing's tabs can carry the red count badge of their unseen items: after the label, inside
// the tab, none at zero, and a click on it is a click on its tab.
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/notification_badge.h"
#include "support/screen_fixture.h"

#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class ListingTabsBadge : public testsupport::ScreenTest {};

TEST_F(ListingTabsBadge, ACountAboveZeroStandsAfterTheLabelInsideItsTabAndAClickOnItChoosesTheTab)
{
    struct Row {
        const char* id;
        const char* label;
        int badge;
        const char* shown; // empty: no badge
    };
    const std::vector<Row> rows{{"none", "New (3)", 0, ""},
                                {"some", "Accepted (12)", 7, "7"},
                                {"many", "Rejected", 250, "99+"},
                                {"less", "Other", -2, ""}};
    std::vector<kit::ListingTab> tabs;
    for (const Row& r : rows)
        tabs.push_back({QString::fromLatin1(r.id), QString::fromLatin1(r.label), r.badge});
    QString chosen = QStringLiteral("none");
    kit::ListingTabs t;
    t.prefix = QStringLiteral("tab_");
    t.tabs = [tabs] { return tabs; };
    t.selected = [&chosen] { return chosen; };
    t.onTab = [&chosen](const QString& id) { chosen = id; };
    ASSERT_NE(showPage([&t] { return kit::listingTabs(std::move(t)); }), nullptr);
    screenshot(QStringLiteral("listing_tabs_badges"));

    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        auto* tab = find<QPushButton>(QStringLiteral("tab_") + QString::fromLatin1(r.id));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->text(), QString::fromLatin1(r.label)) << "the count is the badge's, not the label's";
        auto* badge = dynamic_cast<NotificationBadge*>(
            tab->findChild<QWidget*>(QStringLiteral("tab_") + QString::fromLatin1(r.id) + QStringLiteral("Badge")));
        if (!*r.shown) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->text(), QString::fromLatin1(r.shown));
        // Inside the tab, wholly, at its end, and the tab wide enough for the whole label and the
        // badge side by side with a margin either side.
        const QRect inTab(badge->mapTo(tab, QPoint(0, 0)), badge->size());
        EXPECT_TRUE(tab->rect().contains(inTab)) << "badge at " << inTab.x() << "," << inTab.y();
        EXPECT_GT(inTab.center().x(), tab->width() / 2);
        const int labelWidth = tab->fontMetrics().horizontalAdvance(tab->text());
        EXPECT_GE(tab->width(), labelWidth + badge->width() + 16) << "the badge covers the label";
        EXPECT_LE(tab->width(), tab->sizeHint().width()) << "a badged tab grows across the strip";
    }

    // A click on the badge of a tab not chosen chooses that tab.
    auto* badge = dynamic_cast<NotificationBadge*>(find<QWidget>(QStringLiteral("tab_manyBadge")));
    ASSERT_NE(badge, nullptr);
    QTest::mouseClick(badge->parentWidget(), Qt::LeftButton, {}, badge->mapTo(badge->parentWidget(), badge->rect().center()));
    EXPECT_EQ(chosen, QStringLiteral("many"));
}

} // namespace
