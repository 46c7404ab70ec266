/*
 * Draws a business row and the placeholder shown while rows load. The row lays out child widgets
 * for its content and paints only the card behind them, with colours chosen from the inactive,
 * selected and hover states. setState changes those states in place, and a left press and release
 * inside the card runs the callback given at construction. The placeholder has no children:
 * rowRects gives the boxes that both its size and its painting are based on. Row and placeholder
 * repaint when the theme changes, as colours are looked up during painting.
 */
#include "app/modules/change_user_profile/shared/widgets/business_item.h"

#include "app/base/account_status.h"
#include "app/shell/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/visuals/business_office_type_pill.h"
#include "app/custom_widgets/visuals/business_profile_list_avatar.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/theme_state.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace change_profile_item {

// Design sizes, not pixels: they go through customSizeScaler or scaled() before use.
constexpr qreal kAvatar = 40;
constexpr qreal kPadding = 12;
constexpr qreal kRadius = 12;
constexpr qreal kRowGap = 10;

// Layouts and fixed sizes need whole pixels, painting doesn't: where the scaler gives 12.5, this
// returns 13 while the paint code keeps 12.5.
int scaled(qreal design)
{
    return qRound(customSizeScaler(design));
}

// The green "Business" chip: a dot and the word on a light green ground.
class TypeChip final : public QWidget {
public:
    explicit TypeChip(QWidget* parent) : QWidget(parent), m_text(TranslationKeys::textBusiness())
    {
        setObjectName(QStringLiteral("businessTypeChip"));
        m_font = dialog_parts::dialogFont(11, 600);
        // Comes after the font is set, because sizeHint measures the word with m_font. The size is
        // fixed from here on.
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(m_font);
        // Left margin, dot, gap and right margin add up to 28, plus the word. At scale 1 a word 50
        // wide and 15 high gives 78 x 27. paintEvent uses the same parts, so a change here must be
        // made there too.
        return {scaled(8 + 6 + 6 + 8) + metrics.horizontalAdvance(m_text), scaled(6) * 2 + metrics.height()};
    }
    const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor green = QColor(0x16A34A);
        p.setPen(Qt::NoPen);
        p.setBrush(dialog_parts::withOpacity(green, ThemeState::instance().isDark().value() ? 0.22 : 0.12));
        const QRectF box = QRectF(rect());
        // A radius of half the height makes the ends full half circles.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const qreal dot = customSizeScaler(6);
        p.setBrush(green);
        p.drawEllipse(QRectF(customSizeScaler(8), (box.height() - dot) / 2, dot, dot));
        p.setPen(dialog_parts::themed(0xFF15803D, 0xFF4ADE80));
        p.setFont(m_font);
        // The word starts after margin, dot and gap, at 8 + 6 + 6 = 20 for scale 1, which leaves
        // the 8 on the right free.
        p.drawText(box.adjusted(customSizeScaler(8) + dot + customSizeScaler(6), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   m_text);
    }

private:
    QString m_text;
    QFont m_font;
};

} // namespace change_profile_item

using change_profile_item::scaled;

// m_tappable is initialised from m_inactive, so m_inactive must stay declared before it in the
// class.
ChangeProfileBusinessItem::ChangeProfileBusinessItem(const Business& business, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      m_id(business.id),
      m_inactive(BusinessStatusUtils::isInactive(business.status)),
      m_tappable(!m_inactive),
      m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("businessItem_") + business.id);
    // Makes Qt repaint the row when the pointer enters or leaves; paintEvent reads underMouse()
    // for the hover tint.
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    const int pad = scaled(change_profile_item::kPadding);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(scaled(12));

    m_avatar =
        new BusinessProfileListAvatar(customSizeScaler(change_profile_item::kAvatar), business.imageUrl, true, false, this);
    row->addWidget(m_avatar, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(4));
    auto* nameLine = new QHBoxLayout;
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->setSpacing(scaled(8));
    auto* name =
        new dialog_parts::TextBlock(business.name, dialog_parts::dialogFont(15, 600), 0xFF0F172A, 0xFFF1F5F9, 1.3, 1, this);
    name->setObjectName(QStringLiteral("businessItemName"));
    // The name takes what it needs and gives way (cut with an ellipsis) before the pill does.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    nameLine->addWidget(name, 0);
    auto* pill = new BusinessOfficeTypePill(business, this);
    nameLine->addWidget(pill, 0, Qt::AlignVCenter);
    // Takes the width left over, so the pill stays next to a short name instead of drifting to the
    // right.
    nameLine->addStretch(1);
    column->addLayout(nameLine);
    const QString address = business.addressInfo.address.trimmed();
    // A blank address adds no widget, so the column gets no empty line or extra spacing for it.
    if (!address.isEmpty()) {
        auto* addressText =
            new dialog_parts::TextBlock(address, dialog_parts::dialogFont(13, 500), 0xFF64748B, 0xFF94A3B8, 1.35, 2, this);
        addressText->setObjectName(QStringLiteral("businessItemAddress"));
        column->addWidget(addressText);
    }
    if (m_inactive) {
        auto* inactive = new QLabel(TranslationKeys::textInactive(), this);
        inactive->setObjectName(QStringLiteral("businessItemInactive"));
        inactive->setTextFormat(Qt::PlainText);
        inactive->setFont(dialog_parts::dialogFont(12, 600));
        inactive->setStyleSheet(QStringLiteral("color:#EF4444;"));
        column->addWidget(inactive);
    }
    row->addLayout(column, 1);
    row->addWidget(new change_profile_item::TypeChip(this), 0, Qt::AlignTop);
    // The states passed equal the current ones, so for an active business only the cursor test in
    // setState lets this call through to set the hand.
    setState(false, m_tappable);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

void ChangeProfileBusinessItem::setState(bool selected, bool tappable)
{
    // Inactive wins over the caller: setState(true, true) on an inactive row marks it selected but
    // leaves it untappable with the arrow cursor.
    tappable = tappable && !m_inactive;
    // Skips the repaint when nothing changes. The cursor is compared as well because a new widget
    // starts with the arrow even if it is tappable.
    if (selected == m_selected && tappable == m_tappable
        && cursor().shape() == (tappable ? Qt::PointingHandCursor : Qt::ArrowCursor))
        return;
    m_selected = selected;
    m_tappable = tappable;
    m_avatar->setSelected(selected);
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// Inactive is tested before selected, here and in borderColor, so an inactive card stays grey even
// when it is the stored default.
QColor ChangeProfileBusinessItem::fillColor() const
{
    if (m_inactive)
        return dialog_parts::withOpacity(dialog_parts::themed(0xFFCBD5E1, 0xFF475569), 0.45);
    if (m_selected)
        return dialog_parts::withOpacity(AppColors::primary(), 0.07);
    return AppColors::instance().cardSurface;
}

QColor ChangeProfileBusinessItem::borderColor() const
{
    if (m_inactive)
        return dialog_parts::themed(0xFFCBD5E1, 0xFF475569);
    if (m_selected)
        return AppColors::primary();
    return dialog_parts::themed(0xFFE2E8F0, 0xFF334155);
}

void ChangeProfileBusinessItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = fillColor();
    // Hover tints only a row that would react to a tap, and never covers the stronger tint of the
    // selected one.
    if (m_tappable && underMouse() && !m_selected)
        fill = dialog_parts::withOpacity(AppColors::primary(), 0.04);
    const qreal width = m_selected ? 1.5 : 1.0;
    p.setPen(QPen(borderColor(), width));
    p.setBrush(fill);
    const qreal radius = customSizeScaler(change_profile_item::kRadius);
    // The pen is centred on the outline, so half its width would fall outside the widget and be
    // cut off. Insets of 0.75 for the selected border and 0.5 for the plain one keep it whole.
    const qreal inset = width / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

void ChangeProfileBusinessItem::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag and so cancels the tap.
    // The event isn't handed to QWidget, which would ignore it and pass it to the parent.
    m_pressed = event->button() == Qt::LeftButton;
}

void ChangeProfileBusinessItem::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressed = std::exchange(m_pressed, false);
    // Tappability is read at the release, so a row disabled during the press does nothing. Letting
    // go outside the card cancels the tap.
    if (pressed && m_tappable && rect().contains(event->position().toPoint()) && m_onTap) {
        auto tapped = m_onTap; // the tap may replace this row
        tapped();
    }
}

// ---------------------------------------------------------------------------------------------

ShimmerBusinessItem::ShimmerBusinessItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shimmerBusinessItem"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    kitticker::animate(this);
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

// At scale 1 a row is 40 + 2 * 12 = 64 high and the next starts 10 below it, so tops fall at 0,
// 74, 148 and so on, and the eighth row runs from 518 to 582.
std::vector<QRectF> ShimmerBusinessItem::rowRects(qreal width) const
{
    const qreal height = customSizeScaler(change_profile_item::kAvatar + 2 * change_profile_item::kPadding);
    const qreal gap = customSizeScaler(change_profile_item::kRowGap);
    std::vector<QRectF> rows;
    for (int i = 0; i < kRows; ++i)
        rows.emplace_back(0, i * (height + gap), width, height);
    return rows;
}

QSize ShimmerBusinessItem::sizeHint() const
{
    // The 360 is only a preferred width; the height doesn't depend on it, which is why the
    // constructor can fix the height up front.
    const std::vector<QRectF> rows = rowRects(customSizeScaler(360));
    // Rounded up with one pixel to spare, so the last bottom border isn't cut: 582 gives 583.
    return {qRound(customSizeScaler(360)), qCeil(rows.back().bottom()) + 1};
}

void ShimmerBusinessItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read once per paint, so the blocks of all rows show the same moment of the sweep.
    const double phase = shimmer::phase();
    const QColor border = dialog_parts::themed(0xFFE2E8F0, 0xFF334155);
    const qreal pad = customSizeScaler(change_profile_item::kPadding);
    const qreal radius = customSizeScaler(change_profile_item::kRadius);
    for (const QRectF& row : rowRects(width())) {
        // Half a pixel in on each side keeps the 1-wide border inside the row's box.
        const QRectF box = row.adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, radius, radius);
        const qreal square = customSizeScaler(40);
        const QRectF avatar(row.left() + pad, row.top() + pad, square, square);
        shimmer::block(p, avatar, customSizeScaler(8), phase);
        const qreal left = avatar.right() + customSizeScaler(12);
        const qreal barsHeight = customSizeScaler(16 + 6 + 15);
        // Centres both bars as one group: at scale 1 they take 16 + 6 + 15 = 37 of the 64, so the
        // first starts 13.5 below the row's top and the second 22 further down.
        const qreal top = row.center().y() - barsHeight / 2;
        shimmer::block(p, QRectF(left, top, customSizeScaler(150), customSizeScaler(16)), customSizeScaler(4), phase);
        shimmer::block(p, QRectF(left, top + customSizeScaler(16 + 6), customSizeScaler(100), customSizeScaler(15)),
                       customSizeScaler(4), phase);
        const qreal end = customSizeScaler(20);
        shimmer::block(p, QRectF(row.right() - pad - end, row.center().y() - end / 2, end, end), customSizeScaler(4), phase);
    }
}
