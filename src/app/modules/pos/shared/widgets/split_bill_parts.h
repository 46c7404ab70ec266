// What the split bill widgets share: a label of plain text.
#pragma once

#include <QtCore/QString>

class QLabel;

namespace split_bill_parts {
// Names, amounts and server texts are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, qreal size, int weight, const QString& objectName = {});
} // namespace split_bill_parts
