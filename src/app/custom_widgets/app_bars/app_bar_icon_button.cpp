#include "app/custom_widgets/app_bars/app_bar_icon_button.h"

#include "framework/subscription.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>

struct AppBarIconButton::ThemeHook {
    fw::Subscription sub;
};

AppBarIconButton::AppBarIconButton(MaterialIcon icon, qreal iconSize, qreal padding, std::function<QColor()> tint,
                                   QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_iconSize(iconSize), m_padding(padding), m_tint(std::move(tint)),
      m_theme(std::make_unique<ThemeHook>())
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    const int side = qRound(iconSize + 2 * padding);
    setFixedSize(side, side);
    m_theme->sub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

AppBarIconButton::~AppBarIconButton() = default;

QSize AppBarIconButton::sizeHint() const
{
    const int side = qRound(m_iconSize + 2 * m_padding);
    return {side, side};
}

void AppBarIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_tint();
    if (isDown()) {
        QColor wash = colour;
        wash.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
    }
    const int size = qRound(m_iconSize);
    const QPixmap glyph = materialicons::pixmap(m_icon, size, colour, devicePixelRatioF());
    const QPointF origin((width() - size) / 2.0, (height() - size) / 2.0);
    painter.drawPixmap(origin, glyph);
}
