#include "app/custom_widgets/visuals/notification_badge.h"

#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>

QString NotificationBadge::textFor(int count, BadgeCap cap)
{
    if (count < 1)
        return {};
    return count < 100 || cap == BadgeCap::none ? QString::number(count) : QStringLiteral("99+");
}

NotificationBadge::NotificationBadge(int count, QWidget* parent, BadgeCap cap) : QWidget(parent), m_text(textFor(count, cap))
{
    setFixedSize(sizeHint());
    setAccessibleName(m_text);
}

QSize NotificationBadge::sizeHint() const
{
    if (m_text.isEmpty())
        return {0, 0};
    const QRectF badge = badgeRect();
    return {qRound(badge.width() + 2 * customSizeScaler(5)), qRound(badge.height())};
}

QRectF NotificationBadge::badgeRect() const
{
    if (m_text.isEmpty())
        return {};
    // A circle for one or two figures, a pill for three; a longer uncapped count widens it.
    const qreal width = customSizeScaler(m_text.size() < 3 ? 20 : 30 + 6 * (m_text.size() - 3));
    return {customSizeScaler(5), 0, width, customSizeScaler(20)};
}

void NotificationBadge::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge = badgeRect();
    QPainterPath path;
    const qreal radius = badge.height() / 2; // a circle, or a pill when wider
    path.addRoundedRect(badge, radius, radius);
    painter.fillPath(path, QColor(0xDC2626));
    QFont font = this->font();
    font.setPixelSize(qRound(customSizeScaler(10)));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, m_text);
}

QWidget* customNotificationIcon(int count, QWidget* parent, BadgeCap cap)
{
    return new NotificationBadge(count, parent, cap);
}

QIcon notificationBadgeIcon(int count)
{
    if (count < 1)
        return {};
    NotificationBadge badge(count);
    badge.resize(badge.sizeHint());
    // Drawn on a clear pixmap without the widget's window background: a grab of a widget that is
    // not shown fills its rectangle with the window colour, a white box around the pill.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(badge.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    badge.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return QIcon(pixmap);
}
