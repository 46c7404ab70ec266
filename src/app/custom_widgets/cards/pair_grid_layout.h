// A layout of equal tiles two to a row while its width is above a breakpoint, one to a row at or
// below it, with one gap between the tiles of a row and one between rows. Hidden items take no
// place, so a tile shown only in some modes closes its gap.
#pragma once

#include "app/custom_widgets/layout/item_list_layout.h"

namespace kitcards {

class PairGridLayout : public ArrangedLayout {
public:
    PairGridLayout(int gap, int breakpoint, QWidget* parent = nullptr);
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;

private:
    int arrange(const QRect& rect, bool apply) const override;

    int m_gap;
    int m_breakpoint;
};

} // namespace kitcards
