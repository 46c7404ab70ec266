/*
 * Turns the gestures of the catalogue's widgets into calls on the screen's controller and builds
 * the catalogue body with them. Taps on a tile or its plus run through fw::spawn, while the pill's
 * buttons, the request to show the pill and the category click are plain calls.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_slot.h"

#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_body.h"
#include "framework/async.h"

namespace pos_catalogue {

Actions actionsOf(const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller)
{
    // The widgets live no longer than the screen's controller, which they hold; a tap reaches it
    // through a weak handle all the same, so a late event after the screen closed does nothing.
    std::weak_ptr<PointOfSaleSelectItemsListingWebController> weak = controller;
    Actions actions;
    actions.itemClick = [weak](const PosCatalogueRowPtr& row) {
        if (auto c = weak.lock())
            fw::spawn(c->handleItemClick(row), QStringLiteral("pos.itemClick"));
    };
    actions.plusClick = [weak](const PosCatalogueRowPtr& row) {
        if (auto c = weak.lock())
            fw::spawn(c->handlePlusClick(row), QStringLiteral("pos.plusClick"));
    };
    // Only the line's id reaches the controller, here and for minus; the rest of the Product is
    // not used.
    actions.pillPlusClick = [weak](const Product& line) {
        if (auto c = weak.lock())
            c->handlePillPlusClick(line.id);
    };
    actions.minusClick = [weak](const Product& line) {
        if (auto c = weak.lock())
            c->handleMinusClick(line.id);
    };
    actions.showPill = [weak](const QString& key) {
        if (auto c = weak.lock())
            c->showPill(key);
    };
    return actions;
}

} // namespace pos_catalogue

QWidget* buildPosCatalogueBody(const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& controller,
                               pos_catalogue::Paging paging, QWidget* parent)
{
    PosCatalogueBody::Wiring wiring;
    wiring.controller = controller;
    // displayMode and the drag-and-drop object are passed as plain addresses reached through the
    // controller, so they are good only while it lives.
    wiring.displayMode = &controller->displayMode;
    std::weak_ptr<PointOfSaleSelectItemsListingWebController> weak = controller;
    wiring.categoryClick = [weak](const QString& id) {
        if (auto c = weak.lock())
            c->onSubCategoryClick(id);
    };
    wiring.actions = pos_catalogue::actionsOf(controller);
    wiring.dragDrop = &controller->dragDrop();
    // Paging holds references, so the body works on the caller's own page values, which must
    // outlive it.
    return new PosCatalogueBody(std::move(wiring), paging, parent);
}
