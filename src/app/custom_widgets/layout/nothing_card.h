// kit::listing_card::nothingCard: what a list's section shows when it has nothing to list, a
// plain card holding one muted line ("No documents uploaded"), named `objectName`.
#pragma once

#include <QtCore/QString>

class QFrame;
class QWidget;

namespace kit::listing_card {

QFrame* nothingCard(const QString& objectName, const QString& text, QWidget* parent);

} // namespace kit::listing_card
