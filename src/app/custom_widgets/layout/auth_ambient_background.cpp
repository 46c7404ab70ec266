/*
 * Draws the still background light in one widget and a pulsing glow in another. Blob layout and
 * pulse timing sit in free functions that take size, theme and time as arguments, so the paint
 * code only turns their results into gradients. The glow keeps no running phase: every paint works
 * it out from the shared clock and the moment of the last show. Its geometry is computed apart
 * from painting, once at construction and again whenever the parent is resized, with enough margin
 * for the largest pulse.
 */
#include "app/custom_widgets/layout/auth_ambient_background.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/visuals/kit_ticker.h"
#include "app/theme/app_colors.h"
#include "framework/animation.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>

namespace authambient {

constexpr qreal kPulseScaleFrom = 0.92;
// AuthAmbientGlow::place() sizes the widget from this bound, so it must stay the largest scale the
// pulse can reach.
constexpr qreal kPulseScaleTo = 1.08;
constexpr qreal kPulseScaleMs = 3200;
constexpr qreal kPulseFadeMs = 600;

} // namespace authambient

// Boxes may reach outside the area, and the widget's edges then cut them. If customSizeScaler()
// leaves values unchanged and the area is 1000 wide, the first box starts at 1000 + 120 - 420 =
// 700 and ends at 1120, 120 past the right edge.
std::vector<AuthGlowBlob> authAmbientBlobs(const AuthScreenTheme& theme, QSizeF size)
{
    const bool dark = theme.isDark;
    const qreal d1 = customSizeScaler(420), d2 = customSizeScaler(360), d3 = customSizeScaler(160);
    return {
        // Above the top right corner.
        {QRectF(size.width() + customSizeScaler(120) - d1, -customSizeScaler(180), d1, d1),
         colourAtOpacity(AppColors::primary(), dark ? 0.22 : 0.18)},
        // Below the bottom left corner.
        {QRectF(-customSizeScaler(100), size.height() + customSizeScaler(140) - d2, d2, d2),
         colourAtOpacity(AppColors::secondary(), dark ? 0.16 : 0.12)},
        // A small one at the left, a little above the middle.
        {QRectF(customSizeScaler(80), size.height() * 0.38, d3, d3),
         colourAtOpacity(AppColors::primaryLite(), dark ? 0.10 : 0.08)},
    };
}

AuthAmbientBackground::AuthAmbientBackground(AuthScreenTheme theme, QWidget* parent) : AuthDecoration(std::move(theme), parent)
{
    setObjectName(QStringLiteral("authAmbientBackground"));
}

void AuthAmbientBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const AuthGlowBlob& blob : authAmbientBlobs(m_theme, size())) {
        QRadialGradient glow(blob.circle.center(), blob.circle.width() / 2);
        glow.setColorAt(0, blob.color);
        // Same colour at zero alpha, reached exactly at the rim, so the ellipse shows no edge.
        glow.setColorAt(1, colourAtOpacity(blob.color, 0));
        p.setBrush(glow);
        p.drawEllipse(blob.circle);
    }
    // The vignette: clear around a point a little above the middle, darkening towards the edges.
    // Its radius is 1.15 times the shorter side.
    const QRectF area(rect());
    // The shift is a fifth of the half height: in an area 800 high the centre lies at 400 - 80 =
    // 320.
    const QPointF centre(area.center().x(), area.center().y() - 0.2 * area.height() / 2);
    QRadialGradient vignette(centre, 1.15 * std::min(area.width(), area.height()));
    vignette.setColorAt(0, Qt::transparent);
    vignette.setColorAt(1, colourAtOpacity(Qt::black, m_theme.isDark ? 0.35 : 0.22));
    p.fillRect(area, vignette);
}

// ---------------------------------------------------------------------------------------------

AuthGlowPulse authGlowPulse(fw::Millis sinceShown, fw::Millis delay)
{
    using namespace authambient;
    // A long delay stretches the timeline so the fade can finish. With a delay of 3000 ms it lasts
    // 3600 ms, and the scale rests at its maximum for the last 400.
    const qreal length = std::max(kPulseScaleMs, qreal(delay.count()) + kPulseFadeMs);
    // Forward then backward: the position on the timeline folds back at each end.
    const qreal cycle = std::fmod(std::max<qreal>(0, qreal(sinceShown.count())), 2 * length);
    // With no delay the length is 3200, so 4000 ms after showing is 800 ms into the way back and t
    // is 2400.
    const qreal t = cycle <= length ? cycle : 2 * length - cycle;
    const QEasingCurve inOut(QEasingCurve::InOutCubic);
    const qreal grow = inOut.valueForProgress(std::min<qreal>(1, t / kPulseScaleMs));
    // Negative before the delay, hence the clamp. On the way back the same formula fades the glow
    // out again, and it stays at 0 while t is below the delay.
    const qreal fade = std::clamp((t - qreal(delay.count())) / kPulseFadeMs, qreal(0), qreal(1));
    return {kPulseScaleFrom + (kPulseScaleTo - kPulseScaleFrom) * grow, fade};
}

AuthAmbientGlow::AuthAmbientGlow(qreal diameter, QColor color, fw::Millis delay, Offsets offsets, QWidget* parent)
    : QWidget(parent),
      m_diameter(diameter),
      m_color(std::move(color)),
      m_delay(delay),
      m_offsets(offsets)
{
    setObjectName(QStringLiteral("authAmbientGlow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // The pulse is read from the clock at paint time, so it is visible only if the widget is
    // repainted regularly.
    kitticker::animate(this);
    if (parent)
        parent->installEventFilter(this);
    place();
}

AuthGlowPulse AuthAmbientGlow::pulse() const
{
    if (!fw::animationsEnabled())
        return {};
    return authGlowPulse(fw::Clock::instance().elapsed() - m_shownAt, m_delay);
}

// When both offsets of an axis are set, left wins over right and top over bottom; with neither,
// the coordinate is 0. Negative offsets push the circle outside: in a parent 400 wide, a diameter
// of 100 with right = -20 gives x = 400 + 20 - 100 = 320.
QRectF AuthAmbientGlow::circleInParent() const
{
    const QSizeF area = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(m_diameter, m_diameter);
    qreal x = 0, y = 0;
    if (m_offsets.left)
        x = *m_offsets.left;
    else if (m_offsets.right)
        x = area.width() - *m_offsets.right - m_diameter;
    if (m_offsets.top)
        y = *m_offsets.top;
    else if (m_offsets.bottom)
        y = area.height() - *m_offsets.bottom - m_diameter;
    return QRectF(x, y, m_diameter, m_diameter);
}

void AuthAmbientGlow::place()
{
    // Room around the circle for the light at the largest scale.
    const qreal reach = (0.08 + 0.55) * m_diameter;
    // The factors 0.08 and 0.55 are the spread and blur of paintEvent() and must change together
    // with them, or the light could be cut off. For a diameter of 100: (50 + 63) * 1.08 - 50 =
    // 72.04, rounded up to 73 on each side.
    const qreal margin = std::ceil((m_diameter / 2 + reach) * authambient::kPulseScaleTo - m_diameter / 2);
    setGeometry(circleInParent().adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

// The parent already has its new size when this event arrives, so place() can read it directly.
// The event is passed on, not consumed.
bool AuthAmbientGlow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void AuthAmbientGlow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show restarts the timeline, so with animations on the glow fades in from nothing again.
    m_shownAt = fw::Clock::instance().elapsed();
}

void AuthAmbientGlow::paintEvent(QPaintEvent*)
{
    const AuthGlowPulse now = pulse();
    if (now.opacity <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(now.opacity);
    // The margin is equal on all sides, so the widget's centre is also the circle's.
    const QPointF centre = QRectF(rect()).center();
    // The shadow of a circle: its body grown by the spread, softened over the blur on both sides.
    const qreal body = (m_diameter / 2 + 0.08 * m_diameter) * now.scale;
    const qreal blur = 0.55 * m_diameter * now.scale;
    const qreal outer = body + blur / 2;
    QRadialGradient light(centre, outer);
    // Stops are fractions of the outer radius and must rise. For a diameter of 100 at scale 1,
    // body is 58, blur 55 and outer 85.5: full colour up to 30.5 / 85.5 = 0.36, half at 0.68,
    // clear at 1.
    light.setColorAt(0, m_color);
    light.setColorAt(std::max<qreal>(0, (body - blur / 2) / outer), m_color);
    light.setColorAt(body / outer, colourAtOpacity(m_color, m_color.alphaF() * 0.5));
    light.setColorAt(1, colourAtOpacity(m_color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(centre, outer, outer);
}
