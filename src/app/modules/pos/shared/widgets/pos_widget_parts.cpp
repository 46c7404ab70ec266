/*
 * Builds and paints small pieces that checkout and catalogue widgets share: the tinted icon well,
 * the on/off switch, a sale line's picture, a panel's title row and even padding. Measurements
 * named as design sizes stay in design units and pass through customSizeScaler where they are
 * used. The two painted widgets fix their size from their own sizeHint in the constructor and
 * choose their colours while painting, while the free functions hand back plain Qt objects for the
 * caller to place.
 */
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/models/product.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace pos_ui {

ModeColor primaryAt(qreal opacity)
{
    const QColor tint = colourAtOpacity(AppColors::primary(), opacity);
    return {tint, tint};
}

ModeColor primary()
{
    return {AppColors::primary(), AppColors::primary()};
}

IconWell::IconWell(MaterialIcon icon, qreal designSize, qreal designIconSize, ModeColor iconColor, ModeColor fill,
                   qreal designRadius, QWidget* parent)
    : QWidget(parent),
      m_icon(icon),
      m_size(designSize),
      m_iconSize(designIconSize),
      m_iconColor(std::move(iconColor)),
      m_fill(std::move(fill)),
      m_radius(designRadius)
{
    // The hint is computed from m_size, so this call has to follow the member initialisers; inside
    // a constructor it reaches IconWell's own sizeHint, not one from a derived class.
    setFixedSize(sizeHint());
}

QSize IconWell::sizeHint() const
{
    // Rounding up keeps a fractional scaled side from cutting the rounded square: 37.2 becomes 38.
    const int side = int(std::ceil(customSizeScaler(m_size)));
    return {side, side};
}

void IconWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal radius = customSizeScaler(m_radius);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, m_fill.now());
    const int glyph = int(std::round(customSizeScaler(m_iconSize)));
    const QPixmap pixmap = materialicons::pixmap(m_icon, glyph, m_iconColor.now(), devicePixelRatioF());
    // The glyph is centred by halving the room left over: a 38 pixel well with a 20 pixel glyph
    // draws it at 9, 9.
    painter.drawPixmap(QPointF((width() - glyph) / 2.0, (height() - glyph) / 2.0), pixmap);
}

PosSwitch::PosSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize PosSwitch::sizeHint() const
{
    return {int(std::ceil(customSizeScaler(36))), int(std::ceil(customSizeScaler(20)))};
}

void PosSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At a scale of one the switch is 36 by 20, so the track is 34 by 18 and the knob 14 across.
    // Its left edge is at 3 when off and at 35 - 14 - 2 = 19 when on, two pixels from the track's
    // end either way.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    painter.fillPath(path, isChecked() ? AppColors::primary() : kBorder.now());
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(QColor(Qt::white));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

QWidget* linePicture(const Product& line, const QString& businessType, qreal designSize)
{
    ProductCachedNetworkImage::Options picture;
    // A blank first address leaves imageUrl unset, so the picture falls back on the business type.
    // The trimming is for the test only.
    if (const QString first = line.firstImage(); !first.trimmed().isEmpty())
        picture.imageUrl = first;
    picture.width = picture.height = int(customSizeScaler(designSize));
    // The cached copy has twice the shown side, 100 for a 50 pixel picture.
    picture.memCacheWidth = picture.memCacheHeight = 2 * picture.width;
    picture.fit = ImageFit::cover;
    picture.businessType = businessType;
    return new ProductCachedNetworkImage(std::move(picture));
}

QHBoxLayout* panelTitleRow(QWidget* owner, const QString& title, qreal titleScale, const QString& closeName,
                           std::function<void()> onClose)
{
    // The row has no parent yet, so the caller must add it to a layout; the label and the button
    // already belong to `owner`.
    auto* header = new QHBoxLayout;
    auto* label = new QLabel(title, owner);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // A scale of one leaves the size alone, so a font set in pixels is not given a point size.
    if (!qFuzzyCompare(titleScale, 1.0))
        font.setPointSizeF(font.pointSizeF() * titleScale);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    header->addWidget(label, 1);
    auto* close = new QToolButton(owner);
    close->setObjectName(closeName);
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    QObject::connect(close, &QToolButton::clicked, owner, std::move(onClose));
    header->addWidget(close);
    return header;
}

void padLayout(QBoxLayout* layout, qreal designPad, std::optional<qreal> designSpacing)
{
    const int pad = int(customSizeScaler(designPad));
    layout->setContentsMargins(pad, pad, pad, pad);
    if (designSpacing)
        layout->setSpacing(int(customSizeScaler(*designSpacing)));
}

} // namespace pos_ui
