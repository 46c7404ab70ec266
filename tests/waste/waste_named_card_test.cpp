// The waste screens' named card: a plain card over a column whose first row starts with the
// item's name, which takes the room left of what the caller adds beside it and wraps when long.
#include "app/modules/waste/shared/waste_widgets.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// Each row builds a fresh card in its own holder, optionally adds a button after the name, lays
// everything out, and then measures the real geometry. The long name is the one row expected to
// wrap.
TEST(WasteNamedCard, TheNameLeadsTheFirstRowTakesItsRoomAndWraps)
{
    const struct {
        const char* name;
        bool aside;
        bool wraps;
    } rows[] = {
        {"Fries", false, false},
        {"Fries", true, false},
        {"Chicken Karahi Half with extra naan, raita and a salad on the side", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget holder;
        const waste_widgets::NamedCard named =
            waste_widgets::namedCard(QStringLiteral("wasteEntry_e1"), QString::fromUtf8(row.name), &holder);
        // The later steps dereference all three pointers, so a null one has to end the test here.
        ASSERT_TRUE(named.card && named.column && named.head);
        EXPECT_EQ(named.card->parentWidget(), &holder);
        EXPECT_EQ(named.card->objectName(), QStringLiteral("wasteEntry_e1"));
        EXPECT_EQ(named.card->layout(), named.column);
        ASSERT_GE(named.column->count(), 1);
        // A layout item returns null from layout() when it holds a widget, so a name placed
        // straight in the column fails here.
        EXPECT_EQ(named.column->itemAt(0)->layout(), named.head) << "the name's row comes first";
        auto* label = qobject_cast<QLabel*>(named.head->itemAt(0)->widget());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.name));
        QPushButton* aside = nullptr;
        if (row.aside) {
            aside = new QPushButton(QStringLiteral("✕"), named.card);
            // The fixed width leaves the rest of the row to the label, which the width comparison
            // below relies on.
            aside->setFixedWidth(36);
            named.head->addWidget(aside);
        }
        named.column->addWidget(new QLabel(QStringLiteral("2 × Rs. 100"), named.card));
        auto* box = new QVBoxLayout(&holder);
        box->addWidget(named.card);
        // The stretch takes the spare height below the card.
        box->addStretch(1);
        holder.resize(260, 300);
        holder.show();
        // Pending layout requests run here; geometry read earlier would not yet reflect the 260
        // width.
        QApplication::processEvents();
        if (aside) {
            EXPECT_LT(label->geometry().right(), aside->geometry().left());
            EXPECT_GT(label->width(), aside->width()) << "the name takes the row's room";
        }
        // One and a half line heights separates one line from two: with a spacing of 16 the limit
        // is 24, so 16 counts as one line and 32 as wrapped.
        EXPECT_EQ(label->heightForWidth(label->width()) > label->fontMetrics().lineSpacing() * 3 / 2, row.wraps)
            << "a long name takes more lines, not more width";
        EXPECT_LE(named.card->width(), holder.width());
    }
}

} // namespace
