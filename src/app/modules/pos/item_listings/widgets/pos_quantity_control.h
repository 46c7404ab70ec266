// The catalogue's quantity control, painted by the grid's and the table's delegates (no widget
// per product): the kit's add button, count circle and pill, shown as a row of the sale asks.
#pragma once

#include "app/custom_widgets/controls/quantity_control.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include <QtCore/QRectF>
#include <QtGui/QColor>

class QPainter;

namespace pos_quantity {

using kit::quantity::kAddButton;
using kit::quantity::kAddIcon;
using kit::quantity::kCircle;
using kit::quantity::kCountGap;
using kit::quantity::kPillHeight;
using Parts = kit::quantity::Parts;
using SquareButton = kit::quantity::SquareButton;
using Hit = kit::quantity::Hit;
using kit::quantity::paintSquareButton;

// The control laid out inside `area`, placed by `alignment` (the tile's bottom-right corner, or
// the middle of a table cell).
// With `roundAdd` the add button is the phone's round one.
Parts layout(const pos_catalogue::QuantityControl& control, const QRectF& area, Qt::Alignment alignment,
             bool roundAdd = false);

void paint(QPainter& painter, const pos_catalogue::QuantityControl& control, const Parts& parts);

Hit hit(const pos_catalogue::QuantityControl& control, const Parts& parts, const QPointF& point);

// Answers a click on `hit` of a row's control: minus takes one off, the pill's plus adds one, the
// button or circle taps; false when the click missed the control (each form decides what that does).
bool press(const pos_catalogue::Actions& actions, const PosCatalogueRowPtr& row, const pos_catalogue::QuantityControl& control,
           Hit hit);

// Glyphs of the icon font the catalogue draws.
constexpr char16_t kGlyphAdd = kit::quantity::kGlyphAdd;
constexpr char16_t kGlyphRemove = kit::quantity::kGlyphRemove;
constexpr char16_t kGlyphRestaurant = 0xe56c;
constexpr char16_t kGlyphPhotoLibrary = 0xe413;

} // namespace pos_quantity
