/*
 * Paints the sign-in pictures from plain QPainter shapes, with no image files involved.
 * paintAuthMark picks the drawing for the mark and wraps it in a save and restore. Each drawing
 * first reduces its box to a centred square, then places its shapes largely as fractions of that
 * square's side, so it scales with the box. AuthMarkWidget is a thin shell that hands its own
 * rectangle to the same function.
 */
#include "app/custom_widgets/visuals/auth_marks.h"

#include "app/theme/app_colors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace auth_marks {

// The largest square centred in `box`.
QRectF squareIn(const QRectF& box)
{
    // A 200 x 100 box at the origin gives side 100 and a square from x 50 to 150.
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

void plateWithDish(QPainter& p, const QRectF& box)
{
    const QRectF r = squareIn(box);
    const qreal u = r.width();
    const QPointF c = r.center();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(c, u * 0.5, u * 0.5);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(c, u * 0.42, u * 0.42);
    p.setBrush(QColor(0xF1, 0xF5, 0xF9));
    p.drawEllipse(c, u * 0.32, u * 0.32);
    // Rice, greens and a slice of lime on the plate.
    p.setBrush(QColor(0xFD, 0xE6, 0x8A));
    p.drawEllipse(c + QPointF(-u * 0.06, u * 0.03), u * 0.19, u * 0.15);
    p.setBrush(QColor(0x4A, 0xDE, 0x80));
    p.drawEllipse(c + QPointF(u * 0.13, -u * 0.09), u * 0.08, u * 0.06);
    p.drawEllipse(c + QPointF(u * 0.16, u * 0.02), u * 0.06, u * 0.05);
    p.setBrush(AppColors::primary());
    p.drawEllipse(c + QPointF(-u * 0.1, -u * 0.12), u * 0.09, u * 0.07);
    p.setBrush(QColor(0xA3, 0xE6, 0x35));
    // Qt counts pie angles in sixteenths of a degree, so 180 * 16 is a half turn: the upper half
    // of the ellipse.
    p.drawPie(QRectF(c + QPointF(u * 0.02, u * 0.1), QSizeF(u * 0.16, u * 0.16)), 0, 180 * 16);
}

void backArrow(QPainter& p, const QRectF& box, const QColor& ink)
{
    const QRectF r = squareIn(box);
    QPen pen(ink.isValid() ? ink : QColor(Qt::white), std::max<qreal>(1.6, r.width() * 0.11), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // With side 100 at the origin the shaft runs from x 20 to 80, and the head's arms start at
    // (48, 22) and (48, 78) and meet at the tip (20, 50).
    const qreal l = r.left() + r.width() * 0.2, rt = r.right() - r.width() * 0.2, cy = r.center().y();
    p.drawLine(QPointF(l, cy), QPointF(rt, cy));
    QPainterPath head;
    head.moveTo(l + r.width() * 0.28, cy - r.height() * 0.28);
    head.lineTo(l, cy);
    head.lineTo(l + r.width() * 0.28, cy + r.height() * 0.28);
    p.drawPath(head);
}

void googleBadge(QPainter& p, const QRectF& box)
{
    const QRectF r = squareIn(box);
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), std::max<qreal>(1, r.width() * 0.03)));
    p.setBrush(Qt::white);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // A four-colour ring, open on the right like the letter.
    const QRectF ring = r.adjusted(r.width() * 0.24, r.height() * 0.24, -r.width() * 0.24, -r.height() * 0.24);
    const qreal w = r.width() * 0.12;
    // Degrees run counter-clockwise from three o'clock. The arcs join at 140, 220 and 320 and end
    // at 360, which leaves 0 to 40 open.
    const struct {
        int start;
        int span;
        QColor colour;
    } arcs[] = {{40, 100, QColor(0xEA, 0x43, 0x35)},
                {140, 80, QColor(0xFB, 0xBC, 0x05)},
                {220, 100, QColor(0x34, 0xA8, 0x53)},
                {320, 40, QColor(0x42, 0x85, 0xF4)}};
    for (const auto& arc : arcs) {
        p.setPen(QPen(arc.colour, w, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(ring, arc.start * 16, arc.span * 16);
    }
    // The bar runs from the centre to half a pen width past the ring's path, the outer edge of its
    // stroke: x 50 to 82 at side 100.
    p.setPen(QPen(QColor(0x42, 0x85, 0xF4), w, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(ring.center().x(), ring.center().y()), QPointF(ring.right() + w / 2, ring.center().y()));
}

} // namespace auth_marks

void paintAuthMark(QPainter& painter, AuthMark mark, const QRectF& box, const QColor& ink)
{
    // The drawings change pen, brush and render hint; the caller gets its own back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (mark) {
    case AuthMark::google: auth_marks::googleBadge(painter, box); break;
    case AuthMark::sideDish: auth_marks::plateWithDish(painter, box); break;
    case AuthMark::backArrow: auth_marks::backArrow(painter, box, ink); break;
    }
    painter.restore();
}

AuthMarkWidget::AuthMarkWidget(AuthMark mark, QSize size, QWidget* parent) : QWidget(parent), m_mark(mark)
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AuthMarkWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // No ink is passed, so a backArrow widget paints white.
    paintAuthMark(painter, m_mark, rect());
}
