/*
 * Paints two overlapping faces in a fixed square whose side comes from the size scaler. Positions
 * and sizes are fractions of the side or of a face's radius, so the drawing keeps its proportions
 * at other sizes. A theme change triggers a repaint, because the ring between the faces uses the
 * page colour.
 */
#include "app/modules/delete_user_account/shared/widgets/deletion_smilies_picture.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace deletion_smilies_detail {

// One face in `box`: a filled disc, two eyes and a mouth curved up (smile) or down.
void paintFace(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& ink, bool smiling)
{
    // Disc and eyes are filled without an outline; the mouth is a stroke without a fill. The
    // painter's state is not restored, so a caller has to set pen and brush again before drawing
    // more.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(box);
    const qreal r = box.width() / 2;
    const QPointF c = box.center();
    painter.setBrush(ink);
    const qreal eye = r * 0.11;
    painter.drawEllipse(QPointF(c.x() - r * 0.33, c.y() - r * 0.22), eye, eye * 1.3);
    painter.drawEllipse(QPointF(c.x() + r * 0.33, c.y() - r * 0.22), eye, eye * 1.3);
    QPainterPath mouth;
    const qreal y = smiling ? c.y() + r * 0.22 : c.y() + r * 0.45;
    // y grows downwards, so a positive bend pulls the middle of the mouth down into a smile. With
    // r = 20 the smile's ends lie 4.4 below the centre and its control point 10.4; the sad mouth
    // has 9 and 4.
    const qreal bend = smiling ? r * 0.3 : -r * 0.25;
    mouth.moveTo(c.x() - r * 0.38, y);
    mouth.quadTo(c.x(), y + bend, c.x() + r * 0.38, y);
    painter.setBrush(Qt::NoBrush);
    // The floor of 1.5 keeps the mouth visible on small faces: r = 10 would otherwise give a width
    // of 1.
    painter.setPen(QPen(ink, std::max<qreal>(1.5, r * 0.1), Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(mouth);
}

} // namespace deletion_smilies_detail

DeletionSmiliesPicture::DeletionSmiliesPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("deletionSmiliesPicture"));
    const int side = int(std::lround(customSizeScaler(80)));
    setFixedSize(side, side);
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
}

QSize DeletionSmiliesPicture::sizeHint() const
{
    const int side = int(std::lround(customSizeScaler(80)));
    return {side, side};
}

void DeletionSmiliesPicture::paintEvent(QPaintEvent*)
{
    using deletion_smilies_detail::paintFace;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter edge is used, so the faces stay round if the widget is not square.
    const qreal side = std::min(width(), height());
    const QColor ink = QColor::fromRgb(0x3B2A1A);
    // The smiling face behind, at the upper right; the sad one in front, at the lower left.
    const QRectF back(side * 0.38, side * 0.04, side * 0.58, side * 0.58);
    const QRectF front(side * 0.04, side * 0.36, side * 0.6, side * 0.6);
    paintFace(painter, back, QColor::fromRgb(0xFFD54F), ink, true);
    // A ring in the page colour separates the faces. It must be drawn between them, to cover the
    // back face and lie under the front one. At side 80 it is 2.8 wide, on an outline 1.2 outside
    // the front face.
    painter.setPen(QPen(AppColors::instance().pageBackground, side * 0.035));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(front.adjusted(-side * 0.015, -side * 0.015, side * 0.015, side * 0.015));
    paintFace(painter, front, QColor::fromRgb(0xFFB74D), ink, false);
}
