// The delivered step's plain controls: each starts as its choice stands, and only what the user
// does (a tap, typing) is written back into the choice.
#include "app/custom_widgets/controls/switch_tile.h"
#include "app/modules/online_order/shared/views/cpm_bound_controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

TEST(CpmBoundControls, ASwitchStartsAsItsFlagAndATapSetsIt)
{
    // Both starting values are tried with and without a title, since the binding must not depend
    // on the text shown.
    const struct {
        bool initially;
        const char* title;
    } rows[] = {{false, ""}, {true, ""}, {false, "Create separate copy"}, {true, "Create separate copy"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.initially);
        // Declared before the parent, so it is destroyed after the tile, which writes its taps
        // into it.
        fw::Rx<bool> flag{row.initially};
        QWidget parent;
        SwitchTile* tile = cpm_controls::flagSwitch(flag, QStringLiteral("copySwitch"), &parent, QString::fromUtf8(row.title),
                                                    QStringLiteral("Applied on delivery."));
        // The parent has no layout, so the tile is given its rectangle by hand; the clicks aim at
        // the middle of it.
        parent.resize(320, 60);
        tile->setGeometry(0, 0, 320, 60);
        EXPECT_EQ(tile->parentWidget(), &parent);
        EXPECT_EQ(tile->objectName(), QStringLiteral("copySwitch"));
        EXPECT_EQ(tile->value(), row.initially);
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
        EXPECT_EQ(flag.value(), !row.initially);
        EXPECT_EQ(tile->value(), !row.initially) << "the switch shows what the tap set";
        // A second tap must bring back the first value, which shows that a tap flips the flag and
        // does not merely switch it on.
        QTest::mouseClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
        EXPECT_EQ(flag.value(), row.initially);
        EXPECT_EQ(tile->value(), row.initially);
    }
}

TEST(CpmBoundControls, ALineEditShowsItsTextAndWhatIsTypedIsSet)
{
    // Typing adds to what is there: "100" followed by "0" gives "1000", and typing nothing leaves
    // "7" alone.
    const struct {
        const char* initially;
        const char* typed;
        const char* after;
    } rows[] = {{"", "250", "250"}, {"100", "0", "1000"}, {"7", "", "7"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.initially);
        fw::Rx<QString> text{QString::fromUtf8(row.initially)};
        QWidget parent;
        QLineEdit* edit = cpm_controls::textEdit(text, QStringLiteral("guestAmount"), QStringLiteral("Amount received"), &parent);
        EXPECT_EQ(edit->parentWidget(), &parent);
        EXPECT_EQ(edit->objectName(), QStringLiteral("guestAmount"));
        EXPECT_EQ(edit->placeholderText(), QStringLiteral("Amount received"));
        EXPECT_EQ(edit->text(), QString::fromUtf8(row.initially));
        // Puts the cursor at the end without selecting the text; typing over a selection would
        // replace it.
        edit->end(false);
        // Sends key events as a keyboard does. QLineEdit reports such edits through textEdited,
        // while the setText further down raises only textChanged.
        QTest::keyClicks(edit, QString::fromUtf8(row.typed));
        EXPECT_EQ(text.value(), QString::fromUtf8(row.after));
        // A text set by the program is not the user's typing: the choice keeps what was typed.
        edit->setText(QStringLiteral("999"));
        EXPECT_EQ(text.value(), QString::fromUtf8(row.after));
    }
}

} // namespace
