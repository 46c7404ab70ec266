// The option-group editor's pop-up for one option item (name, price, quantity, description and
// the two flags) and the opener that shows it, with the delete question, over a navigator.
#pragma once

#include <memory>

class OptionItemPopupOpener;

namespace fw {
class Navigator;
}

std::shared_ptr<OptionItemPopupOpener> optionItemDialogs(fw::Navigator* navigator);

// The pop-up's width over a window `windowWidth` wide: 52 % of it, kept between 520 and 720.
int optionItemDialogWidth(int windowWidth);
