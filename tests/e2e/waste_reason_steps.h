// The waste reason sheet as a person answers it: the reason's row, then Save. `Screen` is what
// settles the events: the screen fixture, or a journey's whole program.
#pragma once

#include "support/async.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>

namespace e2e {

// The shown button of that object name; null while there is none.
inline QAbstractButton* shownButton(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                return button;
    return nullptr;
}

// Waits for the sheet to offer the reason `code`, taps it and Save; false when either never shows.
template <typename Screen>
bool chooseWasteReason(Screen& screen, const QString& code)
{
    QAbstractButton* row = nullptr;
    if (!testsupport::waitUntil([&] {
            screen.settle();
            return (row = shownButton(QStringLiteral("wasteReason_") + code)) != nullptr;
        }))
        return false;
    QTest::mouseClick(row, Qt::LeftButton);
    QWidget* save = nullptr;
    if (!testsupport::waitUntil([&] {
            screen.settle();
            QAbstractButton* chosen = shownButton(QStringLiteral("wasteReason_") + code);
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QStringLiteral("wasteReasonSheetPrimary") && w->isVisible())
                    save = w;
            return chosen && chosen->isChecked() && save;
        }))
        return false;
    QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    screen.settle();
    return true;
}

} // namespace e2e
