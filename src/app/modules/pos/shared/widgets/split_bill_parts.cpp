#include "app/modules/pos/shared/widgets/split_bill_parts.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>

namespace split_bill_parts {

QLabel* plainLabel(const QString& text, qreal size, int weight, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(dialog_parts::dialogFont(size, weight));
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace split_bill_parts
