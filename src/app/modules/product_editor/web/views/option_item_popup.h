// The option-group editor's pop-up for one option item (name, price, quantity, description and
// the two flags) and the opener that shows it, with the delete question, over a navigator.
#pragma once

#include <memory>

class OptionItemPopupOpener;

namespace fw {
class Navigator;
}

// The item pop-ups over `navigator`: dialogs, or pages of their own when `fullPage`.
std::shared_ptr<OptionItemPopupOpener> optionItemDialogs(fw::Navigator* navigator, bool fullPage = false);

// Whether the pop-up takes its one-column layout: on a page, or in a window under 500 wide.
bool optionItemPopupCompact(bool fullPage, int windowWidth);

// The pop-up's width over a window `windowWidth` wide: 52 % of it, kept between 520 and 720.
int optionItemDialogWidth(int windowWidth);
