// A layout of equal tiles two to a row while its width is above a breakpoint, one to a row at or
// below it. The gaps between the two tiles of a row, between rows of pairs and between stacked
// tiles are each given, or one gap serves all three. Hidden items take no place, so a tile shown
// only in some modes closes its gap.
#pragma once

#include "app/custom_widgets/layout/item_list_layout.h"

namespace kitcards {

class PairGridLayout : public ArrangedLayout {
public:
    struct Gaps {
        int across; // between the two tiles of a row
        int down;   // between rows of pairs
        int stacked; // between tiles one to a row
    };
    PairGridLayout(int gap, int breakpoint, QWidget* parent = nullptr);
    PairGridLayout(Gaps gaps, int breakpoint, QWidget* parent = nullptr);
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;

private:
    int arrange(const QRect& rect, bool apply) const override;

    Gaps m_gaps;
    int m_breakpoint;
};

} // namespace kitcards
