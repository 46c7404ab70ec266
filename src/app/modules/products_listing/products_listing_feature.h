#pragma once

struct Feature;

// The shared product list (products and raw items) with its low-stock thresholds, and the
// composite cost page.
Feature productsListingFeature();
