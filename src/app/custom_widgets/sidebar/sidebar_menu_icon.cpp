/*
 * Chooses by the path whether to show a font glyph, a vector or a bitmap, loads the picture once
 * in the constructor, and tints it at paint time. A failed load is remembered and logged, and
 * painting then takes a glyph instead of the picture. Since the loaded picture stays untinted, a
 * colour change needs only a repaint.
 */
#include "app/custom_widgets/sidebar/sidebar_menu_icon.h"

#include "app/theme/material_icon.h"
#include "framework/log.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cmath>

namespace sidebar_menu_icon_glyphs {
// Glyphs of the Material icon font used only here.
constexpr auto outlinedCircle = static_cast<MaterialIcon>(0xe836);  // radio_button_unchecked
constexpr auto outlinedPicture = static_cast<MaterialIcon>(0xe3f4); // image
// The kit's icon tile draws an asset bitmap inside this inset (logical pixels, not scaled).
constexpr qreal kBitmapInset = 4;
} // namespace sidebar_menu_icon_glyphs

// Only the ending counts, not the content: "Menu.SVG" is a vector, while a path without an
// extension is a bitmap.
SidebarMenuIcon::Kind SidebarMenuIcon::kindOf(const QString& icon)
{
    if (icon.isEmpty())
        return Kind::outlinedCircle;
    if (icon.toLower().endsWith(QLatin1String(".svg")))
        return Kind::vector;
    return Kind::bitmap;
}

QString SidebarMenuIcon::resourcePath(const QString& icon)
{
    return QStringLiteral(":/") + icon;
}

// The kind is worked out from the member, not the moved-from parameter, which relies on m_icon
// being declared before m_kind.
SidebarMenuIcon::SidebarMenuIcon(QString icon, qreal size, QColor color, QWidget* parent)
    : QWidget(parent),
      m_icon(std::move(icon)),
      m_size(std::max<qreal>(0, size)),
      m_color(color),
      m_kind(kindOf(m_icon))
{
    setObjectName(QStringLiteral("sidebarMenuIcon"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through to the widget underneath, such as the menu row holding the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so that a fractional size is not cut: 22.5 gets a widget of 23.
    const int side = static_cast<int>(std::ceil(m_size));
    setFixedSize(side, side);
    switch (m_kind) {
    case Kind::outlinedCircle: break;
    case Kind::vector: {
        QFile file(resourcePath(m_icon));
        if (file.open(QIODevice::ReadOnly))
            m_svg = std::make_unique<QSvgRenderer>(file.readAll());
        // Covers both a file that did not open, which leaves no renderer, and one that opened but
        // did not parse.
        m_failed = !m_svg || !m_svg->isValid();
        break;
    }
    case Kind::bitmap:
        m_bitmap = QPixmap(resourcePath(m_icon));
        m_failed = m_bitmap.isNull();
        break;
    }
    if (m_failed)
        qCWarning(lcUi).noquote() << "[SidebarMenuIcon] asset not found:" << m_icon;
}

// Defined here, where QSvgRenderer is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
SidebarMenuIcon::~SidebarMenuIcon() = default;

void SidebarMenuIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize SidebarMenuIcon::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

SidebarMenuIcon* menuAssetIcon(const QColor& color, const QString& icon, qreal size, QWidget* parent)
{
    // A given parent owns the icon; without one the caller must delete it.
    return new SidebarMenuIcon(icon, size, color, parent);
}

bool isBundledAssetPath(const QString& path)
{
    // Looks at the text alone and does not check that the asset exists.
    return path.startsWith(QLatin1String("assets/")) || path.startsWith(QLatin1String("packages/"));
}

void SidebarMenuIcon::paintEvent(QPaintEvent*)
{
    using namespace sidebar_menu_icon_glyphs;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the exact size in the rounded-up widget, so 22.5 in 23 starts at 0.25.
    const QRectF box((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    const qreal dpr = devicePixelRatioF();
    auto glyph = [&](MaterialIcon icon, const QRectF& where) {
        // At least 1, so that a tiny box does not ask for an empty pixmap.
        const int side = std::max(1, static_cast<int>(std::lround(where.width())));
        painter.drawPixmap(where.topLeft(), materialicons::pixmap(icon, side, m_color, dpr));
    };
    if (m_kind == Kind::outlinedCircle) {
        glyph(outlinedCircle, box);
        return;
    }
    // Must return before the drawing below, which uses m_svg without a null check.
    if (m_failed) {
        if (m_kind == Kind::vector)
            glyph(outlinedPicture, box);
        else
            glyph(MaterialIcon::brokenImage, box.adjusted(kBitmapInset, kBitmapInset, -kBitmapInset, -kBitmapInset));
        return;
    }
    // The picture is drawn on its own layer, then every drawn pixel takes the tint.
    QImage layer(size() * dpr, QImage::Format_ARGB32_Premultiplied);
    // Lets the layer be drawn in logical coordinates: a 24-wide icon at a ratio of 2 has 48 pixels
    // across.
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised memory, and leftover alpha would show up as tint.
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is drawn onto the widget.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_kind == Kind::vector) {
            // A vector without a size of its own fills the box. Otherwise its shape is kept: 48 by
            // 24 in a box of 24 becomes 24 by 12, starting 6 down.
            const QSizeF own = m_svg->defaultSize().isEmpty() ? box.size() : QSizeF(m_svg->defaultSize());
            const QSizeF fitted = own.scaled(box.size(), Qt::KeepAspectRatio);
            m_svg->render(&lp, QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
        } else {
            const QRectF inner = box.adjusted(kBitmapInset, kBitmapInset, -kBitmapInset, -kBitmapInset);
            const QSizeF fitted = m_bitmap.deviceIndependentSize().scaled(inner.size(), Qt::KeepAspectRatio);
            // The target is in logical units, but the source rectangle is in the bitmap's own
            // pixels, so the whole bitmap is drawn at any pixel ratio.
            lp.drawPixmap(QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), m_bitmap,
                          QRectF(m_bitmap.rect()));
        }
        // SourceIn keeps the fill only as far as the layer is already covered: a half-covered
        // pixel gets half the tint, an empty one stays empty. Done directly on the widget, it
        // would also colour what lies behind the icon.
        lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        lp.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), m_color);
    }
    painter.drawImage(QPointF(0, 0), layer);
}
