/*
 * Lays out and paints a quantity control in one of three forms, and tells which part of it a point
 * hits. layout() turns the form, the count and an area into rectangles; paint() and hit() work
 * from those same Parts, so what is drawn and what answers a press agree. The caller has to pass
 * the same form to all three, and lay out again when the count changes, since a pill's width
 * depends on its digits. Points given to hit() are in the coordinates of the area given to
 * layout().
 */
#include "app/custom_widgets/controls/quantity_control.h"

#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/visuals/kept_drawing.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace kit::quantity {

namespace {

QFont quantityCountFont()
{
    return TextStyle{QColor(), 700, customSizeScaler(13)}.font();
}

// Centres on each axis unless the alignment names an edge; right wins over left and bottom over
// top when both are set. A size 30 wide in an area from 0 to 100 starts at 35 when centred and at
// 70 when aligned right. The area does not limit the size: a larger one sticks out.
QRectF quantityPlaced(QSizeF size, const QRectF& area, Qt::Alignment alignment)
{
    qreal x = area.center().x() - size.width() / 2;
    qreal y = area.center().y() - size.height() / 2;
    if (alignment & Qt::AlignRight)
        x = area.right() - size.width();
    else if (alignment & Qt::AlignLeft)
        x = area.left();
    if (alignment & Qt::AlignBottom)
        y = area.bottom() - size.height();
    else if (alignment & Qt::AlignTop)
        y = area.top();
    return {QPointF(x, y), size};
}

// Leaves its font and pen on the painter, so text drawn afterwards has to set its own.
void paintQuantityGlyph(QPainter& painter, const QRectF& box, char16_t glyph, qreal size, const QColor& colour)
{
    painter.setFont(materialicons::font(int(customSizeScaler(size))));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, QString(QChar(glyph)));
}

} // namespace

Colors currentColors()
{
    // The values go in by position, so their order has to match the fields of Colors.
    return {kitcards::ModeColor{QColor(0xFFFFFFFF), QColor(0xFF1E293B)}.now(), kitcards::ModeColor{QColor(0xFFE2E8F0), QColor(0xFF334155)}.now(),
            kitcards::ModeColor{QColor(0xFF0F172A), QColor(0xFFF8FAFC)}.now()};
}

Parts layout(Shown shown, int64_t count, const QRectF& area, Qt::Alignment alignment, bool roundAdd)
{
    Parts parts;
    switch (shown) {
    case Shown::addButton: {
        const qreal side = customSizeScaler(roundAdd ? kRoundAdd : kAddButton);
        parts.whole = quantityPlaced({side, side}, area, alignment);
        // Kept in the parts so that paint() picks the look that matches the size chosen here.
        parts.roundAdd = roundAdd;
        break;
    }
    case Shown::circle: {
        const qreal side = customSizeScaler(kCircle);
        parts.whole = quantityPlaced({side, side}, area, alignment);
        break;
    }
    case Shown::pill: {
        const qreal side = customSizeScaler(kPillHeight);
        // Measured in the font paint() uses for the count, so a longer number widens the pill
        // instead of running into the buttons.
        const qreal digits = QFontMetricsF(quantityCountFont()).horizontalAdvance(QString::number(count));
        // A square button at each end, with the count and a gap on both sides of it between them.
        // With a side of 30, digits 8 wide and gaps of 6, the width is 60 + 8 + 12 = 80, and plus
        // starts 50 from the left.
        const qreal width = 2 * side + digits + 2 * customSizeScaler(kCountGap);
        parts.whole = quantityPlaced({width, side}, area, alignment);
        parts.minus = QRectF(parts.whole.topLeft(), QSizeF(side, side));
        parts.plus = QRectF(QPointF(parts.whole.right() - side, parts.whole.top()), QSizeF(side, side));
        break;
    }
    }
    return parts;
}

void paintSquareButton(QPainter& painter, const QRectF& box, const SquareButton& button)
{
    const qreal radius = customSizeScaler(8);
    const qreal blur = customSizeScaler(8);
    const qreal drop = customSizeScaler(2);
    const qreal borderWidth = customSizeScaler(1);
    // Every tile of a grid shows the same square: its shape is drawn once and copied (the glyph
    // is drawn on it each time, as text is drawn everywhere else).
    QByteArray key = QByteArrayLiteral("quantity-square");
    // Whatever changes the look of the shape has to go into the key, or one button would share
    // another's kept drawing. Validity goes in beside the value because an invalid colour also has
    // an RGB value, that of black.
    for (const QColor& colour : {button.fill, button.border, button.shadow}) {
        kit::addToKey(key, colour.isValid());
        kit::addToKey(key, colour.rgba());
    }
    kit::addToKey(key, radius);
    kit::addToKey(key, blur);
    kit::addToKey(key, drop);
    kit::addToKey(key, borderWidth);
    // Room for what spills past the square: the widest shadow step grows by blur * 4 / 8, which is
    // blur / 2, and the bottom edge also moves down by the drop. A wider shadow needs more room
    // here.
    const qreal room = (button.shadow.isValid() ? blur / 2 : 0) + borderWidth + 1;
    const QRectF area = box.adjusted(-room, -room, room, room + (button.shadow.isValid() ? drop : 0));
    kit::paintKept(painter, key, area, [&](QPainter& onto) {
        onto.save();
        onto.setRenderHint(QPainter::Antialiasing);
        if (button.shadow.isValid()) {
            // A soft shadow: a few widening, fading rounded rects under the square, 2 units down.
            QColor shade = button.shadow;
            // Drawn from the widest and faintest inwards, so the layers add up towards the square.
            // For an opaque shadow colour, step 4 has an opacity of 0.32 / 5 = 0.064 and step 1
            // has 0.32 / 2 = 0.16.
            for (int step = 4; step >= 1; --step) {
                shade.setAlphaF(0.32 * button.shadow.alphaF() / (step + 1));
                const qreal grow = blur * step / 8;
                onto.setPen(Qt::NoPen);
                onto.setBrush(shade);
                onto.drawRoundedRect(box.translated(0, drop).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
            }
        }
        onto.setBrush(button.fill);
        onto.setPen(button.border.isValid() ? QPen(button.border, borderWidth) : QPen(Qt::NoPen));
        // Half a unit in on each side, so that a border 1 wide covers whole pixels instead of
        // blurring over two.
        onto.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        onto.restore();
    });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintQuantityGlyph(painter, box, button.glyph, button.iconSize, button.icon);
    painter.restore();
}

void paint(QPainter& painter, Shown shown, int64_t count, const Parts& parts, const Colors& colors)
{
    const QColor primary = AppColors::primary();
    switch (shown) {
    case Shown::addButton:
        if (parts.roundAdd) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(colors.border, 1));
            painter.setBrush(colors.surface);
            painter.drawEllipse(parts.whole.adjusted(0.5, 0.5, -0.5, -0.5));
            painter.restore();
            paintQuantityGlyph(painter, parts.whole, kGlyphAdd, kRoundAddIcon, colors.text);
            return;
        }
        paintSquareButton(painter, parts.whole,
                          {.glyph = kGlyphAdd,
                           .fill = colourAtOpacity(primary, 0.10),
                           .icon = primary,
                           .border = colourAtOpacity(primary, 0.28),
                           .shadow = {},
                           .iconSize = kAddIcon});
        return;
    case Shown::circle: {
        painter.save();
        // This form is the rounded square filled with the primary colour, not an ellipse. It goes
        // first, because the count is drawn over it.
        paintSquareButton(painter, parts.whole, {.glyph = 0, .fill = primary, .icon = primary, .border = {}, .shadow = primary});
        painter.setFont(quantityCountFont());
        painter.setPen(Qt::white);
        painter.drawText(parts.whole, Qt::AlignCenter, QString::number(count));
        painter.restore();
        return;
    }
    case Shown::pill: {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = customSizeScaler(8);
        QPainterPath outline;
        outline.addRoundedRect(parts.whole.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillPath(outline, colors.surface);
        // The clip keeps the tint of the plus button inside the pill's rounded corners. It is
        // switched off before the outline is stroked, or the outer half of that line would be cut
        // away; restore() brings back the clip the caller had.
        painter.setClipPath(outline);
        painter.fillRect(parts.plus, colourAtOpacity(primary, 0.12));
        painter.setClipping(false);
        painter.setPen(QPen(colors.border, 1));
        painter.drawPath(outline);
        paintQuantityGlyph(painter, parts.minus, kGlyphRemove, kAddIcon, colors.text);
        paintQuantityGlyph(painter, parts.plus, kGlyphAdd, kAddIcon, primary);
        painter.setFont(quantityCountFont());
        painter.setPen(colors.text);
        // The space between the buttons, from the right edge of minus to the left edge of plus.
        painter.drawText(QRectF(parts.minus.topRight(), parts.plus.bottomLeft()), Qt::AlignCenter,
                         QString::number(count));
        painter.restore();
        return;
    }
    }
}

Hit hit(Shown shown, const Parts& parts, const QPointF& point)
{
    if (!parts.whole.contains(point))
        return Hit::none;
    // The other forms act as one button, and layout() sets no minus or plus for them.
    if (shown != Shown::pill)
        return Hit::body;
    if (parts.minus.contains(point))
        return Hit::minus;
    if (parts.plus.contains(point))
        return Hit::plus;
    return Hit::body; // the count between the buttons takes no action
}

} // namespace kit::quantity
