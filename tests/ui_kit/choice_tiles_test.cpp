// The kit's row of equal choice tiles: the tiles share the row whatever their labels, a press asks
// the owner for the choice and shows it only once the owner sets it, the chosen tile eases in its
// look and its corner badge on the virtual clock, tiles that cannot be pressed still show the
// choice, and a long label is cut to two lines.
#include "app/custom_widgets/controls/choice_tiles.h"
#include "framework/animation.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace choice_tiles_test {

// Shows a row of three tiles and plays its owner. The callback just records the asked key and does
// not call setSelected, so the choice moves when a test moves it. After several calls of show(),
// tiles points at the latest row, while asked keeps the keys of all of them.
class ChoiceTilesTest : public testsupport::ScreenTest {
protected:
    kit::ChoiceTiles* show(int width, QString longLabel = QStringLiteral("Bank Transfer"))
    {
        showPage([&] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            tiles = new kit::ChoiceTiles({{QStringLiteral("CASH"), QStringLiteral("\U0001F4B5"), QStringLiteral("Cash")},
                                          {QStringLiteral("CARD"), QStringLiteral("\U0001F4B3"), QStringLiteral("Credit Card")},
                                          {QStringLiteral("BANK"), QStringLiteral("\U0001F3E6"), longLabel}},
                                         QStringLiteral("method"), [this](const QString& key) { asked.push_back(key); }, page);
            column->addWidget(tiles);
            column->addStretch();
            // Fixes the page and not the row, which gets what the column's margins leave; widths
            // are therefore compared with tiles->width().
            page->setFixedWidth(width);
            return page;
        });
        settle();
        return tiles;
    }
    // Needs show() first, since tiles is null until then. The name is the row's prefix "method",
    // an underscore and the key.
    kit::ChoiceTile* tile(const char* key) { return tiles->findChild<kit::ChoiceTile*>(QStringLiteral("method_") + key); }

    kit::ChoiceTiles* tiles = nullptr;
    std::vector<QString> asked;
};

TEST_F(ChoiceTilesTest, TheTilesShareTheRowEquallyWhateverTheirLabels)
{
    for (const int width : {300, 480, 760}) {
        SCOPED_TRACE(width);
        show(width);
        const int first = tile("CASH")->width();
        // Three tiles without any width would pass as equal, so a real width is checked first.
        EXPECT_GT(first, 0);
        EXPECT_NEAR(tile("CARD")->width(), first, 1);
        EXPECT_NEAR(tile("BANK")->width(), first, 1);
        // Allows up to 48 pixels for gaps and rounding: in a row 300 wide the tiles must be at
        // least 84 each.
        EXPECT_GE(3 * first, tiles->width() - 3 * 16) << "the tiles fill the row";
    }
}

TEST_F(ChoiceTilesTest, APressAsksAndTheOwnersChoiceEasesInWithItsCornerBadge)
{
    fw::setAnimationsEnabled(true);
    show(480);
    tiles->setSelected(QStringLiteral("CASH"));
    // Lets the first choice finish easing, so that the change to CARD starts from a full 1.
    settle(std::chrono::milliseconds(400));
    ASSERT_DOUBLE_EQ(tile("CASH")->chosenness(), 1);

    click(QStringLiteral("method_CARD"));
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("CARD")});
    EXPECT_TRUE(tile("CASH")->chosen()) << "a press alone does not move the choice";
    EXPECT_FALSE(tile("CARD")->chosen());

    tiles->setSelected(QStringLiteral("CARD"));
    // Short enough to catch the change under way. The 200 ms that follow bring it to 260 ms in
    // all, by which time both tiles must have arrived at their exact end values.
    settle(std::chrono::milliseconds(60));
    const qreal mid = tile("CARD")->chosenness();
    EXPECT_GT(mid, 0.2);
    EXPECT_LT(mid, 1.0);
    EXPECT_LT(tile("CASH")->chosenness(), 1.0) << "the old choice eases out meanwhile";
    settle(std::chrono::milliseconds(200));
    fw::setAnimationsEnabled(false);
    EXPECT_DOUBLE_EQ(tile("CARD")->chosenness(), 1);
    EXPECT_DOUBLE_EQ(tile("CASH")->chosenness(), 0);
    EXPECT_DOUBLE_EQ(tile("BANK")->chosenness(), 0);

    // The badge sits on the body's top-right corner and stands a little outside it, inside the tile.
    const QRectF body = tile("CARD")->bodyRect();
    const QRectF badge = tile("CARD")->badgeRect();
    EXPECT_TRUE(badge.contains(body.topRight()));
    EXPECT_GT(badge.right(), body.right());
    EXPECT_LT(badge.top(), body.top());
    // A widget cannot paint outside its own rectangle, so the body has to leave room for the part
    // of the badge that stands out, or it would be clipped.
    EXPECT_TRUE(QRectF(tile("CARD")->rect()).contains(badge));
    screenshot(QStringLiteral("choice_tiles_chosen"), tiles->window());

    tiles->setSelected(QString());
    for (const char* key : {"CASH", "CARD", "BANK"})
        EXPECT_FALSE(tile(key)->chosen()) << key;
}

TEST_F(ChoiceTilesTest, TilesThatCannotBePressedStillShowTheChoice)
{
    show(480);
    tiles->setSelected(QStringLiteral("BANK"));
    tiles->setPressable(false);
    click(QStringLiteral("method_CASH"));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(tile("BANK")->chosen());
    tiles->setPressable(true);
    // The same click now gets through, which shows that the earlier silence came from
    // setPressable(false) and not from a click that missed. One key in the list also means the
    // earlier press was not kept and delivered late.
    click(QStringLiteral("method_CASH"));
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("CASH")});
}

TEST_F(ChoiceTilesTest, ALabelTakesTwoLinesAtMostAndIsCutThere)
{
    // The first two rows differ in width alone, so the second line comes from the narrow row; the
    // third has more text than two such lines hold.
    const struct {
        const char* label;
        int width;
        int lines;
        bool cut;
    } rows[] = {{"Bank Transfer", 760, 1, false},
                {"Bank Transfer", 300, 2, false},
                {"Bank Transfer Through The Business Account Of Record", 300, 2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.label) + " " + std::to_string(row.width));
        show(row.width, QString::fromLatin1(row.label));
        const QStringList lines = tile("BANK")->labelLines();
        EXPECT_EQ(lines.size(), row.lines) << lines.join(u'|').toStdString();
        EXPECT_EQ(lines.join(u' ').endsWith(QChar(0x2026)), row.cut) << lines.join(u'|').toStdString();
        // Joining uncut lines with spaces must give the label back, so a break takes the place of
        // a space and loses no word.
        if (!row.cut) {
            EXPECT_EQ(lines.join(u' '), QString::fromLatin1(row.label));
        }
    }
}

} // namespace choice_tiles_test
