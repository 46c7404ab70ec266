// Pieces the split bill widgets share: a label of plain text and emptying a layout for a redraw.
#pragma once

#include <QtCore/QString>

class QLabel;
class QLayout;

namespace split_bill_parts {
// Names, amounts and server texts are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, qreal size, int weight, const QString& objectName = {});
// Removes every item of the layout; its widgets are deleted once the event loop is back.
void clearLayout(QLayout* layout);
} // namespace split_bill_parts
