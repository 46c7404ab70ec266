// A bordered box that opens a picker when tapped (a date, a time): the look of an outlined field,
// so a choice made through a picker sits beside typed fields as one of them.
#pragma once

class QPushButton;

namespace kit {

// Gives `box` the outlined field's border, corners and fill from the palette of the theme now in
// force.
void styleOutlinedTapBox(QPushButton* box);

// A row that is one button as a whole (a card's header that folds it): no border or fill of its
// own, its contents from the left.
void styleBareRowButton(QPushButton* row);

} // namespace kit
