// The product list's strips of tabs, said once for both sizes: its product types (typeTab_<key>)
// and the categories of the chosen type (categoryTab_<key>).
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "framework/rx.h"

#include <functional>

class QToolButton;

class ProductsListingController;

kit::ListingTabs productTypeTabs(ProductsListingController* c);
kit::ListingTabs productCategoryTabs(ProductsListingController* c);

// The product-type selector beside the search field: a button naming the chosen type that opens
// one menu item per type (productType_<key>, the chosen one ticked); disabled while the list
// loads. `chosen` runs after the controller took a type the user picked.
QToolButton* productTypePicker(ProductsListingController* c, fw::SubscriptionBag& bindings, QWidget* parent,
                               std::function<void()> chosen = {});
