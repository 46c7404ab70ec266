/*
 * Builds a scroll area around a new host widget and hands back both the area and the host's
 * column, so callers can add their rows straight to the column.
 */
#include "app/modules/online_order/shared/views/board_scroll_list.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace order_board {

QScrollArea* scrolledColumn(QWidget* parent, int spacing, QVBoxLayout*& list)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget(scroll);
    list = new QVBoxLayout(host);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(spacing);
    scroll->setWidget(host);
    return scroll;
}

} // namespace order_board
