// The product list's strips of tabs, said once for both sizes: its product types (typeTab_<key>)
// and the categories of the chosen type (categoryTab_<key>).
#pragma once

#include "app/custom_widgets/layout/listing_page.h"

class ProductsListingController;

kit::ListingTabs productTypeTabs(ProductsListingController* c);
kit::ListingTabs productCategoryTabs(ProductsListingController* c);
