// The share card of a staff home: a bar for each part above zero, filled to its share of the
// parts' sum, with the part's shown amount; no card at all when the sum is below one.
#include "app/modules/staff_apps/shared/staff_order_widgets.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using staff_widgets::SharePart;

// One set of amounts and the bars it must give; an empty list of bars means that no card may
// appear.
struct ShareCase {
    const char* what;
    // The position in this list is the part's index, from which its object name and texts are
    // made.
    std::vector<int64_t> amounts;
    // The bars expected, in order: the part's index and its fill out of 1000.
    std::vector<std::pair<int, int>> bars;
};

// A fill is amount × 1000 / sum, with negative amounts counted in the sum. For 1, 0, 3 that gives
// 250 and 750; for 6, -2, 0 the sum is 4, and 1500 is held at 1000. A sum below one gives no card,
// so nothing is divided by zero.
TEST(ShareCard, DrawsEachPartAboveZeroAtItsShareOfTheSum)
{
    const ShareCase cases[] = {
        {"nothing at all", {0, 0, 0}, {}},
        {"a sum below one (a refund outweighs a sale)", {3, -3, 0}, {}},
        {"one part holds the whole", {0, 7, 0}, {{1, 1000}}},
        {"three parts, one of them empty", {1, 0, 3}, {{0, 250}, {2, 750}}},
        {"a negative part counts in the sum but draws no bar", {6, -2, 0}, {{0, 1000}}},
        {"thirds round to the nearest thousandth", {1, 1, 1}, {{0, 333}, {1, 333}, {2, 333}}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Owns the layout and what the card adds to it, so each case starts empty.
        QWidget parent;
        auto* into = new QVBoxLayout(&parent);
        std::vector<SharePart> parts;
        for (size_t i = 0; i < c.amounts.size(); ++i)
            parts.push_back({QStringLiteral("part%1").arg(i), QStringLiteral("Part %1").arg(i), c.amounts[i],
                             QStringLiteral("shown %1").arg(c.amounts[i]), Qt::red});
        staff_widgets::addShareCard(into, QStringLiteral("share"), QStringLiteral("Title"), QStringLiteral("Caption"), parts,
                                    &parent);
        // Both places are checked, since a widget left under the parent but outside the layout
        // would not show in the count.
        if (c.bars.empty()) {
            EXPECT_EQ(into->count(), 0);
            EXPECT_EQ(parent.findChild<QWidget*>(QStringLiteral("share")), nullptr);
            continue;
        }
        ASSERT_EQ(into->count(), 1);
        const auto bars = parent.findChildren<QProgressBar*>();
        // A part at zero or below must have no bar at all, not one with the value 0.
        ASSERT_EQ(bars.size(), qsizetype(c.bars.size()));
        for (size_t b = 0; b < c.bars.size(); ++b) {
            const auto [index, fill] = c.bars[b];
            const QString name = QStringLiteral("part%1").arg(index);
            EXPECT_EQ(bars[qsizetype(b)]->objectName(), name + QStringLiteral("Bar"));
            EXPECT_EQ(bars[qsizetype(b)]->value(), fill) << name.toStdString();
            // The part's plain name belongs to the widget holding its texts; the bar has that name
            // plus "Bar".
            const auto* holder = parent.findChild<QWidget*>(name);
            ASSERT_NE(holder, nullptr);
            QStringList texts;
            for (const QLabel* label : holder->findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains(QStringLiteral("Part %1").arg(index))) << texts.join('|').toStdString();
            // The amount must appear as the text handed in with the part, not as a number the card
            // formats itself.
            EXPECT_TRUE(texts.contains(QStringLiteral("shown %1").arg(c.amounts[size_t(index)])))
                << texts.join('|').toStdString();
        }
    }
}

} // namespace
