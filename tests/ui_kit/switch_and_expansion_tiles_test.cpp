// The kit's switch row and expansion tile as the business form uses them: a compact switch row
// is only as wide as its text and flips from its text, a disabled one ignores taps, and the
// expansion tile keeps its arrow beside the caller's trailing widget and tells screen readers
// what a tap on its header would do.
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtCore/QVariantAnimation>

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace switch_and_expansion_tiles_test {

class KitTiles : public testsupport::ScreenTest {};

TEST_F(KitTiles, CompactSwitchRowFlipsFromItsTextAndADisabledOneDoesNot)
{
    struct Row {
        const char* name;
        bool compact;
        bool disabled;
        bool flips;
    };
    for (const Row& row :
         {Row{"compact", true, false, true}, Row{"full width", false, false, true}, Row{"disabled", true, true, false}}) {
        SCOPED_TRACE(row.name);
        std::vector<bool> asked;
        SwitchTile* tile = nullptr;
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            tile = new SwitchTile(QStringLiteral("Enable loyalty program"), QString(), false,
                                  [&asked](bool value) { asked.push_back(value); });
            tile->setObjectName(QStringLiteral("loyaltySwitch"));
            tile->setCompact(row.compact);
            tile->setBoxed(true);
            tile->setDisabled(row.disabled);
            column->addWidget(tile);
            column->addStretch(1);
            return page;
        });
        settle();
        if (row.compact)
            EXPECT_LT(tile->width(), kWindowSize.width() / 2);
        else
            EXPECT_GT(tile->width(), kWindowSize.width() / 2);
        click(QStringLiteral("loyaltySwitch"));
        EXPECT_EQ(asked, row.flips ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(tile->value()); // the owner sets the value it shows
    }
}

TEST_F(KitTiles, ExpansionHeaderKeepsItsArrowAndSaysWhatATapDoes)
{
    kitcards::CustomExpansionTile* tile = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        tile = new kitcards::CustomExpansionTile(new QLabel(QStringLiteral("Fast Food")), new QLabel(QStringLiteral("Burgers")),
                                                 {.name = QStringLiteral("category_c1"), .trailing = new QWidget});
        column->addWidget(tile);
        column->addStretch(1);
        return page;
    });
    EXPECT_TRUE(find<QWidget>(QStringLiteral("category_c1Arrow"))->isVisible());
    QWidget* header = find<QWidget>(QStringLiteral("category_c1Header"));
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Expand for more details"));
    click(QStringLiteral("category_c1Header"));
    settle(std::chrono::milliseconds(250));
    EXPECT_TRUE(tile->isExpanded());
    EXPECT_EQ(header->accessibleDescription(), QStringLiteral("Collapse"));
}

TEST_F(KitTiles, ExpansionArrowTurnsFromItsClosedColourToItsOpenOneAsTheTileOpens)
{
    const QColor closed(0x9C, 0xA3, 0xAF);
    const QColor open(0xF9, 0x73, 0x16);
    kitcards::CustomExpansionTile* tile = nullptr;
    showPage([&] {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        tile = new kitcards::CustomExpansionTile(new QLabel(QStringLiteral("Fast Food")), new QLabel(QStringLiteral("Burgers")),
                                                 {.name = QStringLiteral("category_c1"),
                                                  .expandedArrowColor = {open, open},
                                                  .collapsedArrowColor = {closed, closed}});
        column->addWidget(tile);
        column->addStretch(1);
        return page;
    });
    auto* arrow = dynamic_cast<kitcards::GlyphIcon*>(find<QWidget>(QStringLiteral("category_c1Arrow")));
    ASSERT_NE(arrow, nullptr);
    const auto between = [&](qreal share) {
        return QColor::fromRgbF(float(closed.redF() + (open.redF() - closed.redF()) * share),
                                float(closed.greenF() + (open.greenF() - closed.greenF()) * share),
                                float(closed.blueF() + (open.blueF() - closed.blueF()) * share));
    };
    const auto shows = [&](const QColor& expected) {
        const QColor now = arrow->color().light;
        return std::abs(now.red() - expected.red()) <= 1 && std::abs(now.green() - expected.green()) <= 1
            && std::abs(now.blue() - expected.blue()) <= 1;
    };
    EXPECT_TRUE(shows(closed));

    fw::setAnimationsEnabled(true);
    click(QStringLiteral("category_c1Header"));
    auto* opening = tile->findChild<QVariantAnimation*>();
    ASSERT_NE(opening, nullptr);
    opening->pause();
    const QEasingCurve easeIn(QEasingCurve::InCubic);
    for (const int ms : {0, 60, 100, 150}) {
        SCOPED_TRACE(ms);
        opening->setCurrentTime(ms);
        EXPECT_TRUE(shows(between(easeIn.valueForProgress(ms / 200.0)))) << arrow->color().light.name().toStdString();
    }
    // Closed again half way: the colour goes back from where it stood, not from the open one.
    opening->setCurrentTime(100);
    const qreal reached = easeIn.valueForProgress(0.5);
    click(QStringLiteral("category_c1Header"));
    QVariantAnimation* closing = nullptr;
    for (QVariantAnimation* a : tile->findChildren<QVariantAnimation*>())
        if (a->state() != QAbstractAnimation::Stopped)
            closing = a;
    ASSERT_NE(closing, nullptr);
    closing->pause();
    closing->setCurrentTime(0);
    EXPECT_TRUE(shows(between(reached))) << arrow->color().light.name().toStdString();
    closing->setCurrentTime(100);
    EXPECT_TRUE(shows(between(reached * (1 - easeIn.valueForProgress(0.5))))) << arrow->color().light.name().toStdString();
    closing->setCurrentTime(200);
    settle();
    EXPECT_FALSE(tile->isExpanded());
    EXPECT_TRUE(shows(closed));
    fw::setAnimationsEnabled(false);
}

} // namespace switch_and_expansion_tiles_test
