// kit::listing_card::wellRow: the row of a card that leads with its emoji well, as the phone's
// lists draw it: the card's margins and spacing, the well at the left, then the column of the
// card's lines, which takes the width left. What the row ends with (an arrow, a mark) is added
// to `row` after it.
#pragma once

#include <QtCore/QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace kit::listing_card {

struct WellRow {
    QHBoxLayout* row = nullptr;
    QVBoxLayout* lines = nullptr;
};

WellRow wellRow(QWidget* card, const QString& glyph);

} // namespace kit::listing_card
