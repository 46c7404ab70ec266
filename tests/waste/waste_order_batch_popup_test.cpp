// One order-waste save in its pop-up: the source chip's colour, the four facts two a row or one
// under the other, the three figures of each view, and a deal folded into one item with its lines.
#include "app/modules/waste/web/views/waste_order_batch_popup.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Builds one component line of the same deal. The amount is the price of one unit, not the line
// total: Bun with quantity 4 and amount 2 comes to 8. Every line repeats the deal's id, name and
// quantity of 2, which describe the whole deal rather than that line's share.
Waste dealLine(const char* id, const char* product, int64_t qty, int64_t amount)
{
    Waste w;
    w.id = QString::fromUtf8(id);
    w.productId = QString::fromUtf8(product);
    w.productName = QString::fromUtf8(product);
    w.wasteQuantity = qty;
    w.wasteAmount = amount;
    w.unitCode = QStringLiteral("PCS");
    w.sourceProductId = QStringLiteral("deal-1");
    w.sourceProductName = QStringLiteral("Family Deal");
    w.sourceKind = QStringLiteral("deal");
    w.sourceBundleQuantity = 2;
    w.wasteSource = QStringLiteral("order_full");
    w.createdDate = QDateTime(QDate(2026, 12, 20), QTime(10, 0), QTimeZone::utc());
    return w;
}

// Two of a family deal of three items (32 in all), wasted from order 42 with no customer named.
waste::OrderBatchGroup dealSave(const QString& source)
{
    waste::OrderBatchGroup g;
    g.batchId = QStringLiteral("ob1");
    g.orderId = QStringLiteral("ord-1");
    g.orderNo = 42;
    // Only the group takes the source passed in; its lines stay order_full, so the chip cases
    // below vary the group's value alone.
    g.wasteSource = source;
    g.reasonCode = QStringLiteral("003");
    // The lines come to 4 × 2 + 2 × 6 + 2 × 6 = 32, and their quantities to 8. The expected
    // figures in both views rest on these numbers.
    g.lines = {dealLine("a", "Bun", 4, 2), dealLine("b", "Cola", 2, 6), dealLine("c", "Fries", 2, 6)};
    // Read from the first line, so the lines must be filled in before this.
    g.date = g.lines.front().createdDate;
    return g;
}

// Shows the pop-up for the sample save at a chosen window width, then reads its widgets back by
// object name. Calling open again within a test shows a new page, so widgets have to be looked up
// again after each call.
class WasteOrderBatchPopup : public testsupport::ScreenTest {
protected:
    void open(const QString& source, int width)
    {
        // The width is set before the page is shown, so the pop-up is laid out for the width under
        // test.
        window()->setFixedSize(width, 900);
        showPage([source] {
            // The lookup puts "Reason " before the code, so seeing "Reason 003" on screen proves
            // the name came through this callback and not straight from the save.
            return waste_popup::orderBatchDetail(dealSave(source), [](const QString& code) { return QStringLiteral("Reason ") + code; },
                                                 nullptr);
        });
        settle();
    }
    QString text(const char* name) { return find<QLabel>(QString::fromUtf8(name))->text(); }
    // The texts of a list row's labels, in order.
    QStringList rowTexts(const char* name)
    {
        QStringList out;
        // The search goes through nested children too, and its order follows the widget tree
        // rather than screen positions. Changing the order in which a row's labels are created can
        // therefore break the expected lists.
        for (const QLabel* label : find<QWidget>(QString::fromUtf8(name))->findChildren<QLabel*>())
            out << label->text();
        return out;
    }
};

TEST_F(WasteOrderBatchPopup, TheSourceChipIsBlueForAWholeOrderAndAmberOtherwise)
{
    const struct {
        const char* source;
        const char* label;
        QColor fill;
    } cases[] = {
        {"order_full", "Full", AppColors::refundReportBlue()},
        {"order_partial", "Partial", AppColors::refundReportAmber()},
        {"refund_waste", "Refund", AppColors::refundReportAmber()},
        {"", "—", AppColors::refundReportAmber()},
    };
    for (const auto& c : cases) {
        open(QString::fromUtf8(c.source), 900);
        auto* chip = find<QLabel>(QStringLiteral("wasteBatchMode"));
        EXPECT_EQ(chip->text(), QString::fromUtf8(c.label)) << c.source;
        // The colour is matched as #rrggbb text inside the style sheet, with letter case ignored.
        EXPECT_TRUE(chip->styleSheet().contains(c.fill.name(), Qt::CaseInsensitive)) << c.source << chip->styleSheet().toStdString();
        EXPECT_EQ(text("wasteBatchMeta1"), QString::fromUtf8(c.label)) << c.source;
    }
    // The checks from here on read the page left by the last case, the one with an empty source.
    // Order 42 is padded with zeros to six digits.
    EXPECT_EQ(text("wasteBatchOrder"), QStringLiteral("#000042"));
    EXPECT_EQ(text("wasteBatchReason"), QStringLiteral("Reason 003"));
    // The reason is outlined in the neutral ink on no fill, unlike the filled source chip.
    const QString reasonLook = find<QLabel>(QStringLiteral("wasteBatchReason"))->styleSheet();
    EXPECT_TRUE(reasonLook.contains(QStringLiteral("border:1px solid %1").arg(badgeToneColour(BadgeTone::neutral).name()),
                                    Qt::CaseInsensitive))
        << reasonLook.toStdString();
    EXPECT_TRUE(reasonLook.contains(QStringLiteral("background:transparent"))) << reasonLook.toStdString();
    EXPECT_EQ(text("wasteBatchMeta2"), QStringLiteral("Reason 003"));
    // The sample save sets no customer, so this is the text for a missing name.
    EXPECT_EQ(text("wasteBatchMeta3"), QStringLiteral("Walkin Customer"));
}

TEST_F(WasteOrderBatchPopup, TheFactsStandTwoARowWhenWideAndOneUnderTheOtherWhenNarrow)
{
    for (const bool wide : {true, false}) {
        open(QStringLiteral("order_full"), wide ? 900 : 420);
        const QWidget* date = find<QWidget>(QStringLiteral("wasteBatchMetaTile0"));
        const QWidget* mode = find<QWidget>(QStringLiteral("wasteBatchMetaTile1"));
        const QWidget* reason = find<QWidget>(QStringLiteral("wasteBatchMetaTile2"));
        // 18 between the two of a row, 14 between rows of two, 12 between facts one under the other.
        if (wide) {
            EXPECT_EQ(date->y(), mode->y());
            // Position plus width is the first pixel past the tile, so the difference is the exact
            // gap. The expected gap goes through the same scaling and rounding, which keeps the
            // check independent of the screen's scale.
            EXPECT_EQ(mode->x() - (date->x() + date->width()), qRound(customSizeScaler(18)));
            EXPECT_EQ(reason->y() - (date->y() + date->height()), qRound(customSizeScaler(14)));
            EXPECT_EQ(date->width(), mode->width());
        } else {
            EXPECT_EQ(date->x(), mode->x());
            EXPECT_EQ(mode->y() - (date->y() + date->height()), qRound(customSizeScaler(12)));
            EXPECT_EQ(reason->y() - (mode->y() + mode->height()), qRound(customSizeScaler(12)));
        }
    }
}

TEST_F(WasteOrderBatchPopup, ADealIsOneItemAsPlacedAndItsThreeLinesInDetail)
{
    open(QStringLiteral("order_full"), 900);
    // As placed: one item, two of it, 32 in all.
    EXPECT_EQ(text("wasteBatchFigure0"), QStringLiteral("1"));
    // The deal's own quantity, counted once: it is neither the 8 pieces nor the 6 that adding up
    // the 2 on each line would give.
    EXPECT_EQ(text("wasteBatchFigure1"), QStringLiteral("2"));
    EXPECT_EQ(text("wasteBatchFigure2"), QStringLiteral("Rs. 32"));
    // The unit price is the total over the deal's quantity, 32 / 2 = 16. "3 items" matches the
    // three lines, not the four pieces that go into one deal.
    EXPECT_EQ(rowTexts("wasteBatchItem1"),
              (QStringList{"1", "Family Deal", "Deal/Bundle", "3 items", "Unit Rs. 16", "Qty 2", "Rs. 32"}));
    // The figure cards take the three accents in turn.
    const QColor accents[] = {AppColors::refundReportBlue(), AppColors::refundReportAmber(), AppColors::refundReportRed()};
    for (int i = 0; i < 3; ++i) {
        // HexArgb puts the alpha in front of the colour, so the match covers the border's 30%
        // opacity as well as its accent.
        const QString border = colourAtOpacity(accents[i], 0.30).name(QColor::HexArgb);
        EXPECT_TRUE(find<QWidget>(QStringLiteral("wasteBatchFigureCard%1").arg(i))->styleSheet().contains(border, Qt::CaseInsensitive))
            << i;
    }

    click("wasteBatchTab_lines");
    // The view has to settle after the tab click before the same figure names are read again with
    // their new values.
    settle();
    EXPECT_EQ(text("wasteBatchFigure0"), QStringLiteral("3"));
    // Here the pieces of the lines are added up, 4 + 2 + 2 = 8, while the money total stays at 32.
    EXPECT_EQ(text("wasteBatchFigure1"), QStringLiteral("8"));
    EXPECT_EQ(text("wasteBatchFigure2"), QStringLiteral("Rs. 32"));
    // Row names count from 1, unlike the figure names, which count from 0. Each line shows its own
    // sum, here 4 × 2 = 8, and names the deal it came from.
    EXPECT_EQ(rowTexts("wasteBatchLine1"),
              (QStringList{"1", "Bun", "From Family Deal", "Deal/Bundle", "PCS", "Unit Rs. 2", "Qty 4", "Rs. 8"}));
    EXPECT_EQ(rowTexts("wasteBatchLine3"),
              (QStringList{"3", "Fries", "From Family Deal", "Deal/Bundle", "PCS", "Unit Rs. 6", "Qty 2", "Rs. 12"}));
}

} // namespace
