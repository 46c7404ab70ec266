/*
 * Paints a square button from either a font glyph or an SVG recoloured to one tint, and builds a
 * labelled tool button with normal and disabled colours. Both constructors of the square button
 * share one set-up, and paintEvent picks the source by whether m_picture is empty. The tint
 * callback runs afresh at each paint, so a theme change needs no more than a repaint. The labelled
 * button instead takes its colours and pixmaps once, when it is built.
 */
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"

#include "framework/subscription.h"
#include "app/theme/theme_state.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtCore/QtMath>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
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
    // Padding counts on both sides: icon 22 with padding 6 gives a side of 34.
    const int side = qRound(iconSize + 2 * padding);
    setFixedSize(side, side);
    m_theme->sub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

AppBarIconButton::AppBarIconButton(const QString& picture, qreal iconSize, qreal padding, std::function<QColor()> tint,
                                   QWidget* parent)
    : AppBarIconButton(MaterialIcon{}, iconSize, padding, std::move(tint), parent)
{
    // The delegated constructor stored a default glyph; a non-empty path makes paintEvent pass
    // over it.
    m_picture = picture;
    m_theme->picture = std::make_unique<QSvgRenderer>(picture);
}

// Defined here, where ThemeHook is complete, because unique_ptr needs the full type to delete it.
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
    // The callback must hold a target, since calling an empty std::function throws. One call
    // serves both the wash and the icon, so they match.
    const QColor colour = m_tint();
    if (isDown() && m_pressWash) {
        QColor wash = colour;
        wash.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
    }
    const int size = qRound(m_iconSize);
    // Dividing by 2.0 keeps half pixels: a side of 35 around a 22 icon starts at 6.5.
    const QPointF origin((width() - size) / 2.0, (height() - size) / 2.0);
    if (m_picture.isEmpty()) {
        painter.drawPixmap(origin, materialicons::pixmap(m_icon, size, colour, devicePixelRatioF()));
        return;
    }
    // The picture's shape in the tint: drawn at the screen's density, then its pixels recoloured.
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that a fractional density loses no edge: 22 at ratio 1.25 is 27.5, so 28
    // pixels.
    QImage shape(QSize(qCeil(size * ratio), qCeil(size * ratio)), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn with the outer one.
        QPainter onShape(&shape);
        m_theme->picture->render(&onShape, QRectF(QPointF(0, 0), shape.size()));
        // SourceIn keeps the alpha already in the image and takes the colour from the fill, so it
        // must be set after the picture is rendered.
        onShape.setCompositionMode(QPainter::CompositionMode_SourceIn);
        onShape.fillRect(shape.rect(), colour);
    }
    // Set only after painting, so the steps above work in plain pixels; from here the image
    // measures about m_iconSize logical pixels again.
    shape.setDevicePixelRatio(ratio);
    painter.drawImage(origin, shape);
}

QToolButton* appBarLabelledAction(MaterialIcon icon, const QString& label, const QString& objectName, const QColor& muted,
                                  QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    // Shown as written: an "&" is no shortcut mark here.
    button->setText(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setAccessibleName(label);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    const QColor primary = AppColors::primary();
    QColor faded = muted;
    faded.setAlphaF(0.45);
    const int size = qRound(customSizeScaler(20));
    const qreal ratio = button->devicePixelRatioF();
    QIcon glyph;
    glyph.addPixmap(materialicons::pixmap(icon, size, primary, ratio), QIcon::Normal);
    glyph.addPixmap(materialicons::pixmap(icon, size, faded, ratio), QIcon::Disabled);
    button->setIcon(glyph);
    button->setIconSize(QSize(size, size));
    QPalette ink = button->palette();
    // Both groups are set so that the label keeps its colour when the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        ink.setColor(group, QPalette::ButtonText, primary);
    ink.setColor(QPalette::Disabled, QPalette::ButtonText, faded);
    button->setPalette(ink);
    QFont strong = button->font();
    strong.setWeight(QFont::DemiBold);
    button->setFont(strong);
    return button;
}
