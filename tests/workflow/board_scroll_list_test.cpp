// The order board's scrolled list: a frameless area over a column without margins, spaced as
// asked, whose content takes the area's width and scrolls only when it is taller than the room.
#include "app/modules/online_order/shared/views/board_scroll_list.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

TEST(BoardScrollList, TheColumnFillsTheAreaAndScrollsOnlyWhenTallerThanTheRoom)
{
    // Items are 40 high and the room is 200. Three items 10 apart need 3 * 40 + 2 * 10 = 140 and
    // fit; twelve need 480 even with no spacing, so they scroll.
    const struct {
        int spacing;
        int items;
        bool scrolls;
    } rows[] = {{6, 0, false}, {6, 3, false}, {10, 3, false}, {10, 12, true}, {0, 12, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.spacing << " apart, " << row.items << " items");
        QWidget parent;
        // Starts as null, so the check below proves that scrolledColumn has set it.
        QVBoxLayout* list = nullptr;
        QScrollArea* scroll = order_board::scrolledColumn(&parent, row.spacing, list);
        ASSERT_TRUE(scroll && list);
        EXPECT_EQ(scroll->parentWidget(), &parent);
        EXPECT_EQ(scroll->frameShape(), QFrame::NoFrame);
        ASSERT_TRUE(scroll->widget());
        EXPECT_EQ(list->parentWidget(), scroll->widget());
        EXPECT_EQ(list->contentsMargins(), QMargins());
        EXPECT_EQ(list->spacing(), row.spacing);
        for (int i = 0; i < row.items; ++i) {
            auto* item = new QWidget;
            item->setFixedHeight(40);
            list->addWidget(item);
        }
        // The stretch takes the height left over, so a few items keep to the top.
        list->addStretch(1);
        scroll->setFixedSize(300, 200);
        parent.resize(300, 200);
        parent.show();
        // The layout and the scroll bar's range are settled only once the shown widgets have
        // handled their events.
        QApplication::processEvents();
        // Measured against the viewport and not the area's 300, since a visible scroll bar can
        // take part of that width.
        EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width()) << "the content takes the area's width";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, row.scrolls);
    }
}

} // namespace
