/*
 * Draws a square rounded frame and leaves the picture to a child widget laid one border width
 * inside it. The constructor decides once which look applies: an address that isn't blank creates
 * the child, and without one paintEvent puts the fallback icon in the frame. When a picture cannot
 * be shown, the child's error builder supplies the same icon as a label. Selection and theme
 * affect only colours looked up at paint time, so a change of either just asks for a repaint.
 */
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>

#include <cmath>

namespace {

constexpr qreal kAvatarBorder = 1;

QColor avatarPrimaryAt(qreal alpha)
{
    QColor c = AppColors::primary();
    c.setAlphaF(alpha);
    return c;
}

QWidget* avatarFallbackGlyph(MaterialIcon icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("avatarFallbackIcon"));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setPixmap(materialicons::pixmap(icon, qRound(customSizeScaler(22)), AppColors::primary(), label->devicePixelRatioF()));
    return label;
}

} // namespace

BusinessProfileListAvatar::BusinessProfileListAvatar(qreal size, const QString& imageAddress, bool isBusiness, bool selected,
                                                     QWidget* parent)
    : QWidget(parent),
      m_size(size),
      m_business(isBusiness),
      m_selected(selected)
{
    setObjectName(QStringLiteral("businessProfileListAvatar"));
    setFixedSize(sizeHint());
    const QString address = imageAddress.trimmed();
    if (!address.isEmpty()) {
        // The frame takes a border from both sides, so a size of 40 leaves 38 for the picture. The
        // clamp keeps a very small size from giving a negative side.
        const int inner = std::max(0, int(std::lround(size - 2 * kAvatarBorder)));
        CachedNetworkImageCustomer::Options options;
        options.source = address;
        options.width = inner;
        options.height = inner;
        options.fit = ImageFit::cover;
        // The inner corner is tighter by the border so that it runs parallel to the frame's: a
        // scaled radius of 12 gives 11.
        options.radius = CornerRadii::all(std::max<qreal>(0, customSizeScaler(12) - kAvatarBorder));
        options.placeholderBuilder = [](const QString&, QWidget* parent) -> QWidget* {
            return new KitSpinner(customSizeScaler(18), 1.5, avatarPrimaryAt(0.55), parent);
        };
        // Worked out now and captured by value, so the builder needs nothing from this avatar when
        // it runs.
        const MaterialIcon icon = fallbackIcon();
        options.errorBuilder = [icon](const QString&, const QString&, QWidget* parent) -> QWidget* {
            return avatarFallbackGlyph(icon, parent);
        };
        m_picture = new CachedNetworkImageCustomer(std::move(options), this);
        m_picture->move(int(kAvatarBorder), int(kAvatarBorder));
    }
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

void BusinessProfileListAvatar::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QColor BusinessProfileListAvatar::frameFill() const
{
    return m_selected ? avatarPrimaryAt(0.12) : AppColors::instance().cardSurface;
}

QColor BusinessProfileListAvatar::frameBorder() const
{
    return m_selected ? avatarPrimaryAt(0.20) : AppColors::instance().shade200;
}

QSize BusinessProfileListAvatar::sizeHint() const
{
    const int side = std::max(0, int(std::lround(m_size)));
    return {side, side};
}

void BusinessProfileListAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = customSizeScaler(12);
    // A pen is centred on its path, so the path moves in by half the border. With a border of 1
    // the stroke then covers just the outermost pixel instead of being half cut off.
    const QRectF frame = QRectF(rect()).adjusted(kAvatarBorder / 2, kAvatarBorder / 2, -kAvatarBorder / 2, -kAvatarBorder / 2);
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    painter.setPen(QPen(frameBorder(), kAvatarBorder));
    painter.setBrush(frameFill());
    painter.drawPath(path);
    // The child shows its own icon on failure, so drawing one here as well would put a second icon
    // beneath it.
    if (m_picture)
        return;
    const int side = qRound(customSizeScaler(22));
    QRect box(0, 0, side, side);
    box.moveCenter(rect().center());
    painter.drawPixmap(box, materialicons::pixmap(fallbackIcon(), side, AppColors::primary(), devicePixelRatioF()));
}
