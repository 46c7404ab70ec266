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

void clearLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

} // namespace split_bill_parts
