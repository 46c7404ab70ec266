// A scrolled column: a frameless area over one column with the margins and spacing asked, whose
// content takes the area's width and scrolls only when it is taller than the room.
#include "app/custom_widgets/layout/scrolled_column.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScrolledColumn, TheColumnFillsTheAreaAndScrollsOnlyWhenTallerThanTheRoom)
{
    // Whether a row scrolls is its margins, its 40 high items and the gaps between them set
    // against a room of 200: 3 items 16 apart take 120 + 32 = 152 and fit, while 4 items with
    // margins of 20 take 40 + 160 + 48 = 248 and scroll.
    const struct {
        QMargins margins;
        int spacing;
        int items;
        bool scrolls;
    } rows[] = {
        {{}, 6, 0, false},          {{}, 6, 3, false},           {{0, 0, 8, 0}, 16, 3, false},
        {{20, 20, 20, 20}, 16, 4, true}, {{}, 10, 12, true}, {{}, 0, 4, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.spacing << " apart, " << row.items << " items, margin " << row.margins.top());
        QWidget parent;
        QVBoxLayout* column = nullptr;
        QScrollArea* scroll = kit::scrolledColumn(&parent, row.margins, row.spacing, column);
        ASSERT_TRUE(scroll && column);
        EXPECT_EQ(scroll->parentWidget(), &parent);
        EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
        ASSERT_TRUE(scroll->widget());
        EXPECT_EQ(column->parentWidget(), scroll->widget());
        std::vector<QWidget*> items;
        for (int i = 0; i < row.items; ++i) {
            auto* item = new QWidget;
            item->setFixedHeight(40);
            column->addWidget(item);
            items.push_back(item);
        }
        // The stretch takes the height left over. Without it the layout would share that room out
        // around the fixed-height items, and the checks on the first item's place and on the gap
        // would fail in rows that do not fill the 200.
        column->addStretch(1);
        scroll->setFixedSize(300, 200);
        parent.resize(300, 200);
        parent.show();
        // Pending layout events are handled here, before any size or scroll range is read.
        QApplication::processEvents();
        EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width()) << "the content takes the area's width";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, row.scrolls);
        if (!items.empty()) {
            EXPECT_EQ(items.front()->geometry().topLeft(), QPoint(row.margins.left(), row.margins.top()));
            EXPECT_EQ(items.front()->width(), scroll->widget()->width() - row.margins.left() - row.margins.right());
        }
        if (items.size() > 1) {
            // QRect's bottom() is the last row inside the item, y + height - 1, hence the extra 1:
            // items at 0 and 46 give 46 - 39 - 1 = 6.
            EXPECT_EQ(items[1]->y() - items[0]->geometry().bottom() - 1, row.spacing);
        }
    }
}

} // namespace
