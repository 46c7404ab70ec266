/*
 * Adapts the catalogue's quantity control to the shared kit: each call translates the shown form,
 * and the kit does the layout, the painting and the hit test. paint and hit work on the Parts that
 * layout returned, so layout comes first; press then turns the Hit into a call on the catalogue's
 * actions. Nothing is kept between calls.
 */
#include "app/modules/pos/item_listings/widgets/pos_quantity_control.h"

#include "app/modules/pos/shared/widgets/pos_widget_parts.h"

namespace pos_quantity {

namespace {

kit::quantity::Shown posQuantityShown(pos_catalogue::QuantityShown shown)
{
    switch (shown) {
    case pos_catalogue::QuantityShown::addButton: return kit::quantity::Shown::addButton;
    case pos_catalogue::QuantityShown::circle: return kit::quantity::Shown::circle;
    case pos_catalogue::QuantityShown::pill: return kit::quantity::Shown::pill;
    }
    // Reached by a value outside the three forms, which then shows as the add button.
    return kit::quantity::Shown::addButton;
}

} // namespace

Parts layout(const pos_catalogue::QuantityControl& control, const QRectF& area, Qt::Alignment alignment, bool roundAdd)
{
    return kit::quantity::layout(posQuantityShown(control.shown), control.count, area, alignment, roundAdd);
}

void paint(QPainter& painter, const pos_catalogue::QuantityControl& control, const Parts& parts)
{
    kit::quantity::paint(painter, posQuantityShown(control.shown), control.count, parts,
                         {pos_ui::kSurface.now(), pos_ui::kBorder.now(), pos_ui::kStrongText.now()});
}

Hit hit(const pos_catalogue::QuantityControl& control, const Parts& parts, const QPointF& point)
{
    return kit::quantity::hit(posQuantityShown(control.shown), parts, point);
}

bool press(const pos_catalogue::Actions& actions, const PosCatalogueRowPtr& row, const pos_catalogue::QuantityControl& control,
           Hit hit)
{
    switch (hit) {
    case Hit::minus: pos_catalogue::pressMinus(actions, control); return true;
    case Hit::plus:
        if (actions.pillPlusClick)
            actions.pillPlusClick(control.control);
        return true;
    case Hit::body:
        // A click on a pill's body changes nothing yet still returns true, so the caller does not
        // take it for a miss.
        if (control.shown != pos_catalogue::QuantityShown::pill)
            pos_catalogue::tapControl(actions, row, control);
        return true;
    case Hit::none: break;
    }
    return false;
}

} // namespace pos_quantity
