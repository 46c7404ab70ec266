// Remembers where the last mouse press on a widget landed (a list's viewport), so the click that
// follows can tell which part of a row it hit: the heart from the card, a line's control from
// the line. It only watches: the press still reaches the widget.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPoint>

class QWidget;

namespace kit {

class PressPoint final : public QObject {
public:
    // Watches `watched` and lives as long as it does.
    explicit PressPoint(QWidget* watched);
    QPoint at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kit
