// The reservation screens' loading skeletons: as many booking cards as each layout shows, every
// block inside its own card and clear of the others, the cards in a column without overlap, and
// the detail's parts in the order of the cards they stand for.
#include "app/custom_widgets/layout/square_grid.h"
#include "app/custom_widgets/visuals/reservation_skeletons.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QImage>
#include <QtGui/QRegion>

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectAColumnOfCards(const std::vector<ReservationSkeletonCard>& cards, qreal width)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "card " << i);
        const ReservationSkeletonCard& card = cards[i];
        EXPECT_DOUBLE_EQ(card.frame.width(), width);
        if (i > 0) {
            EXPECT_GT(card.frame.top(), cards[i - 1].frame.bottom()) << "cards overlap or touch";
        }
        ASSERT_FALSE(card.blocks.empty());
        const QRectF inside = card.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        for (size_t a = 0; a < card.blocks.size(); ++a) {
            const QRectF r = card.blocks[a].rect;
            EXPECT_GT(r.width(), 0) << "block " << a;
            EXPECT_TRUE(inside.contains(r)) << "block " << a << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                            << r.height() << " leaves its card";
            for (size_t b = a + 1; b < card.blocks.size(); ++b) {
                EXPECT_FALSE(r.intersects(card.blocks[b].rect)) << "blocks " << a << " and " << b << " overlap";
            }
        }
        for (const QLineF& rule : card.rules) {
            EXPECT_TRUE(inside.contains(rule.p1()) && inside.contains(rule.p2()));
        }
    }
}

TEST(ReservationSkeletons, APhoneListShowsEightBookingCardsAndTheBoardFifteen)
{
    struct Row {
        bool desktop;
        size_t cards;
    };
    for (const Row row : {Row{false, 8}, Row{true, 15}})
        for (const qreal width : {300.0, 900.0}) {
            SCOPED_TRACE(testing::Message() << (row.desktop ? "board" : "phone") << " at " << width);
            ShimmerReservationCards skeleton(row.desktop);
            const auto cards = skeleton.cards(width);
            ASSERT_EQ(cards.size(), row.cards);
            expectAColumnOfCards(cards, width);
            // A divider under the guests and one over the buttons; the two buttons sit last, side by side.
            EXPECT_EQ(cards.front().rules.size(), 2u);
            const auto& blocks = cards.front().blocks;
            const QRectF reject = blocks[blocks.size() - 1].rect, accept = blocks[blocks.size() - 2].rect;
            EXPECT_DOUBLE_EQ(reject.top(), accept.top());
            EXPECT_GT(reject.top(), cards.front().rules.back().y1());
            EXPECT_GE(skeleton.sizeHint().height(), int(skeleton.cards(skeleton.sizeHint().width()).back().frame.bottom()));
        }
}

// The list's cards cast a soft shadow: it darkens the gap under a card a few pixels past the
// card's own edge, fading the farther it reaches, and never paints as far as the next card.
TEST(ReservationSkeletons, AListCardsShadowSoftensIntoTheGapUnderIt)
{
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "board" : "phone");
        ShimmerReservationCards skeleton(desktop);
        skeleton.resize(300, skeleton.sizeHint().height());
        QImage shot(skeleton.size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        skeleton.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto cards = skeleton.cards(300);
        const int x = 150;
        const int bottom = int(std::ceil(cards[0].frame.bottom()));
        const auto darkness = [&](int y) { return 255 - qGray(shot.pixel(x, y)); };
        // 3 past the card, beyond the 2 the shadow is set lower: only a blur reaches there.
        EXPECT_GT(darkness(bottom + 3), 0);
        EXPECT_GE(darkness(bottom + 2), darkness(bottom + 4)) << "the shadow fades outwards";
        EXPECT_LT(darkness(bottom + 2), 20) << "a soft shadow, not a line";
    }
}

TEST(ReservationSkeletons, TheDetailStandsForItsSevenCardsInOrderTheTitleWithoutAFrame)
{
    for (const bool desktop : {false, true})
        for (const qreal width : {320.0, 800.0}) {
            SCOPED_TRACE(testing::Message() << (desktop ? "desktop" : "phone") << " at " << width);
            ShimmerReservationDetail skeleton(desktop);
            const auto cards = skeleton.cards(width);
            ASSERT_EQ(cards.size(), size_t(ShimmerReservationDetail::kParts));
            expectAColumnOfCards(cards, width);
            for (size_t i = 0; i < cards.size(); ++i) {
                EXPECT_EQ(cards[i].framed, i != 1) << "only the section title has no frame, part " << i;
                EXPECT_EQ(cards[i].filled, desktop && i != 1) << "part " << i;
                // The desktop's header card takes the subtle fill; every other card the card surface.
                EXPECT_EQ(cards[i].subtleFill, desktop && i == 0) << "part " << i;
            }
            EXPECT_NEAR(cards[1].frame.top() - cards[0].frame.bottom(), customSizeScaler(14), 1e-6);
            // The price card ends with its total under a rule on the phone; the desktop's has one bar.
            EXPECT_EQ(cards[5].rules.size(), desktop ? 0u : 1u);
            EXPECT_EQ(cards[5].blocks.size(), desktop ? 2u : 8u);
        }
}

// The customer's own bookings load under 15 cards of a booking's outline: the picture's 88 square
// at the left, with the name, chip, business, date, time and guests beside it.
TEST(ReservationSkeletons, TheCustomersBookingsLoadUnderFifteenCardsWithThePicturesSquare)
{
    for (const qreal width : {320.0, 900.0}) {
        SCOPED_TRACE(testing::Message() << "at " << width);
        ShimmerBookingCards skeleton;
        const auto cards = skeleton.cards(width);
        ASSERT_EQ(cards.size(), size_t(ShimmerBookingCards::kCards));
        EXPECT_EQ(cards.size(), 15u);
        expectAColumnOfCards(cards, width);
        const auto& blocks = cards.front().blocks;
        ASSERT_EQ(blocks.size(), 7u) << "picture, name, chip, business, date, time and guests";
        const QRectF picture = blocks.front().rect;
        EXPECT_NEAR(picture.width(), customSizeScaler(88), 1e-6);
        EXPECT_NEAR(picture.height(), customSizeScaler(88), 1e-6);
        for (size_t i = 1; i < blocks.size(); ++i) {
            EXPECT_GT(blocks[i].rect.left(), picture.right()) << "block " << i << " stands beside the picture";
        }
        EXPECT_GE(skeleton.sizeHint().height(), int(skeleton.cards(skeleton.sizeHint().width()).back().frame.bottom()));
    }
}

// The reservable products load under 6 cards on a phone and 15 square cells on the desktop,
// laid out as the products' own grid lays out its cards at that width.
TEST(ReservationSkeletons, TheReservableProductsLoadUnderSixCardsOrFifteenSquareCells)
{
    for (const qreal width : {360.0, 900.0}) {
        SCOPED_TRACE(testing::Message() << "phone at " << width);
        ShimmerReservableProducts phone(false);
        const auto cards = phone.cards(width);
        ASSERT_EQ(cards.size(), 6u);
        expectAColumnOfCards(cards, width);
    }
    for (const qreal width : {280.0, 350.0, 500.0, 900.0}) {
        SCOPED_TRACE(testing::Message() << "desktop at " << width);
        ShimmerReservableProducts desktop(true);
        const auto cards = desktop.cards(width);
        ASSERT_EQ(cards.size(), 15u);
        const int columns = kit::SquareGrid::columnsFor(int(width));
        for (size_t i = 0; i < cards.size(); ++i) {
            const QRectF frame = cards[i].frame;
            EXPECT_NEAR(frame.width(), frame.height(), 1e-6) << "cell " << i;
            EXPECT_LE(frame.right(), width + 1e-6) << "cell " << i;
            for (const SkeletonBlock& b : cards[i].blocks) {
                EXPECT_TRUE(frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(b.rect)) << "a block leaves cell " << i;
            }
            if (i % size_t(columns) != 0) {
                EXPECT_DOUBLE_EQ(frame.top(), cards[i - 1].frame.top()) << "cell " << i << " stands beside the one before";
                EXPECT_GT(frame.left(), cards[i - 1].frame.right());
            }
        }
        EXPECT_GE(desktop.heightForWidth(int(width)), int(cards.back().frame.bottom()));
    }
}

} // namespace
