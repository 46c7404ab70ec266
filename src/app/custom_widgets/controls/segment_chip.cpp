/*
 * A push button paints itself as a chip, blending between a plain and a chosen look. setChosen
 * drives one number between 0 and 1, the motion's value; paintEvent reads it through chosenness,
 * has lookAt turn it into colours, border width and font weight, and draws them. The motion and
 * the theme subscription only ask for a repaint, so the look is worked out anew on each paint.
 */
#include "app/custom_widgets/controls/segment_chip.h"

#include "app/custom_widgets/controls/kit_motion.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

constexpr fw::Millis kChange{180};

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    const auto at = [t](float a, float b) { return a + (b - a) * float(t); };
    QColor out;
    out.setRgbF(at(from.redF(), to.redF()), at(from.greenF(), to.greenF()), at(from.blueF(), to.blueF()),
                at(from.alphaF(), to.alphaF()));
    return out;
}

int chipPx(qreal design)
{
    return int(std::lround(customSizeScaler(design)));
}

} // namespace

SegmentChip::SegmentChip(const QString& text, const QString& name, QWidget* parent)
    : QPushButton(text, parent),
      m_motion(std::make_unique<KitMotion>(0, [this](qreal) { update(); }))
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) { update(); });
}

SegmentChip::~SegmentChip() = default;

// The jump comes before the equality test, so a call without animation lands on the end value even
// when `chosen` is unchanged but an animated change is still under way.
void SegmentChip::setChosen(bool chosen, bool animated)
{
    if (!animated)
        m_motion->jumpTo(chosen ? 1 : 0);
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    if (animated)
        m_motion->animateTo(chosen ? 1 : 0, kChange, QEasingCurve::OutCubic);
    update();
}

qreal SegmentChip::chosenness() const
{
    return m_motion->value();
}

SegmentChip::Look SegmentChip::lookAt(qreal t, bool dark)
{
    t = std::clamp<qreal>(t, 0, 1);
    const QColor primary = AppColors::primary();
    QColor tint = primary;
    tint.setAlphaF(dark ? 0.22f : 0.10f);
    // The tint's own colour at no opacity, so the fill fades in without passing through another
    // hue. At t = 0.5 in the dark theme its alpha is 0.11, the border is 1.25 wide and the weight
    // is already 600.
    QColor clear = tint;
    clear.setAlphaF(0);
    const QColor plainBorder = dark ? QColor(0x4B5563) : QColor(0xC9CED6);
    const QColor plainInk = dark ? QColor(0xE2E8F0) : QColor(0x1F2937);
    Look look;
    look.fill = mix(clear, tint, t);
    look.border = mix(plainBorder, primary, t);
    look.borderWidth = 1 + 0.5 * t;
    look.ink = mix(plainInk, primary, t);
    look.weight = t >= 0.5 ? 600 : 400;
    return look;
}

// Measured at 600, the heavier of the two weights, so the chip asks for the same width chosen or
// not.
QSize SegmentChip::sizeHint() const
{
    const QFontMetrics metrics(TextStyle{.color = {}, .weight = 600, .size = customSizeScaler(13)}.font());
    return {metrics.horizontalAdvance(text()) + 2 * chipPx(14), std::max(chipPx(36), metrics.height() + 2 * chipPx(8))};
}

void SegmentChip::paintEvent(QPaintEvent*)
{
    const Look look = lookAt(chosenness(), ThemeState::instance().isDark().value());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the pen width, so the stroke stays inside the widget as it thickens.
    const qreal inset = look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = customSizeScaler(10);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, look.fill);
    p.setPen(QPen(look.border, look.borderWidth));
    p.drawPath(path);
    QColor ink = look.ink;
    if (!isEnabled())
        ink.setAlphaF(ink.alphaF() * 0.45f);
    p.setPen(ink);
    p.setFont(TextStyle{.color = ink, .weight = look.weight, .size = customSizeScaler(13)}.font());
    const QRect textBox = rect().adjusted(chipPx(8), 0, -chipPx(8), 0);
    p.drawText(textBox, Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}
