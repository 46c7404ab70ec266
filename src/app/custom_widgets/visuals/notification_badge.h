// The red count badge of tabs and list headers: nothing below 1, the count up to 99, "99+" from
// 100 on (a wider pill then), with 5 of space either side. Uncapped, it shows the whole count in
// a pill as wide as the figure needs (a wide desktop card has the room for it).
#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

enum class BadgeCap { at99, none };

class NotificationBadge : public QWidget {
public:
    explicit NotificationBadge(int count, QWidget* parent = nullptr, BadgeCap cap = BadgeCap::at99);

    // The text shown for a count; empty below 1.
    static QString textFor(int count, BadgeCap cap = BadgeCap::at99);
    const QString& text() const { return m_text; }
    // The badge itself, without the space either side; empty below 1.
    QRectF badgeRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

// The badge for a count (the kit's customNotificationIcon).
QWidget* customNotificationIcon(int count, QWidget* parent = nullptr, BadgeCap cap = BadgeCap::at99);

// The badge for a count as an icon, for a tab bar that draws it after the label; a null icon
// below 1.
QIcon notificationBadgeIcon(int count);
