// The HR phone screens' accent card: a tappable card set apart from the cards around it.
#pragma once

#include <QtCore/QString>

class QPushButton;
class QWidget;

namespace hr_phone_cards {

// The kit's tappable card held in its chosen look (the primary border on the light primary
// tint): a tap still reports a click, but never unchooses it.
QPushButton* accentCard(const QString& objectName, QWidget* parent);

} // namespace hr_phone_cards
