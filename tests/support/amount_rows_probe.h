// Reads the payment step's amounts as "label: amount" lines, in the order they stand.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

namespace testsupport {

inline QStringList amountLines(const QWidget* rows)
{
    QStringList lines;
    if (!rows)
        return lines;
    for (const QWidget* row : rows->findChildren<QWidget*>(QStringLiteral("amountRow"), Qt::FindDirectChildrenOnly)) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("amountRowLabel"));
        const auto* amount = row->findChild<QLabel*>(QStringLiteral("amountRowValue"));
        if (label && amount)
            lines << label->text() + QStringLiteral(": ") + amount->text();
    }
    return lines;
}

} // namespace testsupport
