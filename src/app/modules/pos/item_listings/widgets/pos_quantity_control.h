// The catalogue's quantity control, painted by the grid's and the table's delegates (no widget
// per product): the add button (a tinted square with a plus), the count circle, and the pill with
// minus, count and plus. Geometry and hit-testing come from one layout, so what is drawn is what
// takes the tap.
#pragma once

#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

class QPainter;

namespace pos_quantity {

// Design lengths, scaled when laid out.
constexpr qreal kAddButton = 28;
constexpr qreal kAddIcon = 18;
constexpr qreal kCircle = 32;
constexpr qreal kPillHeight = 32;
constexpr qreal kCountGap = 6;

struct Parts {
    QRectF whole; // the add button, the circle, or the pill
    QRectF minus; // the pill's minus square (empty otherwise)
    QRectF plus;  // the pill's plus square (empty otherwise)
};

// The control laid out inside `area`, placed by `alignment` (the tile's bottom-right corner, or
// the middle of a table cell).
Parts layout(const pos_catalogue::QuantityControl& control, const QRectF& area, Qt::Alignment alignment);

void paint(QPainter& painter, const pos_catalogue::QuantityControl& control, const Parts& parts);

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
Hit hit(const pos_catalogue::QuantityControl& control, const Parts& parts, const QPointF& point);

// Glyphs of the icon font the catalogue draws.
constexpr char16_t kGlyphAdd = 0xe145;
constexpr char16_t kGlyphRemove = 0xe15b;
constexpr char16_t kGlyphRestaurant = 0xe56c;
constexpr char16_t kGlyphPhotoLibrary = 0xe413;

} // namespace pos_quantity
