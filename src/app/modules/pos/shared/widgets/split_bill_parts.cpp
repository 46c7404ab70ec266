#include "app/modules/pos/shared/widgets/split_bill_parts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QProgressBar>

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

QProgressBar* busyStrip(const QString& objectName, int height)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    return bar;
}

QCoro::Task<bool> closedWithTrue(fw::DialogHandle handle)
{
    if (!handle.isOpen())
        co_return false;
    auto waiting = handle.outcome<bool>();
    const fw::RouteOutcome<bool> outcome = co_await std::move(waiting);
    co_return outcome.hasValue() && *outcome.value;
}

} // namespace split_bill_parts
