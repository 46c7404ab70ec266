// The point-of-sale screen's category selection.
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

void PointOfSaleSelectItemsListingWebController::onSubCategoryClick(const QString& id)
{
    selectSubCategory(id);
    // The listing is shown afresh even when the category lists the same rows, so a grid or table
    // scrolled down in the previous category starts again at its top.
    visibleRows.refresh();
}
