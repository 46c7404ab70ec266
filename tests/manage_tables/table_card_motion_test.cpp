// How a table card moves and what it casts: its shadows at rest, lifted and chosen; its rise
// under the pointer, stepped on the virtual clock and eased out, turning back from where it
// stands; the buttons rising with it. And the till picker's placeholder card: its sections cut
// from the card's height, the footer never below nothing, and how many cards a row holds.
#include "app/custom_widgets/floor/restaurant_table_card_shimmer.h"
#include "app/custom_widgets/floor/table_card.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace table_card_motion_test {

// Checks a table card's look and motion through the numbers it yields rather than through pixels.
// The shadow and placeholder cases call free or static functions with table rows of input and
// compare the result. The motion cases put a real card on a page, send it enter and leave events
// directly, and move the fixture's virtual clock by hand, so a lift read at a given moment is
// exact. They depend on the animation switch, which the fixture turns on before a test and off
// after it.
TEST(TableCardShadows, RestLiftedChosenAndInactive)
{
    const QColor glow = QColor(255, 87, 34, 46);
    const struct {
        const char* name;
        bool inactive, selected;
        qreal lift;
        // The colour is left default here, since only blur, offset and spread are compared from
        // it; alphas runs parallel, one entry per shadow.
        std::vector<kit::TableCardShadow> expected; // colours' alpha compared apart
        std::vector<qreal> alphas;
    } rows[] = {
        {"at rest", false, false, 0, {{{}, 10, 4, 0}}, {0.05}},
        {"lifted", false, false, 1, {{{}, 18, 8, 0}}, {0.10}},
        {"half-way", false, false, 0.5, {{{}, 14, 6, 0}}, {0.075}},
        {"past the top is lifted", false, false, 1.5, {{{}, 18, 8, 0}}, {0.10}},
        {"chosen adds the glow", false, true, 0, {{{}, 10, 4, 0}, {glow, 14, 0, 1}}, {0.05, glow.alphaF()}},
        {"inactive casts none", true, false, 1, {}, {}},
        {"inactive and chosen casts none", true, true, 0, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<kit::TableCardShadow> got = kit::tableCardShadows(row.inactive, row.selected, row.lift, glow);
        // Must stop the test on a mismatch: the loop below indexes expected and alphas by the
        // position in got.
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].blur, row.expected[i].blur);
            EXPECT_DOUBLE_EQ(got[i].offsetY, row.expected[i].offsetY);
            EXPECT_DOUBLE_EQ(got[i].spread, row.expected[i].spread);
            // The tolerance admits an alpha rounded to steps of 1/255 (0.05 becomes 13/255, about
            // 0.051) yet still tells 0.05 from 0.075.
            EXPECT_NEAR(got[i].color.alphaF(), row.alphas[i], 0.005);
        }
        // The inactive and chosen row is selected but has no shadows, so the emptiness test keeps
        // got[1] within bounds.
        if (!got.empty() && row.selected) {
            EXPECT_EQ(got[1].color.rgb(), glow.rgb());
        }
    }
}

class TableCardLift : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::setAnimationsEnabled(true);
        kit::TableCardFace face;
        // The key ends the object name of the QR button, which the rise test looks up as
        // tableCardQr_t1.
        face.key = QStringLiteral("t1");
        face.name = QStringLiteral("T1");
        face.statusCode = QStringLiteral("AVAILABLE");
        face.showQr = true;
        face.onQr = [] {};
        m_active = face;
        m_inactive = face;
        m_inactive.key = QStringLiteral("t2");
        m_inactive.inactive = true;
        m_inactive.showQr = false;
    }
    // Runs even when an ASSERT has ended the test early, so the switch does not stay on for later
    // tests.
    void TearDown() override { fw::setAnimationsEnabled(false); }
    kit::TableCard* show(const kit::TableCardFace& face)
    {
        auto* card = new kit::TableCard(face);
        showPage([card] { return card; });
        // At least 260 wide; the height stays that of the size hint, because expandedTo takes the
        // larger value per dimension.
        card->resize(card->sizeHint().expandedTo(QSize(260, 0)));
        settle();
        // Showing the window may have put the pointer over the card: it starts at rest.
        leave(card);
        // A full duration lets any fall begun by the leave run out, so callers start from a lift
        // of 0.
        clock().advance(kit::TableCard::kLiftDuration);
        // Applies a pending layout now, so that child positions read by the caller are the resting
        // ones.
        card->layout()->activate();
        return card;
    }
    static void enter(QWidget* w)
    {
        // sendEvent delivers before it returns, so the event can live on the stack and the lift
        // can be read straight after.
        QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    kit::TableCardFace m_active, m_inactive;
};

TEST_F(TableCardLift, TheCardRisesEasingOutAndSettlesBackFromWhereItStands)
{
    kit::TableCard* card = show(m_active);
    QWidget* qr = card->findChild<QWidget*>(QStringLiteral("tableCardQr_t1"));
    ASSERT_NE(qr, nullptr);
    const int restingTop = qr->y();
    EXPECT_EQ(card->lift(), 0);

    enter(card);
    EXPECT_EQ(card->lift(), 0) << "the rise starts from rest";
    clock().advance(fw::Millis(110));
    // Ease-out cubic gives 1 - (1 - 0.5)^3 = 0.875 at half time.
    EXPECT_DOUBLE_EQ(card->lift(), 0.875) << "half the time, seven eighths of the way: ease-out cubic";
    clock().advance(fw::Millis(110));
    EXPECT_DOUBLE_EQ(card->lift(), 1);
    clock().advance(fw::Millis(500));
    EXPECT_DOUBLE_EQ(card->lift(), 1) << "and it stays up";
    card->layout()->activate();
    // Widget positions are whole pixels, so the scaled lift height is rounded before it is
    // compared.
    EXPECT_EQ(qr->y(), restingTop - int(std::lround(customSizeScaler(kit::TableCard::kLiftHeight))))
        << "the buttons rise with the card";

    // Leaving half-way down and coming back turns from where the card stands.
    leave(card);
    clock().advance(fw::Millis(110));
    const qreal halfDown = card->lift();
    // The fall uses the same curve from 1 towards 0: 1 - 0.875 = 0.125.
    EXPECT_DOUBLE_EQ(halfDown, 0.125);
    enter(card);
    EXPECT_DOUBLE_EQ(card->lift(), halfDown) << "no jump when it turns";
    clock().advance(kit::TableCard::kLiftDuration);
    EXPECT_DOUBLE_EQ(card->lift(), 1);
    leave(card);
    clock().advance(kit::TableCard::kLiftDuration);
    EXPECT_DOUBLE_EQ(card->lift(), 0);
    card->layout()->activate();
    EXPECT_EQ(qr->y(), restingTop);
}

TEST_F(TableCardLift, AnInactiveCardNeverRisesAndWithAnimationsOffALiftIsAtOnce)
{
    kit::TableCard* inactive = show(m_inactive);
    enter(inactive);
    clock().advance(kit::TableCard::kLiftDuration);
    EXPECT_EQ(inactive->lift(), 0);

    // Switched off before the second card is shown; no clock step follows its enter or leave, so
    // only an immediate change can pass.
    fw::setAnimationsEnabled(false);
    kit::TableCard* card = show(m_active);
    enter(card);
    EXPECT_EQ(card->lift(), 1);
    leave(card);
    EXPECT_EQ(card->lift(), 0);
}

TEST(TablePickerPlaceholder, SectionsAreCutFromTheCardHeightAndTheFooterNeverGoesBelowNothing)
{
    const qreal total = customSizeScaler(149) - 2;
    const struct {
        const char* name;
        TableCardShimmerLayout layout;
        TableCardShimmerSectionHeights expected;
    } rows[] = {
        {"picker",
         TableCardShimmerLayout::pickerLayout(),
         {3 * total / 149, 66 * total / 149, 44 * total / 149, total - (3 + 66 + 44) * total / 149}},
        {"no footer", {149, 3, 66, 44, 0, 14}, {3 * total / 149, 66 * total / 149, 44 * total / 149, 0}},
        {"sections past the card", {149, 3, 100, 100, 36, 14}, {3 * total / 149, 100 * total / 149, 100 * total / 149, 0}},
        {"sized by its content", TableCardShimmerLayout::manageWebLayout(), {0, 0, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TableCardShimmerSectionHeights got = tableCardShimmerSectionHeights(row.layout);
        EXPECT_DOUBLE_EQ(got.accentStrip, row.expected.accentStrip);
        EXPECT_DOUBLE_EQ(got.header, row.expected.header);
        EXPECT_DOUBLE_EQ(got.stats, row.expected.stats);
        // Compared loosely because the remainder may be reached by a different order of
        // floating-point steps.
        EXPECT_NEAR(got.footer, row.expected.footer, 1e-9);
        EXPECT_GE(got.footer, 0);
    }
    // The picker's own footer is its share of the card: 36 of 149.
    EXPECT_NEAR(tableCardShimmerSectionHeights(TableCardShimmerLayout::pickerLayout()).footer, 36 * total / 149, 1e-9);

    // The placeholders wrap where the picker's cards do: as many of at least 82, 10 apart, as fit.
    for (const auto& [width, columns] :
         std::vector<std::pair<qreal, int>>{{50, 1}, {173, 1}, {174, 2}, {265, 2}, {266, 3}, {357, 3}, {358, 4}, {740, 4}}) {
        // The count follows floor((width + 10) / 92), kept between 1 and 4: 173 gives 183 / 92,
        // still 1, and 174 gives exactly 2. At 50 the quotient is 0 but one card remains, and at
        // 740 eight would fit but four is the limit.
        EXPECT_EQ(tablePickerShimmerColumns(width), columns) << width;
    }
}

TEST(TablePickerPlaceholder, TheFullScreenPickerWaitsWithSixFullWidthBarsWhateverItsWidth)
{
    // Bars of 64 (design size, scaled for the build) with 10 under each, as wide as the picker.
    for (const qreal width : {320.0, 1280.0}) {
        const std::vector<QRectF> bars = ShimmerTablePickerRows::rows(width);
        ASSERT_EQ(bars.size(), 6u) << width;
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].height(), customSizeScaler(64), 1e-9) << i;
            EXPECT_EQ(bars[i].left(), 0);
            EXPECT_EQ(bars[i].width(), width);
            // The first bar has none above it to measure a gap from.
            if (i > 0) {
                EXPECT_NEAR(bars[i].top() - bars[i - 1].bottom(), customSizeScaler(10), 1e-9) << i;
            }
        }
    }
}

} // namespace table_card_motion_test
