/*
 * Shows a round, ringed picture by sharing the work between the widget and a child. The
 * constructor fixes the size and, for an address that is not blank, places a
 * CachedNetworkImageCustomer inside the ring. paintEvent draws the ring and a faint fill under
 * that child, and draws the person icon itself only when no child was made. With a child, the same
 * icon at the same size comes from its error builder.
 */
#include "app/custom_widgets/visuals/ring_avatar.h"

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <cmath>

namespace {

QWidget* personGlyph(int side, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("ringAvatarFallbackIcon"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setPixmap(materialicons::pixmap(MaterialIcon::person, side, AppColors::primary(), label->devicePixelRatioF()));
    return label;
}

} // namespace

// Side and ring are scaled once and kept in pixels: a negative size becomes 0, and the ring is at
// least 2 wide at any scale.
RingAvatar::RingAvatar(qreal size, const QString& imageAddress, QWidget* parent)
    : QWidget(parent),
      m_side(std::max(0, int(std::lround(customSizeScaler(size))))),
      m_ring(std::max<qreal>(2, customSizeScaler(3)))
{
    setObjectName(QStringLiteral("ringAvatar"));
    setFixedSize(sizeHint());
    const QString address = imageAddress.trimmed();
    if (!address.isEmpty()) {
        // The picture sits inside the ring, a hair apart from it.
        const int inset = int(std::ceil(m_ring + 1));
        // At size 40 and scale 1 the ring is 3, so the inset is ceil(4) = 4 and the picture 32
        // across; a tiny circle stops at 0.
        const int inner = std::max(0, m_side - 2 * inset);
        CachedNetworkImageCustomer::Options options;
        options.source = address;
        options.width = inner;
        options.height = inner;
        options.fit = ImageFit::cover;
        options.radius = CornerRadii::all(inner / 2.0);
        options.placeholderBuilder = [](const QString&, QWidget* parent) -> QWidget* {
            return new KitSpinner(customSizeScaler(18), 1.5, AppColors::primary(), parent);
        };
        const int glyph = qRound(m_side * 0.45);
        // The glyph size is captured by value because the builder is kept in the options and may
        // run after this constructor's locals are gone.
        options.errorBuilder = [glyph](const QString&, const QString&, QWidget* parent) -> QWidget* {
            return personGlyph(glyph, parent);
        };
        m_picture = new CachedNetworkImageCustomer(std::move(options), this);
        m_picture->move(inset, inset);
    }
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QColor RingAvatar::ringColour() const
{
    return m_ringColour.value_or(AppColors::primary());
}

void RingAvatar::setRingColour(std::optional<QColor> colour)
{
    m_ringColour = std::move(colour);
    update();
}

QSize RingAvatar::sizeHint() const
{
    return {m_side, m_side};
}

void RingAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = m_ring / 2;
    // The pen straddles its path, so the circle is pulled in by half the ring to keep the whole
    // stroke inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(half, half, -half, -half);
    QColor fill = AppColors::primary();
    fill.setAlphaF(0.08);
    painter.setPen(QPen(ringColour(), m_ring));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    if (m_picture)
        return;
    const int side = qRound(m_side * 0.45);
    QRect box(0, 0, side, side);
    box.moveCenter(rect().center());
    painter.drawPixmap(box, materialicons::pixmap(MaterialIcon::person, side, AppColors::primary(), devicePixelRatioF()));
}
