// Loading skeletons: the order cards, the credit-book panel and a report's body laid out as their screens draw
// them, the shared sweep (moving while shown, stopped while hidden, still with animations off),
// the theme followed live, and the credit-book panel's drag.
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/visuals/shimmer_canvas.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtGui/QPainterPath>
#include <QtGui/QPainter>
#include <QtGui/QImage>

#include <set>
#include <QtWidgets/QVBoxLayout>

namespace {

using Variant = ShimmerCustomOrderWidget1::Variant;

// Gives the area a card's blocks may use. The border's 1 is left unscaled while the padding goes
// through customSizeScaler, so at a scale of 1 a card 300 wide keeps 278 for its content. The
// tests below measure left and right alignment from this box, not from the frame.
QRectF skeletonTestContentBox(const SkeletonCard& card)
{
    // 1 of border and 10 (scaled) of padding inside the frame.
    const qreal inset = 1 + customSizeScaler(10);
    return card.frame.adjusted(inset, inset, -inset, -inset);
}

// Works on the geometry alone: cards(width) is asked for a layout directly, so no skeleton has to
// be shown. A narrow and a wide card are both tried, because blocks that fit at 900 may collide or
// spill over at 300.
TEST(LoadingSkeletonOrderCards, FifteenCardsTenApartWithEveryBlockInsideItsCard)
{
    for (const Variant variant : {Variant::heldOrdersMobile, Variant::customerOrdersMobile, Variant::workflowBoardMobile,
                                  Variant::refundOrders, Variant::customerOrdersDesktop, Variant::creditBookMobile,
                                  Variant::promoCodesMobile}) {
        for (const qreal width : {300.0, 900.0}) {
            SCOPED_TRACE(testing::Message() << "variant " << int(variant) << " width " << width);
            ShimmerCustomOrderWidget1 skeleton(variant);
            const std::vector<SkeletonCard> cards = skeleton.cards(width);
            ASSERT_EQ(cards.size(), size_t(ShimmerCustomOrderWidget1::kCardCount));
            // The first card keeps the same gap above it as the cards keep between them, so the
            // column starts at 10 scaled and not at 0.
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
                    // QRectF::contains compares exactly, and a block set flush with the content's
                    // edge may miss it by a rounding error, so the box is widened by a millionth
                    // on each side.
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

// Builds a new skeleton after each change of theme, so this pins the colours a fresh skeleton has;
// ABuiltSkeletonTakesTheDarkColoursAfterASwitch covers one already on screen.
TEST(LoadingSkeletonOrderCards, CardFrameShimmerAndBorderColourByVariantAndTheme)
{
    struct Row {
        Variant variant;
        bool wholeCard;
        // In unscaled units; it goes through customSizeScaler before it is compared.
        qreal radius;
        // Written as 0xRRGGBB without alpha, for the light and the dark theme.
        QRgb light, dark;
    };
    const Row rows[] = {
        {Variant::heldOrdersMobile, false, 12, 0xCBD5E1, 0x475569},
        {Variant::customerOrdersMobile, true, 12, 0xCBD5E1, 0x475569},
        {Variant::workflowBoardMobile, false, 10, 0xCBD5E1, 0x475569},
        {Variant::refundOrders, false, 10, 0xCBD5E1, 0x475569},
        {Variant::customerOrdersDesktop, false, 12, 0xD1D5DB, 0x4B5563},
        {Variant::creditBookMobile, false, 12, 0xCBD5E1, 0x475569},
        {Variant::promoCodesMobile, false, 12, 0xCBD5E1, 0x475569},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.variant));
        for (const bool dark : {false, true}) {
            ThemeState::instance().setMode(dark ? ThemeMode::Dark : ThemeMode::Light);
            AppColors::clear();
            ShimmerCustomOrderWidget1 skeleton(row.variant);
            EXPECT_EQ(skeleton.wholeCardShimmers(), row.wholeCard);
            // QColor::rgb() carries an alpha of 0xFF on top, so 0xFFCBD5E1 is masked down to
            // 0xCBD5E1 before it is compared with the table.
            EXPECT_EQ(skeleton.borderColor().rgb() & 0xFFFFFF, dark ? row.dark : row.light);
            EXPECT_NEAR(skeleton.cards(400).front().radius, customSizeScaler(row.radius), 1e-9);
        }
    }
    // The theme is shared by the whole process and this plain TEST has no fixture to restore it,
    // so light mode is put back by hand. The checks above are all EXPECTs, which do not leave the
    // test early, so a failed one still gets here.
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
}

// The credit book's phone cards: an icon square, the name and phone bars (150 and 120 wide) beside
// it and the label and amount bars (80 and 60 wide) at the card's end.
TEST(LoadingSkeletonCreditBook, PhoneCardsAreShapedLikeTheRows)
{
    ShimmerCustomOrderWidget1 skeleton(Variant::creditBookMobile);
    const SkeletonCard card = skeleton.cards(500).front();
    const QRectF content = skeletonTestContentBox(card);
    // Must stop the test on failure, as blocks 0 to 4 are read by index below. Their order is part
    // of what is checked: icon, name, phone, label, amount.
    ASSERT_EQ(card.blocks.size(), 5u);
    const QRectF icon = card.blocks[0].rect;
    EXPECT_NEAR(icon.width(), customSizeScaler(40), 1e-9);
    EXPECT_NEAR(icon.height(), customSizeScaler(40), 1e-9);
    EXPECT_NEAR(icon.left(), content.left(), 1e-9);
    const qreal widths[] = {150, 120, 80, 60};
    // Block 0 is the icon, so the bars start at block 1 and block i takes widths[i - 1]: block 3,
    // the label, is compared with 80.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(card.blocks[i].rect.width(), customSizeScaler(widths[i - 1]), 1e-9) << i;
    EXPECT_GT(card.blocks[1].rect.left(), icon.right());
    EXPECT_LT(card.blocks[2].rect.top() - card.blocks[1].rect.bottom(), customSizeScaler(8)) << "the phone under the name";
    EXPECT_NEAR(card.blocks[3].rect.right(), content.right(), 1e-9) << "the label at the end";
    EXPECT_NEAR(card.blocks[4].rect.right(), content.right(), 1e-9) << "the amount at the end";
}

// The promo cards on the phone: an icon square, the code and validity bars beside it, the
// discount bar at the card's end, and the status pill under them at the end.
TEST(LoadingSkeletonPromoCodes, PhoneCardsAreShapedLikeThePromoCards)
{
    ShimmerCustomOrderWidget1 skeleton(Variant::promoCodesMobile);
    // The right-hand blocks are measured from the content's end and the left-hand ones from its
    // start, so both a narrow and a wider card must keep the same arrangement.
    for (const qreal width : {300.0, 500.0}) {
        SCOPED_TRACE(width);
        const SkeletonCard card = skeleton.cards(width).front();
        const QRectF content = skeletonTestContentBox(card);
        ASSERT_EQ(card.blocks.size(), 5u);
        const QRectF icon = card.blocks[0].rect;
        const QRectF code = card.blocks[1].rect;
        const QRectF validity = card.blocks[2].rect;
        const QRectF discount = card.blocks[3].rect;
        const QRectF pill = card.blocks[4].rect;
        EXPECT_NEAR(icon.width(), customSizeScaler(40), 1e-9);
        EXPECT_NEAR(icon.left(), content.left(), 1e-9);
        EXPECT_GT(code.left(), icon.right());
        EXPECT_GT(validity.top(), code.bottom()) << "the validity under the code";
        EXPECT_NEAR(discount.right(), content.right(), 1e-9) << "the discount at the end";
        // The icon's middle line tells the two rows apart: the discount has to begin above it,
        // while the pill has to begin below the icon's bottom edge.
        EXPECT_LT(discount.top(), icon.center().y()) << "beside the code, not under it";
        EXPECT_NEAR(pill.right(), content.right(), 1e-9) << "the pill at the end";
        EXPECT_GT(pill.top(), icon.bottom()) << "the pill under the row";
        EXPECT_GT(pill.height(), discount.height());
    }
}

// Checks the vertical rhythm of the panel and the shape of each row's last block, which depends on
// the flag given to the constructor: a 22 by 22 square for an invoice, an 88 by 14 bar otherwise.
TEST(LoadingSkeletonCreditBook, EightRowsWithThreeGroupHeadersAndTheTailOfTheLayout)
{
    for (const bool invoice : {true, false}) {
        SCOPED_TRACE(invoice ? "invoice" : "received");
        ShimmerCreditBookRightPanelList list(invoice);
        const auto layout = list.layout(500);
        ASSERT_EQ(layout.rows.size(), 8u);
        ASSERT_EQ(layout.headers.size(), 3u);
        // The rows that open a group. With eight rows this makes groups of three, three and two,
        // and header h belongs above row headed[h].
        const size_t headed[] = {0, 3, 6};
        for (size_t h = 0; h < 3; ++h) {
            const SkeletonBlock& header = layout.headers[h];
            EXPECT_NEAR(header.rect.width(), customSizeScaler(64), 1e-9);
            EXPECT_NEAR(layout.rows[headed[h]].frame.top() - header.rect.bottom(), customSizeScaler(6), 1e-9)
                << "header " << h << " stands right above row " << headed[h];
        }
        EXPECT_NEAR(layout.headers.front().rect.top(), customSizeScaler(6), 1e-9) << "6 above the first header";
        // The content height includes the same 6 below the last row as stands above the first
        // header. The drag test takes its scrolling range from this height, so a change here moves
        // that range too.
        EXPECT_NEAR(layout.contentHeight - layout.rows.back().frame.bottom(), customSizeScaler(6), 1e-9);
        for (const SkeletonCard& row : layout.rows) {
            ASSERT_EQ(row.blocks.size(), 3u);
            const QRectF tail = row.blocks[2].rect;
            EXPECT_NEAR(tail.width(), customSizeScaler(invoice ? 22 : 88), 1e-9);
            EXPECT_NEAR(tail.height(), customSizeScaler(invoice ? 22 : 14), 1e-9);
            // Block 1 is the one just before the tail, and the gap between them changes with the
            // tail: 6 before the square, 8 before the bar.
            EXPECT_NEAR(tail.left() - row.blocks[1].rect.right(), customSizeScaler(invoice ? 6 : 8), 1e-9);
            // The tail ends at the card's padding, the same inset of 1 plus 10 scaled that
            // skeletonTestContentBox takes off.
            EXPECT_NEAR(row.frame.right() - tail.right(), 1 + customSizeScaler(10), 1e-9);
        }
    }
}

// Fixture for the tests that show a skeleton. Several of them turn animations on or switch to
// dark, and both settings outlive the test that made them.
class LoadingSkeletonView : public testsupport::ScreenTest {
protected:
    // GoogleTest runs this even when a test stopped at a failed ASSERT, so the next test still
    // starts in light mode with animations off.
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
        // The layout is asked for at the skeleton's present width so that the point falls on the
        // block as painted. Widget coordinates serve as pixel coordinates here, which holds for a
        // picture with a device pixel ratio of 1.
        const QPointF at = skeleton->cards(skeleton->width()).front().blocks.front().rect.center();
        return picture.pixelColor(at.toPoint());
    }
};

// The credit book's phone placeholder as it shows while a page loads, to look at.
TEST_F(LoadingSkeletonView, TheCreditBookPhoneCardsOnAPhonesWidth)
{
    // Filled in by the builder below while showPage runs it. The page owns the skeleton as its
    // parent, so this pointer is only for looking at it.
    ShimmerCustomOrderWidget1* skeleton = nullptr;
    showPage([&] {
        auto* p = new QWidget;
        p->setFixedWidth(390);
        auto* column = new QVBoxLayout(p);
        skeleton = new ShimmerCustomOrderWidget1(Variant::creditBookMobile, p);
        column->addWidget(skeleton);
        return p;
    });
    ASSERT_NE(skeleton, nullptr);
    settle();
    EXPECT_EQ(skeleton->height(), skeleton->sizeHint().height()) << "fifteen cards, the whole column";
    screenshot(QStringLiteral("credit_book_phone_skeleton"));
}

// Follows one skeleton through its states in order: shown, hidden, shown again, and shown with
// animations off. The ticker is checked beside the pictures, since a still picture alone would not
// tell whether a timer kept running.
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
    // A count of exactly one also shows that no skeleton from an earlier test is still registered.
    EXPECT_EQ(kitticker::shownCount(), 1);
    const QImage first = skeleton->grab().toImage();
    // A third of a sweep, so the band is well away from where the first picture had it.
    settle(std::chrono::milliseconds(500));
    EXPECT_NE(skeleton->grab().toImage(), first) << "the band moved on";
    settle(std::chrono::milliseconds(1000)); // one whole sweep after the first picture
    // 500 and 1000 milliseconds make 1500, one full period, so the phase is back where it began
    // and the two pictures must match pixel for pixel.
    EXPECT_EQ(skeleton->grab().toImage(), first) << "a sweep lasts 1.5 seconds";

    skeleton->hide();
    settle();
    EXPECT_EQ(kitticker::shownCount(), 0);
    EXPECT_FALSE(kitticker::running()) << "no timer while nothing shimmers";
    skeleton->show();
    settle();
    EXPECT_TRUE(kitticker::running());

    // Switched off while the skeleton is still shown, so the ticker has to stop because of the
    // setting and not because nothing is left to move.
    fw::setAnimationsEnabled(false);
    settle(std::chrono::milliseconds(100));
    EXPECT_FALSE(kitticker::running());
    const QImage still = skeleton->grab().toImage();
    // 700 milliseconds is a little under half a sweep and no multiple of 1500, so a band that
    // still moved could not be back in the same place.
    settle(std::chrono::milliseconds(700));
    EXPECT_EQ(skeleton->grab().toImage(), still);
}

// The same skeleton is sampled before and after the switch; it is neither rebuilt nor resized in
// between, so the new colours have to reach it while it stands.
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
    // Lightness is half the sum of the strongest and weakest channel: 0x4B5563 gives (75 + 99) / 2
    // = 87 and 0x374151 gives 68. The dark sample must lie from 66 to 89, far from the light one,
    // which is at least 230. The 2 either way allows for rounding in the gradient.
    EXPECT_LE(dark.lightness(), QColor(0x4B5563).lightness() + 2);
    EXPECT_GE(dark.lightness(), QColor(0x374151).lightness() - 2);
}

// Covers both kinds of drag on one list: first pulled past its edge with nothing to scroll, then
// scrolled in a panel too short for its rows. The second half relies on the first leaving the
// offset at 0.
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
    // Without spare height the drag below could be ordinary scrolling, and would prove nothing
    // about a list whose rows all fit.
    ASSERT_GT(list->height(), list->layout(list->width()).contentHeight) << "all rows fit";
    const QPoint start(list->width() / 2, 100);
    QTest::mousePress(list, Qt::LeftButton, {}, start);
    QTest::mouseMove(list, start + QPoint(0, 80));
    EXPECT_GT(list->offset(), 0) << "pulled down past the top";
    EXPECT_LT(list->offset(), 80) << "the edge gives way less than the pointer moved";
    QTest::mouseRelease(list, Qt::LeftButton, {}, start + QPoint(0, 80));
    // Read straight after the release with no settle() between, so the offset has to be back at
    // once.
    EXPECT_EQ(list->offset(), 0);

    // In a short panel a drag scrolls through the rows, within their range.
    list->setFixedHeight(200);
    settle();
    // The offset at which the last row's end meets the panel's bottom. It is negative: content 500
    // high in a panel of 200 would give -300.
    const qreal lowest = 200 - list->layout(list->width()).contentHeight;
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(50, 150));
    QTest::mouseMove(list, QPoint(50, 100));
    // Within the range the list follows the pointer one to one: from 150 to 100 is -50. That needs
    // content at least 250 high.
    EXPECT_DOUBLE_EQ(list->offset(), -50);
    QTest::mouseMove(list, QPoint(50, -2000));
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(50, -2000));
    // The pointer went 2150 up from where it was pressed, far beyond the rows, yet the list comes
    // to rest at its lowest offset. It is read after the release because a drag may pull past an
    // edge while it lasts.
    EXPECT_DOUBLE_EQ(list->offset(), lowest);
}

} // namespace

// The report body's skeleton: the cards a report will show (two to a row on the phone, each twice
// as wide as high; on the desktop one per 180, two to four, each 2.2 times as wide), the charts,
// the titles and the table, stacked without overlapping, every block inside its box and nothing
// wider than the space.

namespace {

// Each case gives a number of cards and a width and states how many rows, charts and titles must
// come out. The layout is computed without showing the skeleton.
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
    // On the desktop the columns come from the width over 180, held between two and four: 1100
    // would allow six and is cut to four, so six cards take two rows; 400 allows two, so they take
    // three; 340 allows one and is raised to two.
    const std::vector<Case> cases = {
        {6, true, 350, 3, 2, 3},
        {1, true, 350, 1, 2, 3},
        {6, false, 1100, 2, 1, 1}, // four at most to a row, however wide
        {6, false, 400, 3, 1, 1},  // at 400 two to a row
        {2, false, 1100, 1, 1, 1},
        {2, false, 340, 1, 1, 1}, // narrower than two columns of 180: still two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cards << " cards, phone " << c.phone << ", width " << c.width);
        ReportBodySkeleton skeleton(c.cards, c.phone);
        const ReportBodySkeleton::Layout layout = skeleton.layout(c.width);
        ASSERT_EQ(layout.cards.size(), size_t(c.cards));
        // Cards in one row share their top, so the number of different tops is the number of rows.
        // The set compares exactly, so the layout must give a row's cards the very same value, not
        // one that is merely close.
        std::set<qreal> tops;
        for (const SkeletonCard& card : layout.cards) {
            tops.insert(card.frame.top());
            EXPECT_LE(card.frame.right(), c.width + 1e-6);
            EXPECT_NEAR(card.frame.width(), (c.phone ? 2 : 2.2) * card.frame.height(), 1e-6);
            for (const SkeletonBlock& block : card.blocks)
                EXPECT_TRUE(card.frame.contains(block.rect)) << "a card's block outside it";
        }
        EXPECT_EQ(int(tops.size()), c.rowsOfCards);
        EXPECT_EQ(layout.charts.size(), c.charts);
        EXPECT_EQ(layout.titles.size(), c.titles);
        // Everything stacks downwards: no box starts above the end of the one before it.
        std::vector<QRectF> boxes;
        // The last card is in the lowest row, so its frame alone stands for all the cards. With no
        // cards an empty box at the origin would take its place, with its bottom at 0.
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


// ---- the canvas every painted skeleton stands on, and the paint helpers they share: a skeleton
// is repainted by the kit ticker and on a theme switch, paints antialiased at the sweep's phase
// with the dirty part it is handed, and keeps its least height in step with its width when it
// asks to; a frame lies inside its box, is filled or left clear, and a card's blocks shimmer on
// top.

// A skeleton that records what its paints were handed; with `tall`, its least height is twice
// its width.
class RecordingCanvas : public ShimmerCanvas {
public:
    // The name handed to the base class becomes the widget's object name, which the first canvas
    // test checks.
    explicit RecordingCanvas(bool tall, QWidget* parent = nullptr)
        : ShimmerCanvas(QStringLiteral("recordingCanvas"), parent),
          m_tall(tall)
    {
    }

    // Counts from construction on and is never reset, so a test notes the value first and looks
    // for a rise.
    int paints = 0;
    // Stays at -1 until the first paint.
    double lastPhase = -1;
    QRectF lastDirty;
    bool antialiased = false;

protected:
    void paintSkeleton(QPainter& painter, double phase, const QRectF& dirty) override
    {
        ++paints;
        lastPhase = phase;
        lastDirty = dirty;
        // Read from the painter as it was handed over, before anything is drawn, so it shows what
        // the base class set up.
        antialiased = painter.testRenderHint(QPainter::Antialiasing);
        // Covers the whole widget with square corners, so a pixel sampled near the corner is a
        // shimmer colour and not the page behind.
        shimmer::block(painter, QRectF(rect()), 0, phase);
    }
    // When not tall this defers to the base class, so the same canvas can also show what a
    // skeleton gets that asks for no height of its own.
    int leastHeightAt(int width) const override { return m_tall ? 2 * width : ShimmerCanvas::leastHeightAt(width); }

private:
    bool m_tall;
};

// Shows a recording canvas, at least 40 high, on a page of its own.
RecordingCanvas* showRecordingCanvas(testsupport::ScreenFixture& screen, bool tall)
{
    RecordingCanvas* canvas = nullptr;
    screen.showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        canvas = new RecordingCanvas(tall, page);
        // A minimum set from outside. LeastHeightFollowsTheWidthOnlyWhenTheSkeletonAsks expects it
        // to survive a resize when tall is false and to be replaced when it is true.
        canvas->setMinimumHeight(40);
        column->addWidget(canvas);
        // Takes up the page's spare height, so the layout does not have to stretch the canvas.
        column->addStretch();
        return page;
    });
    screen.settle();
    return canvas;
}

TEST_F(LoadingSkeletonView, PaintsAntialiasedAtTheStillPhaseAndAgainOnAThemeSwitch)
{
    RecordingCanvas* canvas = showRecordingCanvas(*this, false);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->objectName(), QStringLiteral("recordingCanvas"));
    ASSERT_GT(canvas->paints, 0);
    EXPECT_TRUE(canvas->antialiased);
    EXPECT_DOUBLE_EQ(canvas->lastPhase, shimmer::kStillPhase) << "animations are off in tests";

    // repaint() paints at once, unlike update(), so the dirty rectangle can be read on the next
    // line without settling.
    canvas->repaint(QRect(0, 0, 10, 10));
    EXPECT_EQ(canvas->lastDirty, QRectF(0, 0, 10, 10));

    const QColor light = canvas->grab().toImage().pixelColor(5, 5);
    // Taken after the grab, because grab() paints too and would otherwise be counted as the
    // repaint the switch has to cause.
    const int before = canvas->paints;
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    EXPECT_GT(canvas->paints, before) << "a theme switch repaints without a resize or a tick";
    // This grab paints afresh and so proves only that the dark colours are used; that the switch
    // itself caused a repaint is shown by the count above.
    EXPECT_LT(canvas->grab().toImage().pixelColor(5, 5).lightness(), light.lightness());
}

// Checks that a canvas subclass gets its ticking from the base class: nothing in RecordingCanvas
// starts or stops the ticker.
TEST_F(LoadingSkeletonView, MovesWithTheKitTickerWhileShown)
{
    fw::setAnimationsEnabled(true);
    RecordingCanvas* canvas = showRecordingCanvas(*this, false);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(kitticker::shownCount(), 1);
    EXPECT_TRUE(kitticker::running());
    const int before = canvas->paints;
    const double phase = canvas->lastPhase;
    // A fifth of the 1.5 second sweep, too short for the phase to come round to the same value.
    settle(std::chrono::milliseconds(300));
    EXPECT_GT(canvas->paints, before);
    EXPECT_NE(canvas->lastPhase, phase);
    canvas->hide();
    settle();
    EXPECT_EQ(kitticker::shownCount(), 0);
}

TEST_F(LoadingSkeletonView, LeastHeightFollowsTheWidthOnlyWhenTheSkeletonAsks)
{
    for (const bool tall : {true, false}) {
        SCOPED_TRACE(tall ? "height follows width" : "height as set");
        RecordingCanvas* canvas = showRecordingCanvas(*this, tall);
        ASSERT_NE(canvas, nullptr);
        for (const int width : {120, 300}) {
            // The minimum is read straight after the resize, so it has to be brought up to date by
            // the resize itself: 120 wide gives 240 and 300 gives 600 when tall, while the other
            // canvas keeps its 40.
            canvas->resize(width, 50);
            EXPECT_EQ(canvas->minimumHeight(), tall ? 2 * width : 40);
        }
    }
}

// A small opaque white sheet to paint on. A new QImage holds undefined pixels, so it is filled
// first; white then marks every place the helpers left untouched.
QImage canvasImage()
{
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// The box spans 10 to 90 across and 10 to 50 down. A pen centred on the box's edge would put half
// its width outside, and the pixels sampled around the edge tell that apart from a line kept
// within.
TEST(ShimmerPaintHelpers, AFrameLiesInsideItsBoxFilledOrClear)
{
    const QColor line(0, 0, 255);
    const QColor fill(255, 0, 0);
    const QRectF box(10, 10, 80, 40);
    struct Case {
        QColor fill;
        QColor middle;
    };
    // The clear case expects white in the middle because the sheet shows through, while the line
    // must come out the same as in the filled case.
    for (const Case& c : {Case{fill, fill}, Case{QColor(Qt::transparent), QColor(Qt::white)}}) {
        QImage image = canvasImage();
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before the pixels are read.
            QPainter painter(&image);
            shimmer::frame(painter, box, 0, c.fill, line, 4);
        }
        EXPECT_EQ(image.pixelColor(50, 30), c.middle);
        EXPECT_EQ(image.pixelColor(11, 30), line) << "the line's 4 pixels lie within the box";
        // The line covers columns 10 to 13, so 13 is its last pixel and 9 the first one outside.
        // At the bottom, row 49 is still line and row 50 is already clear.
        EXPECT_EQ(image.pixelColor(13, 30), line);
        EXPECT_EQ(image.pixelColor(9, 30), QColor(Qt::white)) << "nothing outside the box";
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(50, 49), line);
    }
}

TEST(ShimmerPaintHelpers, ACardDrawsItsFrameThenItsShimmeringBlocks)
{
    // The frame fills the whole sheet. The blocks run from 20 to 50 and from 60 to 80 across,
    // leaving a gap of 10 whose middle, at 55, must show the card's fill.
    SkeletonCard card{QRectF(0, 0, 100, 60), 0, {{QRectF(20, 20, 30, 10), 0}, {QRectF(60, 20, 20, 10), 0}}};
    QImage image = canvasImage();
    {
        QPainter painter(&image);
        shimmer::framedCard(painter, card, QColor(255, 0, 0), QColor(0, 0, 255), 2, shimmer::kStillPhase);
    }
    const shimmer::Colors colours = shimmer::colors();
    for (const SkeletonBlock& block : card.blocks) {
        const QColor middle = image.pixelColor(block.rect.center().toPoint());
        // Within the sweep's colours, never the card's fill.
        EXPECT_GE(middle.lightness(), std::min(colours.base.lightness(), colours.highlight.lightness()) - 1);
        EXPECT_LE(middle.lightness(), std::max(colours.base.lightness(), colours.highlight.lightness()) + 1);
        EXPECT_NE(middle, QColor(255, 0, 0));
    }
    EXPECT_EQ(image.pixelColor(55, 25), QColor(255, 0, 0)) << "between the blocks the card's fill";
    // The card starts at the sheet's very edge, so column 0 belongs to the left border, which is 2
    // wide.
    EXPECT_EQ(image.pixelColor(0, 30), QColor(0, 0, 255));
}

TEST(ShimmerPaintHelpers, RoundedPathKeepsItsBoxAndCutsItsCorners)
{
    const QRectF box(5, 5, 40, 20);
    const QPainterPath round = shimmer::rounded(box, 8);
    EXPECT_EQ(round.boundingRect(), box);
    // The corner's arc has its centre at (13, 13). This point lies 7.5 from it each way, about
    // 10.6 in all and so beyond the radius of 8; with a radius of 0 the same point is inside.
    EXPECT_FALSE(round.contains(QPointF(5.5, 5.5)));
    EXPECT_TRUE(round.contains(box.center()));
    EXPECT_TRUE(shimmer::rounded(box, 0).contains(QPointF(5.5, 5.5)));
}

} // namespace
