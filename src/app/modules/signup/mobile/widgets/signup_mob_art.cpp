/*
 * Draws the sign-up artwork with painter calls instead of image files, so it stays sharp at any
 * size. SignupArtWidget remembers which picture it shows and repaints on theme changes;
 * paintSignupArt picks the drawing and shields the caller's painter state. Some pictures are
 * forwarded to the shared paintAuthMark, the others are drawn by the helpers here. Except for the
 * background, which fills its whole box, these helpers first fit a fixed aspect into the box and
 * then measure in fractions of it.
 */
#include "app/modules/signup/mobile/widgets/signup_mob_art.h"
#include "app/custom_widgets/controls/themed_looks.h"

#include "app/custom_widgets/visuals/auth_marks.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>

namespace signup_art {

// The largest box of aspect w:h centred in `box`.
QRectF fitted(const QRectF& box, qreal w, qreal h)
{
    // The smaller of the two ratios wins, so nothing sticks out. A box of 200 by 100 with aspect
    // 1.2 to 1 gives a scale of 100 and a result of 120 by 100, starting 40 from the left. Both w
    // and h must be above zero.
    const qreal scale = std::min(box.width() / w, box.height() / h);
    const QSizeF size(w * scale, h * scale);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void handset(QPainter& p, const QRectF& box)
{
    const QRectF r = fitted(box, 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colourAtOpacity(AppColors::primary(), 0.14));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // In a 100 by 100 square the body runs from 33 to 67 across and from 20 to 80 down.
    const QRectF body(r.center().x() - r.width() * 0.17, r.top() + r.height() * 0.2, r.width() * 0.34, r.height() * 0.6);
    // The outline is 6 % of the width but never thinner than 1.4, a floor that applies below a
    // width of about 23, so small icons keep a visible frame.
    p.setPen(QPen(AppColors::primary(), std::max<qreal>(1.4, r.width() * 0.06)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, r.width() * 0.06, r.width() * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::primary());
    p.drawEllipse(QPointF(body.center().x(), body.bottom() - body.height() * 0.12), r.width() * 0.03, r.width() * 0.03);
    p.drawRoundedRect(
        QRectF(body.center().x() - body.width() * 0.2, body.top() + body.height() * 0.07, body.width() * 0.4, r.height() * 0.025),
        1, 1);
}

void warmBackground(QPainter& p, const QRectF& box)
{
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0xFF, 0xF7, 0xED));
    fill.setColorAt(0.55, QColor(0xFF, 0xE4, 0xCC));
    fill.setColorAt(1, colourAtOpacity(AppColors::primary(), 0.55));
    p.fillRect(box, fill);
    // The glow is centred on the right edge, a fifth of the way down, and reaches 70 % of the
    // width. It fades to the same colour at zero opacity, so its rim blends into the gradient
    // below.
    QRadialGradient glow(QPointF(box.right(), box.top() + box.height() * 0.2), box.width() * 0.7);
    glow.setColorAt(0, colourAtOpacity(AppColors::primary(), 0.35));
    glow.setColorAt(1, colourAtOpacity(AppColors::primary(), 0));
    p.fillRect(box, glow);
    // In the dark theme the same picture under a deep veil, so the page does not glare.
    if (appThemeIsDarkMode().value())
        p.fillRect(box, QColor(15, 23, 42, 215));
}

void bowl(QPainter& p, const QRectF& box)
{
    // The order of drawing makes the depth: steam, then noodles and garnish, then the bowl, which
    // hides the lower part of the noodles.
    const QRectF r = fitted(box, 1.2, 1);
    const qreal u = r.width();
    p.setPen(Qt::NoPen);
    // Steam.
    p.setPen(QPen(QColor(255, 255, 255, 200), u * 0.025, Qt::SolidLine, Qt::RoundCap));
    // The wisps stand at 36, 50 and 64 % of the width. The control points lie on opposite sides of
    // x, which bends each line into an S.
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.left() + u * (0.36 + 0.14 * i);
        QPainterPath steam;
        steam.moveTo(x, r.top() + r.height() * 0.42);
        steam.cubicTo(x - u * 0.05, r.top() + r.height() * 0.3, x + u * 0.05, r.top() + r.height() * 0.22, x,
                      r.top() + r.height() * 0.08);
        p.drawPath(steam);
    }
    p.setPen(Qt::NoPen);
    // Noodles heaped in the bowl.
    p.setBrush(QColor(0xFD, 0xE6, 0x8A));
    // The noodles span 42 to 64 % of the height and the bowl's rim lies at 53 %, so just their
    // upper half shows as a heap.
    p.drawEllipse(QRectF(r.left() + u * 0.14, r.top() + r.height() * 0.42, u * 0.72, r.height() * 0.22));
    p.setBrush(QColor(0x4A, 0xDE, 0x80));
    p.drawEllipse(QPointF(r.left() + u * 0.35, r.top() + r.height() * 0.5), u * 0.05, u * 0.03);
    p.setBrush(QColor(0xEF, 0x44, 0x44));
    p.drawEllipse(QPointF(r.left() + u * 0.62, r.top() + r.height() * 0.49), u * 0.05, u * 0.035);
    // The bowl.
    QPainterPath bowlPath;
    const qreal top = r.top() + r.height() * 0.53;
    bowlPath.moveTo(r.left() + u * 0.08, top);
    bowlPath.lineTo(r.right() - u * 0.08, top);
    // A cubic curve covers only three quarters of the way to control points of equal height. From
    // the rim at 53 % towards 92 %, the lowest point of the bowl is therefore at about 82 % of the
    // height.
    bowlPath.cubicTo(r.right() - u * 0.1, r.bottom() - r.height() * 0.08, r.left() + u * 0.1, r.bottom() - r.height() * 0.08,
                     r.left() + u * 0.08, top);
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, AppColors::primary());
    shade.setColorAt(1, AppColors::primaryDark());
    p.setBrush(shade);
    p.drawPath(bowlPath);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(QRectF(r.left() + u * 0.36, r.bottom() - r.height() * 0.1, u * 0.28, r.height() * 0.06), 3, 3);
}

void linkedCircles(QPainter& p, const QRectF& box)
{
    const QRectF r = fitted(box, 1.6, 1);
    // The unit here is the height, unlike in bowl(). For a 160 by 100 box the centres are (38,
    // 62), (80, 38) and (122, 62).
    const qreal u = r.height();
    const QPointF left(r.left() + u * 0.38, r.center().y() + u * 0.12);
    const QPointF middle(r.center().x(), r.center().y() - u * 0.12);
    const QPointF right(r.right() - u * 0.38, r.center().y() + u * 0.12);
    p.setPen(QPen(colourAtOpacity(AppColors::primary(), 0.45), u * 0.035, Qt::DashLine, Qt::RoundCap));
    // The dashed links run from centre to centre and are drawn first, so the discs cover their
    // ends.
    p.drawLine(left, middle);
    p.drawLine(middle, right);
    p.setPen(Qt::NoPen);
    // The middle dot comes last because it is the largest and its halo reaches into those of its
    // neighbours; drawn earlier, it would be overlapped by them.
    const struct {
        QPointF centre;
        qreal radius;
        QColor colour;
    } dots[] = {{left, u * 0.2, QColor(0x38, 0xBD, 0xF8)},
                {right, u * 0.2, QColor(0x34, 0xD3, 0x99)},
                {middle, u * 0.27, AppColors::primary()}};
    for (const auto& dot : dots) {
        p.setBrush(colourAtOpacity(dot.colour, 0.18));
        p.drawEllipse(dot.centre, dot.radius * 1.25, dot.radius * 1.25);
        p.setBrush(dot.colour);
        p.drawEllipse(dot.centre, dot.radius, dot.radius);
        // A person: head and shoulders in white.
        p.setBrush(Qt::white);
        p.drawEllipse(dot.centre + QPointF(0, -dot.radius * 0.25), dot.radius * 0.28, dot.radius * 0.28);
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 180 * 16 is the upper half of the ellipse. That leaves a flat lower edge for the
        // shoulders.
        p.drawPie(QRectF(dot.centre.x() - dot.radius * 0.5, dot.centre.y() + dot.radius * 0.12, dot.radius, dot.radius * 0.8), 0,
                  180 * 16);
    }
    // A tick on the middle one.
    p.setPen(QPen(Qt::white, u * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF badge = middle + QPointF(u * 0.2, u * 0.18);
    p.setBrush(QColor(0x22, 0xC5, 0x5E));
    p.drawEllipse(badge, u * 0.09, u * 0.09);
    QPainterPath tick;
    tick.moveTo(badge + QPointF(-u * 0.04, 0));
    tick.lineTo(badge + QPointF(-u * 0.01, u * 0.03));
    tick.lineTo(badge + QPointF(u * 0.045, -u * 0.03));
    // Qt closes an open path when it fills it, so without this the tick would get a green triangle
    // between its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

} // namespace signup_art

void paintSignupArt(QPainter& painter, SignupArt art, const QRectF& box)
{
    // The helpers change pen, brush and render hints freely; the save and restore pair keeps that
    // from leaking into whatever the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // There is no default case, so a new SignupArt value paints nothing until it gets its own line
    // here.
    switch (art) {
    case SignupArt::loginScreenSide: paintAuthMark(painter, AuthMark::sideDish, box); break;
    case SignupArt::toolbarBack: paintAuthMark(painter, AuthMark::backArrow, box); break;
    case SignupArt::authGoogle: paintAuthMark(painter, AuthMark::google, box); break;
    case SignupArt::authPhone: signup_art::handset(painter, box); break;
    case SignupArt::authScreenBg: signup_art::warmBackground(painter, box); break;
    case SignupArt::foodAuthScreen: signup_art::bowl(painter, box); break;
    case SignupArt::socials: signup_art::linkedCircles(painter, box); break;
    }
    painter.restore();
}

// This form fixes the widget's size, for pictures placed in a layout. The other constructor leaves
// the size open, so the owner has to set the geometry.
SignupArtWidget::SignupArtWidget(SignupArt art, QSize size, QWidget* parent) : QWidget(parent), m_art(art)
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    kitlooks::followTheme(this, [this] { update(); });
}

SignupArtWidget::SignupArtWidget(SignupArt art, QWidget* parent) : QWidget(parent), m_art(art)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    kitlooks::followTheme(this, [this] { update(); });
}

void SignupArtWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole widget is the box, so an open-sized picture is redrawn to fit after each resize.
    paintSignupArt(painter, m_art, rect());
}
