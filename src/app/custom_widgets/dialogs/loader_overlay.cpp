/*
 * Draws the busy indicator, a round plate with a spinning arc, and hands it to the overlay host. A
 * timer on the shared clock, which runs between showEvent and hideEvent, moves m_angle on and asks
 * for a repaint; paintEvent works out the whole picture from that angle, the widget's size and the
 * theme in force.
 */
#include "app/custom_widgets/dialogs/loader_overlay.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/theme/app_colors.h"
#include "framework/overlay_host.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace loader_overlay_detail {
// Integer division makes this 16 milliseconds, so the 60 steps of 6 degrees that bring the angle
// round take 960 milliseconds.
constexpr auto kFrame = fw::Millis(1000 / 60);
constexpr int kStepDegrees = 6; // one turn a second at 60 frames a second
} // namespace loader_overlay_detail

LoaderGraphic::LoaderGraphic(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loaderGraphic"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(sizeHint());
    // A repaint is enough, as the colours are looked up in paintEvent. The subscription is a
    // member, so it ends with the widget.
    m_theme = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QSize LoaderGraphic::sizeHint() const
{
    const int side = int(std::lround(customSizeScaler(120)));
    return {side, side};
}

void LoaderGraphic::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Cancelled first, so that a second show event cannot leave two timers turning the arc at
    // double speed. The angle is kept, and the arc goes on from where it stopped.
    m_timer.cancel();
    m_timer = fw::Clock::instance().every(loader_overlay_detail::kFrame, this, [this] {
        m_angle = (m_angle + loader_overlay_detail::kStepDegrees) % 360;
        update();
    });
}

void LoaderGraphic::hideEvent(QHideEvent* event)
{
    m_timer.cancel();
    QWidget::hideEvent(event);
}

void LoaderGraphic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const QPointF centre = QRectF(rect()).center();
    // A round plate in the card colour keeps the arc readable over any page.
    const qreal plate = side * 0.56;
    // Five faint discs, each a pixel larger than the last and set 2 pixels lower, add up to a soft
    // shadow: darkest by the plate, where they all overlap.
    for (int i = 1; i <= 5; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 7));
        p.drawEllipse(centre + QPointF(0, 2), plate / 2 + i, plate / 2 + i);
    }
    p.setBrush(dialog_parts::themed(0xFFFFFFFF, 0xFF1E293B));
    p.setPen(QPen(dialog_parts::themed(0xFFE2E8F0, 0xFF334155), 1));
    p.drawEllipse(centre, plate / 2, plate / 2);

    const qreal ring = plate * 0.62;
    const QRectF box(centre.x() - ring / 2, centre.y() - ring / 2, ring, ring);
    // At a side of 120 the stroke is 5.4 wide; the floor of 3 takes over below a side of about 67.
    const qreal stroke = std::max<qreal>(3, side * 0.045);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dialog_parts::withOpacity(AppColors::primary(), 0.18), stroke));
    p.drawEllipse(box);
    // The arc breathes between a quarter and three quarters of a turn as it spins.
    const qreal sweep = 90 + 180 * (0.5 + 0.5 * std::sin(m_angle * M_PI / 180.0));
    p.setPen(QPen(AppColors::primary(), stroke, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, and a negative start moves clockwise. The start
    // runs at twice m_angle, so it has made two full turns when the angle wraps from 354 to 0 and
    // there is no jump. The sweep is 180 degrees at angle 0, 270 at 90 and 90 at 270.
    p.drawArc(box, int(-m_angle * 2 * 16), int(sweep * 16));
}

QWidget* buildLoadingTwo()
{
    return new LoaderGraphic;
}

void installLoaderOverlay(fw::OverlayHost& host)
{
    host.setLoaderGraphic(buildLoadingTwo());
}
