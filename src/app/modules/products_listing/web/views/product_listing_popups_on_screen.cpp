/*
 * Connects the ProductListingPopups interface to the concrete pop-ups: each override moves its
 * arguments on to one static call and keeps nothing itself.
 */
#include "app/modules/products_listing/web/views/product_listing_popups_on_screen.h"

#include "app/modules/products_listing/shared/controllers/product_listing_popups.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/low_inventory_alert_variations_popup.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"

namespace {

class PopupsOnScreen final : public ProductListingPopups {
public:
    QCoro::Task<std::optional<Product>> rawMaterial(Business business, std::optional<Product> existing) override
    {
        // No coroutine of its own: the pop-up's task is handed straight back, and the caller
        // awaits that.
        return RawMaterialPopup::show(std::move(business), std::move(existing));
    }
    QCoro::Task<std::optional<VariantAlerts>> variationAlerts(Product product, VariantAlerts current) override
    {
        return LowInventoryAlertVariationsPopup::show(std::move(product), std::move(current));
    }
    void costSheet(Product product, QString businessId, bool inventoryEnabled) override
    {
        // Nothing is returned here, so the caller cannot wait for the sheet to close.
        CompositeCostWebView::openSheet(std::move(product), std::move(businessId), inventoryEnabled);
    }
};

} // namespace

std::shared_ptr<ProductListingPopups> productListingPopups()
{
    // A new object for each call; it has no state, so separate instances behave alike.
    return std::make_shared<PopupsOnScreen>();
}
