// The kit's segment chips, section cards and the switch row with its switch at the end: a chosen
// chip eases into its look over 180 ms and only its owner chooses it; a section card leaves room
// for its faint shadow and draws it there; a switch put at the end of its row, drawn small, comes
// after the row's text.
#include "app/custom_widgets/cards/section_card.h"
#include "app/custom_widgets/controls/segment_chip.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtGui/QImage>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace segment_chip_and_section_card_test {

class KitSegments : public testsupport::ScreenTest {
protected:
    // Animation is a process-wide switch; turning it off in the destructor also covers a test that
    // a failed ASSERT ends early, so the next test starts still.
    ~KitSegments() override { fw::setAnimationsEnabled(false); }
};

// Starts from chips at rest, proves a press alone changes nothing, then plays the owner's part by
// calling setChosen and samples both chips part of the way and at the end.
TEST_F(KitSegments, AChosenChipEasesIntoItsLookAndAPressDoesNotChooseIt)
{
    SegmentChip* single = nullptr;
    SegmentChip* several = nullptr;
    int pressed = 0;
    showPage([&] {
        auto* page = new QWidget;
        auto* row = new QHBoxLayout(page);
        single = new SegmentChip(QStringLiteral("Single"), QStringLiteral("chipSingle"));
        several = new SegmentChip(QStringLiteral("Multi"), QStringLiteral("chipMulti"));
        // The handler only counts. It leaves setChosen alone, so a chip found chosen after the
        // press could only have chosen itself.
        QObject::connect(several, &QPushButton::clicked, page, [&pressed] { ++pressed; });
        row->addWidget(single, 1);
        row->addWidget(several, 1);
        // The false asks for no easing: the chip must stand at 1 from the start.
        single->setChosen(true, false);
        return page;
    });
    settle();
    EXPECT_DOUBLE_EQ(single->chosenness(), 1) << "shown as it stands";
    click(QStringLiteral("chipMulti"));
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(several->isChosen()) << "the owner chooses";

    fw::setAnimationsEnabled(true);
    several->setChosen(true);
    single->setChosen(false);
    // 80 of the 180 ms is about 0.44 of the way in time. The bounds of 0.3 and 0.7 are loose, so
    // they hold for an eased curve without fixing its exact shape.
    settle(std::chrono::milliseconds(80));
    const qreal rising = several->chosenness();
    EXPECT_GT(rising, 0.3) << "easing out: quick at first";
    EXPECT_LT(rising, 1);
    EXPECT_GT(single->chosenness(), 0);
    EXPECT_LT(single->chosenness(), 1 - 0.3);
    screenshot(QStringLiteral("segment_chips_mid_change"));
    // 80 + 120 = 200 ms, past the 180 ms of the change, so both chips must stand exactly at their
    // ends.
    settle(std::chrono::milliseconds(120));
    EXPECT_DOUBLE_EQ(several->chosenness(), 1);
    EXPECT_DOUBLE_EQ(single->chosenness(), 0);

    // The two looks, and one between them.
    struct Case {
        qreal t;
        qreal borderWidth;
        bool primaryBorder;
        int weight;
    };
    // The width runs evenly from 1 to 1.5, so halfway it is 1 + 0.5 * 0.5 = 1.25. The weight steps
    // instead: it is already 600 halfway, while the border is the exact primary colour only at the
    // end.
    for (const Case& c : {Case{0, 1, false, 400}, Case{0.5, 1.25, false, 600}, Case{1, 1.5, true, 600}}) {
        SCOPED_TRACE(c.t);
        const SegmentChip::Look look = SegmentChip::lookAt(c.t, false);
        EXPECT_DOUBLE_EQ(look.borderWidth, c.borderWidth);
        EXPECT_EQ(look.border == AppColors::primary(), c.primaryBorder);
        EXPECT_EQ(look.weight, c.weight);
    }
    const SegmentChip::Look chosen = SegmentChip::lookAt(1, false);
    EXPECT_GT(chosen.fill.alpha(), 0) << "a tint";
    // 64 of 255 is about a quarter of full opacity.
    EXPECT_LT(chosen.fill.alpha(), 64) << "a tint, not a fill";
    EXPECT_EQ(SegmentChip::lookAt(0, false).fill.alpha(), 0);
}

TEST_F(KitSegments, ASectionCardDrawsItsFaintShadowInTheRoomItKeeps)
{
    kitcards::SectionCard* card = nullptr;
    QLabel* body = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        body = new QLabel(QStringLiteral("Body"));
        card = new kitcards::SectionCard(QStringLiteral("Group details"), MaterialIcon::settings, body);
        // A fixed size keeps the layout from stretching the card, so the sample points below are
        // known: x is 150 and the last row is 119.
        card->setFixedSize(300, 120);
        column->addWidget(card);
        column->addStretch(1);
        return page;
    });
    settle();
    const QMargins room = kitcards::SectionCard::shadowRoom();
    // These must hold before any pixel is read: with no room at the left, room.left() - 1 would be
    // column -1, outside the image.
    ASSERT_GT(room.bottom(), room.top()) << "the shadow falls below";
    ASSERT_GT(room.left(), 0);
    EXPECT_GE(body->geometry().bottom(), 0);
    EXPECT_LE(body->geometry().bottom(), card->height() - room.bottom()) << "the body stays on the card's face";

    // Starting from full transparency, any alpha found later was painted by the card itself.
    QImage image(card->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out DrawWindowBackground, which render() includes by
    // default and which could put a background under the shadow and hide its alpha.
    card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int x = card->width() / 2;
    // Below the face's border: the shadow, faint, fading out downwards.
    const int justBelow = card->height() - room.bottom() + 1;
    const int lowest = card->height() - 1;
    EXPECT_GT(qAlpha(image.pixel(x, justBelow)), 0);
    EXPECT_LT(qAlpha(image.pixel(x, justBelow)), 64) << "faint";
    // Equal values pass too, so the shadow may be flat but must not grow stronger towards the
    // bottom.
    EXPECT_LE(qAlpha(image.pixel(x, lowest)), qAlpha(image.pixel(x, justBelow)));
    // Beside the face: the shadow too; the face itself is opaque.
    EXPECT_GT(qAlpha(image.pixel(room.left() - 1, card->height() / 2)), 0);
    EXPECT_LT(qAlpha(image.pixel(room.left() - 1, card->height() / 2)), 64);
    EXPECT_EQ(qAlpha(image.pixel(x, card->height() / 2)), 255);
}

TEST_F(KitSegments, ASwitchAtTheEndComesAfterTheTextDrawnSmall)
{
    struct Case {
        const char* name;
        bool atEnd;
        qreal scale;
    };
    // The scaled switch is rounded on each side by itself: 40 * 0.72 = 28.8 gives 29 and 22 * 0.72
    // = 15.84 gives 16.
    for (const Case& c : {Case{"before", false, 1}, Case{"after, small", true, 0.72}}) {
        SCOPED_TRACE(c.name);
        SwitchTile* tile = nullptr;
        std::vector<bool> asked;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            tile = new SwitchTile(QStringLiteral("Required"), QString(), false, [&asked](bool v) { asked.push_back(v); });
            tile->setObjectName(QStringLiteral("requiredSwitch"));
            tile->setCompact(true);
            tile->setBoxed(true);
            tile->setSwitchAtEnd(c.atEnd);
            tile->setSwitchScale(c.scale);
            column->addWidget(tile);
            column->addStretch(1);
            return page;
        });
        settle();
        const QRect knob = tile->findChild<QWidget*>(QStringLiteral("switchTileKnob"))->geometry();
        EXPECT_EQ(knob.size(), QSize(qRound(40 * c.scale), qRound(22 * c.scale)));
        // The layout's contents rectangle already leaves out its margins, so the switch placed
        // first must start exactly at its left edge.
        const QRect inner = tile->layout()->contentsRect();
        if (c.atEnd) {
            EXPECT_GE(knob.left(), inner.left() + inner.width() / 2) << "after the word";
        } else {
            EXPECT_EQ(knob.left(), inner.left());
        }
        // The press goes to the row, not to the switch. The tile starts at false, so it must ask
        // for true, and comparing the whole vector also catches a second call from the same press.
        click(QStringLiteral("requiredSwitch"));
        EXPECT_EQ(asked, std::vector<bool>{true});
    }
}

} // namespace segment_chip_and_section_card_test
