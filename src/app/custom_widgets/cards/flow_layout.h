// A layout that places its items left to right and starts a new row when the next item would
// not fit, with one gap between items of a row and one between rows. Items keep their size
// hint (an item wider than the row is narrowed to it).
#pragma once

#include "app/custom_widgets/layout/item_list_layout.h"

namespace kitcards {

class FlowLayout : public ArrangedLayout {
public:
    FlowLayout(int horizontalGap, int verticalGap, QWidget* parent = nullptr);
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override;
    // Each line in the middle of the width rather than at its start.
    void setLinesCentred(bool centred) { m_centred = centred; }

private:
    int arrange(const QRect& rect, bool apply) const override;

    int m_hGap;
    int m_vGap;
    bool m_centred = false;
};

} // namespace kitcards
