// The compact quantity control of catalogue cards and rows, painted by their delegates (no widget
// per product): the add button (a tinted square with a plus), the count circle, and the pill with
// minus, count and plus. Geometry and hit-testing come from one layout, so what is drawn is what
// takes the tap. The till's catalogue and the waste catalogue both draw it.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QColor>

#include <cstdint>

class QPainter;

namespace kit::quantity {

// Design lengths, scaled when laid out.
constexpr qreal kAddButton = 28;
constexpr qreal kAddIcon = 18;
constexpr qreal kCircle = 32;
constexpr qreal kPillHeight = 32;
constexpr qreal kCountGap = 6;
// The round add button of the phone's catalogue: a circle on the card colour with its border.
constexpr qreal kRoundAdd = 32;
constexpr qreal kRoundAddIcon = 20;

enum class Shown { addButton, circle, pill };

struct Parts {
    QRectF whole; // the add button, the circle, or the pill
    QRectF minus; // the pill's minus square (empty otherwise)
    QRectF plus;  // the pill's plus square (empty otherwise)
    bool roundAdd = false; // the add button is the round one
};

// The pill's surface, outline and count colours in the look shown now.
struct Colors {
    QColor surface;
    QColor border;
    QColor text;
};
Colors currentColors();

// The control laid out inside `area`, placed by `alignment` (a card's bottom-right corner, or the
// middle of a table cell); with `roundAdd` the add button is the round one.
Parts layout(Shown shown, int64_t count, const QRectF& area, Qt::Alignment alignment, bool roundAdd = false);

void paint(QPainter& painter, Shown shown, int64_t count, const Parts& parts, const Colors& colors);

// A square button with a centred glyph of the icon font: a fill, an optional 1-unit border and an
// optional soft shadow (the colour at 32 % opacity, 8 blur, 2 down).
struct SquareButton {
    char16_t glyph = 0;
    QColor fill;
    QColor icon;
    QColor border; // invalid: none
    QColor shadow; // invalid: none
    qreal iconSize = kAddIcon;
};
void paintSquareButton(QPainter& painter, const QRectF& box, const SquareButton& button);

enum class Hit { none, body, minus, plus };
Hit hit(Shown shown, const Parts& parts, const QPointF& point);

// Glyphs of the icon font the controls draw.
constexpr char16_t kGlyphAdd = 0xe145;
constexpr char16_t kGlyphRemove = 0xe15b;

} // namespace kit::quantity
