/*
 * Builds one picture widget in the constructor, whose natural size fills in any side the options
 * leave open. The box is computed from those sides plus padding; the size hint, the picture's
 * geometry and the background painting all start from that same box, centred in whatever room the
 * widget gets. Hover changes flow from the enter and leave events into a tween on the tileScale
 * property, whose setter places the picture and adds or removes the drawing effect. The picture
 * must exist before any size is asked for, because the size is read from it.
 */
#include "app/custom_widgets/visuals/custom_icon.h"

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/images/product_image_placeholder_util.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/custom_widgets/visuals/svg_color_changer.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsEffect>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>

namespace {
QColor customIconDarkGrey()
{
    return appThemeIsDarkMode().value() ? QColor(0xCBD5E1) : QColor(0x475569);
}

// An absent side stays absent, so callers can still tell "no constraint" from a number; infinity
// and not-a-number become 24 because they cannot be rounded to a pixel size.
std::optional<qreal> customIconFinite(std::optional<qreal> side)
{
    if (side && !std::isfinite(*side))
        return 24.0;
    return side;
}

} // namespace

// Draws the tile scaled about its centre; the drawing may reach past the widget's own box, as a
// transform does, while the layout keeps the box.
class GrowEffect : public QGraphicsEffect {
public:
    explicit GrowEffect(QObject* parent) : QGraphicsEffect(parent) {}
    void setScale(qreal scale)
    {
        m_scale = scale;
        updateBoundingRect();
        update();
    }
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // Below 1 the factor is held at 1, so a shrunken tile still claims its full box. At scale
        // 1.1 a 40-wide rect becomes 44 wide and reaches 2 units past each side; without this the
        // grown edges would be cut off.
        const qreal grow = std::max<qreal>(1.0, m_scale);
        const QPointF centre = rect.center();
        return QRectF(centre.x() - rect.width() * grow / 2, centre.y() - rect.height() * grow / 2, rect.width() * grow,
                      rect.height() * grow);
    }

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        const QSizeF size = pixmap.deviceIndependentSize();
        const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->translate(centre);
        painter->scale(m_scale, m_scale);
        painter->translate(-centre);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    qreal m_scale = 1.0;
};

namespace {

QLabel* customIconGlyph(MaterialIcon icon, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(materialicons::pixmap(icon, size, customIconDarkGrey(), label->devicePixelRatioF()));
    return label;
}
} // namespace

QWidget* CustomIcon::buildFallback(const QString& businessType, std::optional<qreal> width,
                                   std::optional<qreal> height, ImageFit fit, QWidget* parent)
{
    width = customIconFinite(width);
    height = customIconFinite(height);
    QWidget* fallback = nullptr;
    if (businessType.trimmed().isEmpty()) {
        // The first positive side wins, width before height: no width and a height of 30 gives a
        // 30 glyph, and two absent or zero sides give 24.
        const qreal side = width.value_or(0) > 0 ? *width : height.value_or(0) > 0 ? *height : 24;
        fallback = customIconGlyph(MaterialIcon::brokenImage, qRound(side), parent);
    } else {
        ProductImagePlaceholderUtil::Options options;
        options.borderRadius = 8;
        options.businessType = businessType;
        options.fit = fit;
        options.innerSpacing = QMargins(8, 8, 8, 8);
        options.width = qRound(width.value_or(0));
        options.height = qRound(height.value_or(0));
        fallback = ProductImagePlaceholderUtil::build(options, parent);
    }
    // The constructor names a picture only when it has no name yet, so this name survives and
    // marks the fallback.
    fallback->setObjectName(QStringLiteral("customIconFallback"));
    return fallback;
}

CustomIcon::CustomIcon(Options options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    m_picture = buildPicture();
    if (m_picture->objectName().isEmpty())
        m_picture->setObjectName(QStringLiteral("customIconPicture"));
    m_picture->setParent(this);
    if (m_options.onTap && m_options.clickCursor)
        setCursor(Qt::PointingHandCursor);
    const QSize hint = sizeHint();
    setMinimumSize(hint);
}

QWidget* CustomIcon::buildPicture()
{
    const auto fallback = [this](QWidget* parent) {
        return buildFallback(m_options.businessType, m_options.width, m_options.height, m_options.fit, parent);
    };
    const auto fromAsset = [&](bool alwaysSvg) -> QWidget* {
        SvgColorChanger::Options svg;
        svg.assetPath = m_options.source;
        svg.alwaysSvg = alwaysSvg;
        if (m_options.width && std::isfinite(*m_options.width))
            svg.width = qRound(*m_options.width);
        if (m_options.height && std::isfinite(*m_options.height))
            svg.height = qRound(*m_options.height);
        svg.fit = m_options.fit;
        auto* view = new SvgColorChanger(svg);
        // A failed load is known right after construction, so the view is deleted before it is
        // ever shown and the fallback takes its place.
        if (view->state() != SvgColorChanger::State::failed)
            return view;
        delete view;
        return fallback(nullptr);
    };
    switch (m_options.kind) {
    case ImageType::asset:
        return fromAsset(false); // told apart by the file name
    case ImageType::network: {
        CachedNetworkImageCustomer::Options net;
        net.source = m_options.source;
        const auto finite = [](std::optional<qreal> side) -> std::optional<int> {
            if (side && std::isfinite(*side))
                return qRound(*side);
            return std::nullopt;
        };
        net.width = finite(m_options.width);
        net.height = finite(m_options.height);
        net.fit = m_options.fit;
        // While it loads: a small turning ring of stroke 1.5, centred.
        // The indicator's own 36, smaller when the box is.
        const int shorter = std::min(net.width.value_or(36), net.height.value_or(36));
        // With both sides absent the ring is 36; a 20 by 50 box gives 20, and a 4 by 4 box is
        // raised to 8.
        const qreal diameter = std::clamp(shorter, 8, 36);
        net.placeholderBuilder = [diameter](const QString&, QWidget* parent) -> QWidget* {
            auto* ring = new KitSpinner(diameter, 1.5, AppColors::primary(), parent);
            ring->setObjectName(QStringLiteral("customIconLoading"));
            return ring;
        };
        net.errorBuilder = [fallback](const QString&, const QString&, QWidget* parent) { return fallback(parent); };
        auto* view = new CachedNetworkImageCustomer(net);
        // An open side has no given size to hold the tile open; this minimum feeds boxSize, which
        // then cannot fall below 24 plus padding on that side.
        if (!net.width || !net.height)
            view->setMinimumSize(24, 24);
        return view;
    }
    case ImageType::svg:
        return fromAsset(true);
    case ImageType::customWidget:
        if (m_options.customWidget)
            return m_options.customWidget;
        return customIconGlyph(MaterialIcon::imageNotSupported,
                               qRound(m_options.width && std::isfinite(*m_options.width) ? *m_options.width : 24.0),
                               nullptr);
    }
    return fallback(nullptr);
}

QSizeF CustomIcon::boxSize() const
{
    const QSize inner = m_picture->sizeHint().expandedTo(m_picture->minimumSize());
    const auto side = [](std::optional<qreal> given, int natural, int pad) {
        // A finite given side beats the natural one, and padding is added to either: width 40 with
        // 4 on both sides makes 48, and an infinite width falls back to the picture's own.
        return given && std::isfinite(*given) ? *given + pad : qreal(natural + pad);
    };
    return {side(m_options.width, inner.width(), m_options.padding.left() + m_options.padding.right()),
            side(m_options.height, inner.height(), m_options.padding.top() + m_options.padding.bottom())};
}

QSize CustomIcon::sizeHint() const
{
    const QSizeF box = boxSize();
    return {int(std::ceil(box.width())), int(std::ceil(box.height()))};
}

QRectF CustomIcon::tileRect() const
{
    const QSizeF box = boxSize();
    QRectF tile(QPointF(0, 0), box);
    // When the layout gives more room than the box needs, the tile keeps its size in the middle: a
    // 48-wide box in a 100-wide widget runs from 26 to 74.
    tile.moveCenter(QRectF(rect()).center());
    return tile;
}

void CustomIcon::resizeEvent(QResizeEvent*)
{
    setTileScale(m_scale);
}

void CustomIcon::setTileScale(qreal scale)
{
    m_scale = scale;
    const QRectF tile = tileRect();
    m_picture->setGeometry(tile.marginsRemoved(QMarginsF(m_options.padding)).toAlignedRect());
    // The growth is drawn by an effect, kept only while it is needed (it draws through a picture).
    if (std::abs(scale - 1.0) > 1e-6) {
        if (!m_grow) {
            // setGraphicsEffect takes ownership, so this pointer is only borrowed and must be
            // cleared when the effect is removed.
            m_grow = new GrowEffect(this);
            setGraphicsEffect(m_grow);
        }
        m_grow->setScale(scale);
    } else if (m_grow) {
        setGraphicsEffect(nullptr); // deletes it
        m_grow = nullptr;
    }
    update();
}

std::optional<BoxDecoration> CustomIcon::currentDecoration() const
{
    if (m_hovered && m_options.hoverDecoration)
        return m_options.hoverDecoration;
    return m_options.decoration;
}

void CustomIcon::paintEvent(QPaintEvent*)
{
    const auto decoration = currentDecoration();
    if (!decoration)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = decoration->borderColor ? decoration->borderWidth : 0;
    // A pen is centred on its path, so the path moves in by half the border: a border of 2 on a
    // 48-wide tile runs the path from 1 to 47, and the stroke stays inside the tile.
    const QRectF tile = tileRect().adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath path;
    path.addRoundedRect(tile, decoration->radius, decoration->radius);
    if (decoration->color)
        painter.fillPath(path, *decoration->color);
    if (border > 0)
        painter.strokePath(path, QPen(*decoration->borderColor, border));
}

void CustomIcon::setHovered(bool hovered)
{
    // A repeated enter or leave stops here and does not start the tween again.
    if (!m_options.hoverEnabled || hovered == m_hovered)
        return;
    m_hovered = hovered;
    // The tween sets the property by name, so "tileScale" must match the Q_PROPERTY in the header.
    // The decoration switches at once while the scale follows over the duration.
    fw::tween(this, "tileScale", hovered ? m_options.hoverScale : 1.0, m_options.scaleDuration,
              QEasingCurve::OutCubic);
    update();
}

void CustomIcon::enterEvent(QEnterEvent*)
{
    setHovered(true);
}

void CustomIcon::leaveEvent(QEvent*)
{
    setHovered(false);
}

void CustomIcon::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting the button go outside the widget is not a tap, so a press can be called off by
    // dragging away.
    if (m_options.onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        m_options.onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
