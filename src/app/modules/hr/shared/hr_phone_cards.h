// The HR phone screens' accent card: a tappable card set apart from the cards around it.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QWidget;

namespace hr_phone_cards {

// The kit's tappable card held in its chosen look (the primary border on the light primary
// tint): a tap still reports a click, but never unchooses it.
QPushButton* accentCard(const QString& objectName, QWidget* parent);

// One of the buttons under a phone screen's body, side by side and of equal width.
struct FooterButton {
    QString text;
    QString objectName;
    std::shared_ptr<fw::Rx<bool>> enabled; // none: always enabled
    std::function<void()> onTap;
};
// The footer row of those buttons (the kit's button, 50 high) in the screen's side margins.
QWidget* footerRow(const std::vector<FooterButton>& buttons, QWidget* parent);

} // namespace hr_phone_cards
