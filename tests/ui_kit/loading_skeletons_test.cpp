// Loading skeletons: the order cards, the credit-book panel and a report's body laid out as their screens draw
// them, the shared sweep (moving while shown, stopped while hidden, still with animations off),
// the theme followed live, and the credit-book panel's drag.
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>

#include <set>
#include <QtWidgets/QVBoxLayout>

namespace {

using Variant = ShimmerCustomOrderWidget1::Variant;

QRectF skeletonTestContentBox(const SkeletonCard& card)
{
    // 1 of border and 10 (scaled) of padding inside the frame.
    const qreal inset = 1 + customSizeScaler(10);
    return card.frame.adjusted(inset, inset, -inset, -inset);
}

TEST(LoadingSkeletonOrderCards, FifteenCardsTenApartWithEveryBlockInsideItsCard)
{
    for (const Variant variant : {Variant::heldOrdersMobile, Variant::customerOrdersMobile, Variant::workflowBoardMobile,
                                  Variant::refundOrders, Variant::customerOrdersDesktop}) {
        for (const qreal width : {300.0, 900.0}) {
            SCOPED_TRACE(testing::Message() << "variant " << int(variant) << " width " << width);
            ShimmerCustomOrderWidget1 skeleton(variant);
            const std::vector<SkeletonCard> cards = skeleton.cards(width);
            ASSERT_EQ(cards.size(), size_t(ShimmerCustomOrderWidget1::kCardCount));
            EXPECT_NEAR(cards.front().frame.top(), customSizeScaler(10), 1e-9);
            for (size_t i = 0; i < cards.size(); ++i) {
                const SkeletonCard& card = cards[i];
                EXPECT_DOUBLE_EQ(card.frame.width(), width);
                if (i > 0) {
                    EXPECT_NEAR(card.frame.top() - cards[i - 1].frame.bottom(), customSizeScaler(10), 1e-9);
                }
                const QRectF content = skeletonTestContentBox(card);
                ASSERT_FALSE(card.blocks.empty());
                for (const SkeletonBlock& block : card.blocks) {
                    EXPECT_GT(block.rect.width(), 0);
                    EXPECT_TRUE(content.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(block.rect))
                        << "block " << block.rect.x() << "," << block.rect.y() << " " << block.rect.width() << "x"
                        << block.rect.height() << " outside the card";
                }
                // Blocks of one card never overlap.
                for (size_t a = 0; a < card.blocks.size(); ++a)
                    for (size_t b = a + 1; b < card.blocks.size(); ++b)
                        EXPECT_FALSE(card.blocks[a].rect.intersects(card.blocks[b].rect)) << a << " and " << b;
            }
        }
    }
}

TEST(LoadingSkeletonOrderCards, CardFrameShimmerAndBorderColourByVariantAndTheme)
{
    struct Row {
        Variant variant;
        bool wholeCard;
        qreal radius;
        QRgb light, dark;
    };
    const Row rows[] = {
        {Variant::heldOrdersMobile, false, 12, 0xCBD5E1, 0x475569},
        {Variant::customerOrdersMobile, true, 12, 0xCBD5E1, 0x475569},
        {Variant::workflowBoardMobile, false, 10, 0xCBD5E1, 0x475569},
        {Variant::refundOrders, false, 10, 0xCBD5E1, 0x475569},
        {Variant::customerOrdersDesktop, false, 12, 0xD1D5DB, 0x4B5563},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.variant));
        for (const bool dark : {false, true}) {
            ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
            AppColors::clear();
            ShimmerCustomOrderWidget1 skeleton(row.variant);
            EXPECT_EQ(skeleton.wholeCardShimmers(), row.wholeCard);
            EXPECT_EQ(skeleton.borderColor().rgb() & 0xFFFFFF, dark ? row.dark : row.light);
            EXPECT_NEAR(skeleton.cards(400).front().radius, customSizeScaler(row.radius), 1e-9);
        }
    }
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
}

TEST(LoadingSkeletonCreditBook, EightRowsWithThreeGroupHeadersAndTheTailOfTheLayout)
{
    for (const bool invoice : {true, false}) {
        SCOPED_TRACE(invoice ? "invoice" : "received");
        ShimmerCreditBookRightPanelList list(invoice);
        const auto layout = list.layout(500);
        ASSERT_EQ(layout.rows.size(), 8u);
        ASSERT_EQ(layout.headers.size(), 3u);
        const size_t headed[] = {0, 3, 6};
        for (size_t h = 0; h < 3; ++h) {
            const SkeletonBlock& header = layout.headers[h];
            EXPECT_NEAR(header.rect.width(), customSizeScaler(64), 1e-9);
            EXPECT_NEAR(layout.rows[headed[h]].frame.top() - header.rect.bottom(), customSizeScaler(6), 1e-9)
                << "header " << h << " stands right above row " << headed[h];
        }
        EXPECT_NEAR(layout.headers.front().rect.top(), customSizeScaler(6), 1e-9) << "6 above the first header";
        EXPECT_NEAR(layout.contentHeight - layout.rows.back().frame.bottom(), customSizeScaler(6), 1e-9);
        for (const SkeletonCard& row : layout.rows) {
            ASSERT_EQ(row.blocks.size(), 3u);
            const QRectF tail = row.blocks[2].rect;
            EXPECT_NEAR(tail.width(), customSizeScaler(invoice ? 22 : 88), 1e-9);
            EXPECT_NEAR(tail.height(), customSizeScaler(invoice ? 22 : 14), 1e-9);
            EXPECT_NEAR(tail.left() - row.blocks[1].rect.right(), customSizeScaler(invoice ? 6 : 8), 1e-9);
            EXPECT_NEAR(row.frame.right() - tail.right(), 1 + customSizeScaler(10), 1e-9);
        }
    }
}

class LoadingSkeletonView : public testsupport::ScreenTest {
protected:
    void TearDown() override
    {
        fw::setAnimationsEnabled(false);
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }
    // The colour at the middle of the first block of the first card.
    static QColor firstBlockMiddle(ShimmerCustomOrderWidget1* skeleton)
    {
        const QImage picture = skeleton->grab().toImage();
        const QPointF at = skeleton->cards(skeleton->width()).front().blocks.front().rect.center();
        return picture.pixelColor(at.toPoint());
    }
};

TEST_F(LoadingSkeletonView, SweepMovesWhileShownStopsWhenHiddenAndStandsStillWithAnimationsOff)
{
    fw::setAnimationsEnabled(true);
    ShimmerCustomOrderWidget1* skeleton = nullptr;
    QWidget* page = showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        skeleton = new ShimmerCustomOrderWidget1(Variant::customerOrdersDesktop, p);
        column->addWidget(skeleton);
        return p;
    });
    ASSERT_NE(page, nullptr);
    settle();
    EXPECT_TRUE(kitticker::running());
    EXPECT_EQ(kitticker::shownCount(), 1);
    const QImage first = skeleton->grab().toImage();
    settle(std::chrono::milliseconds(500));
    EXPECT_NE(skeleton->grab().toImage(), first) << "the band moved on";
    settle(std::chrono::milliseconds(1000)); // one whole sweep after the first picture
    EXPECT_EQ(skeleton->grab().toImage(), first) << "a sweep lasts 1.5 seconds";

    skeleton->hide();
    settle();
    EXPECT_EQ(kitticker::shownCount(), 0);
    EXPECT_FALSE(kitticker::running()) << "no timer while nothing shimmers";
    skeleton->show();
    settle();
    EXPECT_TRUE(kitticker::running());

    fw::setAnimationsEnabled(false);
    settle(std::chrono::milliseconds(100));
    EXPECT_FALSE(kitticker::running());
    const QImage still = skeleton->grab().toImage();
    settle(std::chrono::milliseconds(700));
    EXPECT_EQ(skeleton->grab().toImage(), still);
}

TEST_F(LoadingSkeletonView, ABuiltSkeletonTakesTheDarkColoursAfterASwitch)
{
    ShimmerCustomOrderWidget1* skeleton = nullptr;
    showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        skeleton = new ShimmerCustomOrderWidget1(Variant::heldOrdersMobile, p);
        column->addWidget(skeleton);
        return p;
    });
    settle();
    const QColor light = firstBlockMiddle(skeleton);
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    const QColor dark = firstBlockMiddle(skeleton);
    // Each lies between its mode's base and highlight.
    EXPECT_GE(light.lightness(), QColor(0xE5E7EB).lightness() - 2);
    EXPECT_LE(dark.lightness(), QColor(0x4B5563).lightness() + 2);
    EXPECT_GE(dark.lightness(), QColor(0x374151).lightness() - 2);
}

TEST_F(LoadingSkeletonView, CreditBookPanelDragsEvenWhenEveryRowFitsAndSpringsBack)
{
    ShimmerCreditBookRightPanelList* list = nullptr;
    showPage([&] {
        auto* p = new QWidget;
        auto* column = new QVBoxLayout(p);
        list = new ShimmerCreditBookRightPanelList(true, 8, p);
        list->setObjectName(QStringLiteral("creditBookSkeleton"));
        column->addWidget(list);
        return p;
    });
    settle();
    ASSERT_GT(list->height(), list->layout(list->width()).contentHeight) << "all rows fit";
    const QPoint start(list->width() / 2, 100);
    QTest::mousePress(list, Qt::LeftButton, {}, start);
    QTest::mouseMove(list, start + QPoint(0, 80));
    EXPECT_GT(list->offset(), 0) << "pulled down past the top";
    EXPECT_LT(list->offset(), 80) << "the edge gives way less than the pointer moved";
    QTest::mouseRelease(list, Qt::LeftButton, {}, start + QPoint(0, 80));
    EXPECT_EQ(list->offset(), 0);

    // In a short panel a drag scrolls through the rows, within their range.
    list->setFixedHeight(200);
    settle();
    const qreal lowest = 200 - list->layout(list->width()).contentHeight;
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(50, 150));
    QTest::mouseMove(list, QPoint(50, 100));
    EXPECT_DOUBLE_EQ(list->offset(), -50);
    QTest::mouseMove(list, QPoint(50, -2000));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(50, -2000));
    EXPECT_DOUBLE_EQ(list->offset(), lowest);
}

} // namespace

// The report body's skeleton: the cards a report will show (two to a row on the phone, each twice
// as wide as high; as many as fit on the desktop), the charts, the titles and the table, stacked
// without overlapping, every block inside its box and nothing wider than the space.

namespace {

TEST(ReportBodySkeleton, LaysOutTheReportsPartsForItsWidth)
{
    struct Case {
        int cards;
        bool phone;
        qreal width;
        int rowsOfCards;
        size_t charts;
        size_t titles;
    };
    const std::vector<Case> cases = {
        {6, true, 350, 3, 2, 3},
        {1, true, 350, 1, 2, 3},
        {6, false, 1100, 1, 1, 1}, // six fit one row at 1100
        {6, false, 400, 3, 1, 1},  // at 400 two to a row
        {2, false, 1100, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, phone " << c.phone << ", width " << c.width);
        ReportBodySkeleton skeleton(c.cards, c.phone);
        const ReportBodySkeleton::Layout layout = skeleton.layout(c.width);
        ASSERT_EQ(layout.cards.size(), size_t(c.cards));
        std::set<qreal> tops;
        for (const SkeletonCard& card : layout.cards) {
            tops.insert(card.frame.top());
            EXPECT_LE(card.frame.right(), c.width + 1e-6);
            if (c.phone) {
                EXPECT_NEAR(card.frame.width(), 2 * card.frame.height(), 1e-6);
            }
            for (const SkeletonBlock& block : card.blocks)
                EXPECT_TRUE(card.frame.contains(block.rect)) << "a card's block outside it";
        }
        EXPECT_EQ(int(tops.size()), c.rowsOfCards);
        EXPECT_EQ(layout.charts.size(), c.charts);
        EXPECT_EQ(layout.titles.size(), c.titles);
        // Everything stacks downwards: no box starts above the end of the one before it.
        std::vector<QRectF> boxes;
        boxes.push_back(layout.cards.empty() ? QRectF() : layout.cards.back().frame);
        for (const SkeletonCard& chart : layout.charts) {
            for (const SkeletonBlock& block : chart.blocks)
                EXPECT_TRUE(chart.frame.contains(block.rect)) << "a chart's block outside it";
            boxes.push_back(chart.frame);
        }
        boxes.push_back(layout.table.frame);
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_GE(boxes[i].top(), boxes[i - 1].bottom()) << "box " << i;
        // The header band and five rows of bars (two a row on the phone, three on the desktop).
        EXPECT_EQ(layout.table.blocks.size(), 1u + 5u * (c.phone ? 2u : 3u));
        for (const SkeletonBlock& block : layout.table.blocks)
            EXPECT_TRUE(layout.table.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(block.rect));
        EXPECT_GE(layout.height, layout.table.frame.bottom());
    }
}

} // namespace
