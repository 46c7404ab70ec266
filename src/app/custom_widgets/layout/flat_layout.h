// A layout with no margins of its own, as the rows and columns inside a card or a tile are: the
// card gives the padding, the layout only the spacing between its items.
#pragma once

#include <QtWidgets/QLayout>

class QWidget;

namespace kit {

// A `Layout` (QHBoxLayout, QVBoxLayout, QGridLayout) on `holder` (none: one to nest in another
// layout) with zero margins and `spacing` between its items.
template <typename Layout>
Layout* flatLayout(QWidget* holder, int spacing)
{
    auto* layout = holder ? new Layout(holder) : new Layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace kit
