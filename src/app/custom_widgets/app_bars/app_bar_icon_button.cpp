#include "app/custom_widgets/app_bars/app_bar_icon_button.h"

#include "framework/subscription.h"
#include "app/theme/theme_state.h"

#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

struct AppBarIconButton::ThemeHook {
    fw::Subscription sub;
    std::unique_ptr<QSvgRenderer> picture; // read once, drawn at every paint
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

AppBarIconButton::AppBarIconButton(const QString& picture, qreal iconSize, qreal padding, std::function<QColor()> tint,
                                   QWidget* parent)
    : AppBarIconButton(MaterialIcon{}, iconSize, padding, std::move(tint), parent)
{
    m_picture = picture;
    m_theme->picture = std::make_unique<QSvgRenderer>(picture);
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
    const QPointF origin((width() - size) / 2.0, (height() - size) / 2.0);
    if (m_picture.isEmpty()) {
        painter.drawPixmap(origin, materialicons::pixmap(m_icon, size, colour, devicePixelRatioF()));
        return;
    }
    // The picture's shape in the tint: drawn at the screen's density, then its pixels recoloured.
    const qreal ratio = devicePixelRatioF();
    QImage shape(QSize(qCeil(size * ratio), qCeil(size * ratio)), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter onShape(&shape);
        m_theme->picture->render(&onShape, QRectF(QPointF(0, 0), shape.size()));
        onShape.setCompositionMode(QPainter::CompositionMode_SourceIn);
        onShape.fillRect(shape.rect(), colour);
    }
    shape.setDevicePixelRatio(ratio);
    painter.drawImage(origin, shape);
}
