#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// The widgets under `root` whose C++ type is T (or derives from it), optionally of one object
// name. A widget class without Q_OBJECT has no meta-object of its own, so findChildren<T*> and
// qobject_cast<T*> answer by its nearest base that has one and hand back widgets of other types:
// reading such a pointer as a T is undefined and crashed now and then.
template <typename T>
QList<T*> widgetsOf(const QObject* root, const QString& objectName = QString())
{
    QList<T*> found;
    const QList<QWidget*> widgets =
        objectName.isNull() ? root->findChildren<QWidget*>() : root->findChildren<QWidget*>(objectName);
    for (QWidget* widget : widgets)
        if (auto* typed = dynamic_cast<T*>(widget))
            found << typed;
    return found;
}
