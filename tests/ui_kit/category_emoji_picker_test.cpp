/*
 * Checks the food emoji picker from its data up to the opened dialog. The emoji table and the rule
 * for which chips count as current are called directly, without a screen; the other tests show a
 * page with one field and drive it by clicks and keys. The fixture's FormField is the state they
 * share: a test sets its text, opens the dialog from the field, and reads the outcome back from
 * the same FormField. A chip's object name ends in its group and index, so the places used for the
 * table and the chips clicked in the dialog are the same coordinates.
 */
#include "app/custom_widgets/emoji/category_emoji_picker_field.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_groups.h"
#include "app/custom_widgets/emoji/pakistani_food_emoji_picker_dialog.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/fields/field_base.h"
#include "app/theme/custom_font_style.h"
#include "support/screen_fixture.h"
#include "support/overlay_host_probe.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <set>

namespace category_emoji_picker_test {

const QString kPizza = QString::fromUtf8("🍕");
// Two code points, the pepper and the selector U+FE0F, which make three UTF-16 units in a QString.
// QString compares unit by unit, so the pepper alone is a different string.
const QString kPepper = QString::fromUtf8("\U0001F336\uFE0F");

// Where an emoji stands in the picker: "group_index" pairs.
QStringList placesOf(const QString& emoji)
{
    // An emoji may stand in several groups, so the search goes on after a match; an emoji that is
    // not in the table gives an empty list.
    QStringList places;
    const auto& groups = pakistaniFoodEmojiGroups();
    for (size_t g = 0; g < groups.size(); ++g)
        for (int i = 0; i < groups[g].emojis.size(); ++i)
            if (groups[g].emojis[i] == emoji)
                places.push_back(QStringLiteral("%1_%2").arg(g).arg(i));
    return places;
}

TEST(FoodEmojiGroups, TheTableAndTheSelectionRule)
{
    const auto& groups = pakistaniFoodEmojiGroups();
    // Stops the test on a wrong count, because front() and back() below need a table that is not
    // empty.
    ASSERT_EQ(groups.size(), 17u);
    EXPECT_EQ(groups.front().label, QStringLiteral("Desi & Pakistani"));
    EXPECT_EQ(groups.back().label, QStringLiteral("Combos & Deals"));
    size_t chips = 0;
    std::set<QString> distinct;
    for (const auto& group : groups) {
        chips += size_t(group.emojis.size());
        distinct.insert(group.emojis.begin(), group.emojis.end());
    }
    // The sum counts repeats and the set drops them: 107 chips with 82 different emojis leave 25
    // chips that repeat one found elsewhere.
    EXPECT_EQ(chips, 107u);
    EXPECT_EQ(distinct.size(), 82u);
    EXPECT_EQ(placesOf(kPepper), QStringList{QStringLiteral("15_4")});
    EXPECT_EQ(placesOf(QString(QChar(0x2615))).size(), 2);

    struct Row {
        QString current;
        QStringList selected;
    };
    // Spaces around the text are ignored, but the rest has to be exactly one emoji: the padded
    // pizza matches both of its chips, while pizza followed by a burger matches neither.
    const Row rows[] = {
        {QStringLiteral(" ") + kPizza + QStringLiteral(" "), {"3_3", "5_0"}},
        {kPizza + QString::fromUtf8("🍔"), {}},
        {QStringLiteral("pizza"), {}},
        {QString::fromUtf8("\U0001F336"), {}}, // the pepper without its presentation selector
        {kPepper, {"15_4"}},
        {QString(), {}},
    };
    for (const Row& row : rows) {
        QStringList selected;
        for (size_t g = 0; g < groups.size(); ++g)
            for (int i = 0; i < groups[g].emojis.size(); ++i)
                if (isCurrentFoodEmoji(groups[g].emojis[i], row.current))
                    selected.push_back(QStringLiteral("%1_%2").arg(g).arg(i));
        EXPECT_EQ(selected, row.selected) << row.current.toStdString();
    }
}

class CategoryEmojiPicker : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        showPage([this] {
            auto* page = new QWidget;
            auto* column = new QVBoxLayout(page);
            // The field works on the fixture's own m_emoji, so a text set by a test reaches the
            // input and a picked emoji comes back here.
            column->addWidget(new CategoryEmojiPickerField(m_emoji, {.labelText = QStringLiteral("Category emoji")}, page));
            column->addStretch(1);
            return page;
        });
    }
    // An empty list means either that no chip is marked or that no dialog was found, so it says
    // something about the marks only while the dialog is open.
    QStringList selectedChips()
    {
        QStringList names;
        QWidget* dialog = find(QStringLiteral("emojiPickerDialog"));
        if (!dialog)
            return names;
        for (FoodEmojiChip* chip : kitcards::childrenOfType<FoodEmojiChip>(dialog))
            if (chip->isSelected())
                names.push_back(chip->objectName());
        // Makes the result independent of the order of the child widgets. The order is that of
        // text, not numbers: emojiChip_15_4 would come before emojiChip_3_3.
        names.sort();
        return names;
    }
    bool dialogOpen() { return navigator().top() && navigator().top()->kind == fw::RouteKind::Dialog; }

    fw::FormField m_emoji;
};

// The box is a box-style field: a 1-unit focused border, and under the box the room of an empty
// error line, with nothing drawn in it.
TEST_F(CategoryEmojiPicker, TheBoxHasAThinFocusedBorderAndAnEmptyErrorLineUnderIt)
{
    auto* field = dynamic_cast<CategoryEmojiPickerField*>(find(QStringLiteral("categoryEmoji")));
    ASSERT_NE(field, nullptr);
    field->input()->setFocus();
    settle();
    const QImage shot = field->grab().toImage();
    const int line = CategoryEmojiPickerField::errorLineHeight();
    ASSERT_GT(line, 8);
    // The picture holds the box and the error line's room below it, so that room is taken off
    // before halving: 80 high with a line of 20 gives row 30.
    const int middle = (shot.height() - line) / 2;
    const QRgb focused = kit::FieldBaseColors::current().focusedBorder.rgb();
    EXPECT_EQ(shot.pixelColor(0, middle).rgb(), focused) << "the border at the box's left edge";
    // The first column past the border. Rounding up steps over a partly covered pixel: a unit
    // scaled to 1.25 gives column 2.
    EXPECT_NE(shot.pixelColor(int(std::ceil(customSizeScaler(1))), middle).rgb(), focused) << "one unit wide";
    const QRgb under = shot.pixel(shot.width() / 2, shot.height() - line / 2);
    // Starts one row below the top of the error line's room, so the row touching the box does not
    // count. ASSERT ends the test at the first differing pixel instead of reporting each one.
    for (int y = shot.height() - line + 1; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixel(x, y), under) << x << "," << y << ": the error line's room is empty";
}

TEST_F(CategoryEmojiPicker, PickingMarksTheCurrentEmojiAndReplacesTheText)
{
    m_emoji.text.set(QStringLiteral(" ") + kPizza + QStringLiteral(" "));
    click(QStringLiteral("categoryEmojiPicker"));
    ASSERT_TRUE(dialogOpen());
    EXPECT_EQ(selectedChips(), (QStringList{"emojiChip_3_3", "emojiChip_5_0"}));
    QWidget* dialog = find(QStringLiteral("emojiPickerDialog"));
    EXPECT_LE(dialog->width(), 520);
    // The product is cut to a whole number and one pixel is allowed for rounding: a window 810
    // high gives 631.8, then 631, then a limit of 632.
    EXPECT_LE(dialog->height(), int(window()->height() * 0.78) + 1);
    screenshot(QStringLiteral("category_emoji_picker_dialog"));
    click(QStringLiteral("emojiChip_5_0"));
    EXPECT_FALSE(dialogOpen());
    // The pick replaces the whole text, so the spaces set around the old pizza are gone too.
    EXPECT_EQ(m_emoji.text.value(), kPizza);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("categoryEmojiInput"))->text(), kPizza);

    // A stored pepper without its selector is not marked; picking the pepper stores both characters.
    m_emoji.text.set(QString::fromUtf8("\U0001F336"));
    click(QStringLiteral("categoryEmojiPicker"));
    EXPECT_TRUE(selectedChips().isEmpty());
    click(QStringLiteral("emojiChip_15_4"));
    EXPECT_EQ(m_emoji.text.value(), kPepper);
    screenshot(QStringLiteral("category_emoji_field_filled"));
}

TEST_F(CategoryEmojiPicker, TheSubtitleEndsWithAnEllipsisAfterTwoLines)
{
    const QString whole = QStringLiteral("Desi, fast food, Chinese, rice & more");
    struct Row {
        int windowWidth;
        bool cut;
    };
    const Row rows[] = {{1280, false}, {150, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.windowWidth);
        window()->setFixedSize(row.windowWidth, 800);
        settle();
        click(QStringLiteral("categoryEmojiPicker"));
        ASSERT_TRUE(dialogOpen());
        auto* subtitle = find<QLabel>(QStringLiteral("emojiPickerSubtitle"));
        ASSERT_NE(subtitle, nullptr);
        // The label's text carries its own line breaks, so the lines can be counted and measured
        // here one by one.
        const QStringList lines = subtitle->text().split(QLatin1Char('\n'));
        EXPECT_LE(lines.size(), 2);
        EXPECT_EQ(lines.back().endsWith(QChar(0x2026)), row.cut) << subtitle->text().toStdString();
        EXPECT_EQ(subtitle->text() == whole, !row.cut);
        // The whole subtitle stays readable on hover once it is cut.
        EXPECT_EQ(subtitle->toolTip(), row.cut ? whole : QString());
        // Every shown line fits the label: nothing is clipped at the side either.
        for (const QString& line : lines)
            EXPECT_LE(subtitle->fontMetrics().horizontalAdvance(line), subtitle->contentsRect().width());
        if (row.cut)
            screenshot(QStringLiteral("category_emoji_picker_narrow"));
        click(QStringLiteral("emojiPickerClose"));
        ASSERT_FALSE(dialogOpen());
    }
}

TEST_F(CategoryEmojiPicker, ClosingWithoutAChoiceKeepsTheText)
{
    struct Row {
        const char* name;
        QString start;
        std::function<void(CategoryEmojiPicker&)> close;
    };
    const Row rows[] = {
        {"cross", kPizza, [](CategoryEmojiPicker& t) { t.click(QStringLiteral("emojiPickerClose")); }},
        {"escape, empty field", QString(), [](CategoryEmojiPicker& t) { t.press(Qt::Key_Escape); }},
        {"tap outside", QStringLiteral("two words"),
         [](CategoryEmojiPicker& t) {
             QWidget* barrier = fw::OverlayHostProbe::barrierOf(t.host(), t.navigator().top()->id);
             // ASSERT leaves just this lambda, not the test; the dialog would then still be open
             // and the check after close() fails.
             ASSERT_NE(barrier, nullptr);
             QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
             t.settle();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The starting texts differ on purpose: an emoji, nothing, and words that match no chip
        // must all survive the closing unchanged.
        m_emoji.text.set(row.start);
        click(QStringLiteral("categoryEmojiPicker"));
        ASSERT_TRUE(dialogOpen());
        row.close(*this);
        EXPECT_FALSE(dialogOpen());
        EXPECT_EQ(m_emoji.text.value(), row.start);
    }
}

} // namespace category_emoji_picker_test
