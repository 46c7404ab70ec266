/*
 * Builds a scroll area whose holder widget carries an empty column for the caller to fill.
 */
#include "app/custom_widgets/layout/scrolled_column.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kit {

QScrollArea* scrolledColumn(QWidget* parent, QMargins margins, int spacing, QVBoxLayout*& column)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    column = new QVBoxLayout(holder);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    // The area takes ownership of the holder, which must have its layout by now.
    scroll->setWidget(holder);
    return scroll;
}

} // namespace kit
