// The kit's switch row and expansion tile as the business form uses them: a compact switch row
// is only as wide as its text and flips from its text, a disabled one ignores taps, and the
// expansion tile keeps its arrow beside the caller's trailing widget and tells screen readers
// what a tap on its header would do.
#include "app/custom_widgets/cards/expansion_tile.h"
#include "app/custom_widgets/controls/switch_tile.h"
#include "support/screen_fixture.h"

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

} // namespace switch_and_expansion_tiles_test
