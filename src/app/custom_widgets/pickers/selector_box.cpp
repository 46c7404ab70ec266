/*
 * Paints a bordered box with two glyphs and a shortened label, and runs one stored action from
 * either the mouse or the keyboard. The text is the only content that changes after construction;
 * colours and sizes are worked out at each paint.
 */
#include "app/custom_widgets/pickers/selector_box.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace kit {

namespace {

int boxPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

QFont boxFont()
{
    QFont font(QStringLiteral("CustomFont"));
    font.setPixelSize(boxPx(14));
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

SelectorBox::SelectorBox(pickers::Glyph leading, std::function<void()> onTap, QWidget* parent)
    : KeyActivated<Hoverable<QWidget>>(parent),
      m_leading(leading),
      m_onTap(std::move(onTap))
{
    // Reads the member, because the parameter has already been moved from.
    setKeyAction(m_onTap);
    // Without a focus policy the box could take no key presses.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SelectorBox::setText(const QString& text)
{
    // An unchanged text costs no repaint.
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    update();
}

QSize SelectorBox::sizeHint() const
{
    return {boxPx(240), boxPx(44)};
}

QSize SelectorBox::minimumSizeHint() const
{
    return {boxPx(120), boxPx(44)};
}

void SelectorBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the 1-wide outline whole inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = customSizeScaler(10);
    // Focus and hover look alike. The colours carry no alpha, and pick makes them opaque.
    const QColor border = hasFocus() || hovered() ? AppColors::primary() : pickers::pick(0xCBD5E1, 0x475569);
    p.setPen(QPen(border, 1));
    p.setBrush(pickers::pick(0xFFFFFF, 0x1E293B));
    p.drawRoundedRect(box, radius, radius);

    const int pad = boxPx(12);
    const int glyph = boxPx(20);
    const QColor ink = pickers::pick(0x1E293B, 0xF1F5F9);
    const QColor muted = pickers::pick(0x64748B, 0x94A3B8);
    pickers::drawGlyph(p, QRectF(pad, 0, glyph, height()), m_leading, glyph, muted);
    pickers::drawGlyph(p, QRectF(width() - pad - glyph, 0, glyph, height()), pickers::Glyph::arrowDropDown, glyph, muted);
    // The room is symmetrical: at a scale of 1, a width of 240 leaves 240 - 2 * 40 = 160 for the
    // label. A box too narrow for both glyphs gets 0 rather than a negative width.
    const QRect label(pad + glyph + boxPx(8), 0, std::max(0, width() - 2 * (pad + glyph + boxPx(8))), height());
    p.setFont(boxFont());
    p.setPen(ink);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(m_text, Qt::ElideRight, label.width()));
}

void SelectorBox::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Acts on release, so a press dragged off the box does nothing. The last test matters because
    // calling an empty std::function throws.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

} // namespace kit
