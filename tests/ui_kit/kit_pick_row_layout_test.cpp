// Where a picker row's title and subtitle sit: a title that may take two lines does so with its
// subtitle (a price) under it, the two together in the middle of the row; pills and notes keep
// the title on one line; a name too long for two lines is cut with an ellipsis. And the kit's
// outline of product rows shown while they load.
#include "app/custom_widgets/pickers/kit_pick_rows.h"
#include "app/custom_widgets/pickers/pick_rows_shimmer.h"
#include "app/theme/custom_font_style.h"
#include "support/screenshot.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <gtest/gtest.h>

#include <cstdlib>

namespace kit_pick_row_layout_test {

using kit::pickview::TitleLayout;
using kit::pickview::titleLayoutOf;

// Runs a picker's row layout and its loading outline as plain geometry, with no picker open. The
// first test feeds a table of rows through titleLayoutOf on one fixed card and checks the returned
// rectangles and text, after asserting that the sample names really measure as the table assumes.
// The second reads the rectangles PickRowsShimmer::rows gives for several widths and compares
// neighbouring rows. The tests share no state, and a size that depends on the font is worked out
// from the same metrics the layout was given.
TEST(KitPickRowLayout, ATitleTakesTwoLinesBesideItsSubtitleOnlyWhenAskedAndWhenNothingElseNeedsTheLine)
{
    QFont font;
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    // QRect edges are inclusive: this card covers y 5 to 80 and x 2 to 397, so card.bottom() is 80
    // and not 81.
    const QRect card(2, 5, 396, 76);
    const int left = 80;
    const int right = 320;
    const int width = right - left;
    const QString shortName = QStringLiteral("Burger");
    const QString longName = QStringLiteral("Chicken Tikka Pizza Family Size Extra Cheese");
    const QString tooLong = longName + QStringLiteral(" with Garlic Dip, a Bottle of Mint Lemonade and a Second Bottle of Water on the Side");
    // Text widths depend on the fonts of the machine, so the samples are measured before use. The
    // column is 240 px: the long name must pass 240 to need a second line.
    ASSERT_GT(metrics.horizontalAdvance(longName), width) << "the long name needs a second line";
    // Staying under 360 px, one and a half columns, leaves half a line spare for the gap that
    // breaking at a word leaves at the end of the first line.
    ASSERT_LT(metrics.horizontalAdvance(longName), 3 * width / 2) << "and fits on two";
    // Over 720 px is more than three full lines, so no choice of break points could fit it on two.
    ASSERT_GT(metrics.horizontalAdvance(tooLong), 3 * width) << "the longer one does not";

    const struct {
        const char* name;
        QString title;
        QString subtitle;
        bool twoLineTitle;
        QStringList badges;
        bool oneLineRows;
        int lines;
        // Set when the title is expected to end in an ellipsis; otherwise the shown text must
        // equal the title exactly.
        bool cut;
    } cases[] = {
        {"short name over its price", shortName, QStringLiteral("Rs. 450"), true, {}, false, 1, false},
        {"long name over its price", longName, QStringLiteral("Rs. 1,250"), true, {}, false, 2, false},
        {"too long a name over its price", tooLong, QStringLiteral("Rs. 1,250"), true, {}, false, 2, true},
        {"long name alone", longName, QString(), true, {}, false, 2, false},
        {"long name not asked to wrap", longName, QStringLiteral("Rs. 1,250"), false, {}, false, 1, false},
        {"long name beside pills", longName, QStringLiteral("Rs. 1,250"), true, {QStringLiteral("Walk-in")}, false, 1, false},
        {"a row of one line", longName, QString(), true, {}, true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::ChoiceRow row;
        row.key = QStringLiteral("k");
        row.title = c.title;
        row.subtitle = c.subtitle;
        row.twoLineTitle = c.twoLineTitle;
        row.badges = c.badges;
        const TitleLayout place = titleLayoutOf(card, left, right, metrics, row, c.oneLineRows);
        EXPECT_EQ(place.lines, c.lines);
        EXPECT_EQ(place.title.left(), left);
        // The title's rectangle spans the whole column even for a short name; it is not shrunk to
        // the text.
        EXPECT_EQ(place.title.width(), width);
        EXPECT_TRUE(card.contains(place.title)) << "the title stays in the card";
        if (c.cut) {
            EXPECT_TRUE(place.shown.endsWith(QStringLiteral("…"))) << place.shown.toStdString();
            // Taking off the ellipsis and any space before it must leave a beginning of the real
            // title, so the cut drops text from the end and alters nothing before it.
            EXPECT_TRUE(c.title.startsWith(place.shown.chopped(1).trimmed()));
        } else {
            EXPECT_EQ(place.shown, c.title);
        }
        if (c.lines == 2) {
            EXPECT_EQ(place.title.height(), 2 * metrics.lineSpacing());
            // The shown text is laid out again at the same width in a rectangle 10000 px tall, so
            // the height measured is what the wrapped text needs and is not limited by the box.
            const QRect drawn = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap | Qt::TextWrapAnywhere, place.shown);
            EXPECT_LE(drawn.height(), place.title.height()) << "what is shown fits its two lines";
        }
        if (c.subtitle.isEmpty()) {
            EXPECT_TRUE(place.subtitle.isEmpty());
            // Rows without a subtitle must also get an empty rectangle for it; the checks below
            // compare the two rectangles and have no meaning for them.
            continue;
        }
        ASSERT_FALSE(place.subtitle.isEmpty());
        // Since bottom() is the last pixel row inside the title, a strictly greater top means the
        // two share no pixel row.
        EXPECT_GT(place.subtitle.top(), place.title.bottom()) << "the price under the name";
        EXPECT_TRUE(card.contains(place.subtitle)) << "the price stays in the card";
        EXPECT_EQ(place.subtitle.left(), left);
        // Centring goes with being asked to wrap and having no pills, not with the number of
        // lines: the short name takes one line and is centred too.
        if (c.twoLineTitle && c.badges.isEmpty()) {
            // Name and price together in the middle of the row.
            const int above = place.title.top() - card.top();
            // Both bottoms are inclusive, so their difference counts the free pixels. A 40 px
            // block in the 76 px card, with its top at 23, ends at 62 and leaves 18 above and 80 -
            // 62 = 18 below. An odd remainder cannot be halved, hence the tolerance of 1.
            const int below = card.bottom() - place.subtitle.bottom();
            EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
        } else {
            EXPECT_EQ(place.title.height(), 20) << "the usual line, room kept under it for the pills";
            // With the card's top at 5 the subtitle starts at y 33, whatever the font measures.
            EXPECT_EQ(place.subtitle.top(), card.top() + 28);
        }
    }
}

TEST(KitPickRowLayout, FifteenRowOutlinesTenApartEachWithACheckBoxSquareAndTwoTextBars)
{
    // Design sizes go through the same scaler the app uses, so the expected gap follows the scale
    // in force and is not a fixed 10 px.
    const auto px = [](qreal design) { return customSizeScaler(design); };
    {
        // As it stands in a phone's picker page.
        PickRowsShimmer shown;
        EXPECT_EQ(shown.objectName(), QStringLiteral("pickRowsShimmer"));
        shown.resize(390, 700);
        EXPECT_FALSE(testsupport::saveScreenshot(&shown, QStringLiteral("pick_rows_loading_phone")).isEmpty());
    }
    for (const qreal width : {320.0, 400.0, 720.0}) {
        SCOPED_TRACE(width);
        const std::vector<SkeletonCard> rows = PickRowsShimmer::rows(width);
        // Fatal on a wrong count, because the loop reads rows[0] and the row before.
        ASSERT_EQ(rows.size(), 15u);
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            const SkeletonCard& row = rows[i];
            EXPECT_EQ(row.frame.left(), 0);
            EXPECT_EQ(row.frame.width(), width);
            if (i > 0) {
                // QRectF::bottom() is top plus height, unlike QRect's, so the difference is the
                // whole gap with nothing to add.
                EXPECT_DOUBLE_EQ(row.frame.top() - rows[i - 1].frame.bottom(), px(10)) << "10 between rows";
                EXPECT_DOUBLE_EQ(row.frame.height(), rows[0].frame.height());
            }
            ASSERT_EQ(row.blocks.size(), 3u);
            // The order of the blocks is part of what is checked: the square first, then the upper
            // bar, then the shorter lower one.
            const QRectF box = row.blocks[0].rect, name = row.blocks[1].rect, line = row.blocks[2].rect;
            EXPECT_DOUBLE_EQ(box.width(), box.height()) << "a square";
            EXPECT_LT(box.right(), name.left());
            EXPECT_EQ(name.left(), line.left());
            EXPECT_LT(name.bottom(), line.top()) << "two bars, one under the other";
            EXPECT_GT(name.width(), line.width());
            for (const SkeletonBlock& block : row.blocks) {
                EXPECT_TRUE(row.frame.contains(block.rect)) << "inside its row";
            }
            EXPECT_NEAR(box.center().y(), row.frame.center().y(), 0.5) << "the square in the middle of the row";
        }
    }
}

} // namespace kit_pick_row_layout_test
