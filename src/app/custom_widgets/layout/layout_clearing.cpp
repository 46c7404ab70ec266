/*
 * Empties a layout depth first, leaving the layout itself in place.
 */
#include "app/custom_widgets/layout/layout_clearing.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

namespace kit_layout {

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        // takeAt() gave up ownership; for a nested layout the item is the layout itself.
        delete item;
    }
}

} // namespace kit_layout
