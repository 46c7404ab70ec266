// The program's ProductListingPopups: the raw-material pop-up, the variation thresholds pop-up
// and the composite cost sheet on the root navigator.
#pragma once

#include <memory>

class ProductListingPopups;

std::shared_ptr<ProductListingPopups> productListingPopups();
