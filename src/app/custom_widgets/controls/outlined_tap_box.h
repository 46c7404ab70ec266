// A bordered box that opens a picker when tapped (a date, a time): the look of an outlined field,
// so a choice made through a picker sits beside typed fields as one of them.
#pragma once

class QPushButton;

namespace kit {

// Gives `box` the outlined field's border, corners and fill from the palette of the theme now in
// force.
void styleOutlinedTapBox(QPushButton* box);

} // namespace kit
