// IPosHost: what a point-of-sale screen (the desktop screen, the mobile item listing) supplies to
// the shared catalogue controller. The controller keeps all state and rules; the host owns only
// what needs a screen: dialogs and pop-ups, and the recalculation of the order's totals, which
// the checkout of the same host runs.
#pragma once

#include <memory>

class PosCatalogueRow;

class IPosHost {
public:
    virtual ~IPosHost() = default;

    // The catalogue holds no product and no resumed cart: the host offers to add the first one.
    virtual void showNoProductDialog() = 0;
    // A product with variants or options (or a list row) was tapped: the product pop-up takes it.
    virtual void openProductPopup(std::shared_ptr<const PosCatalogueRow> row) = 0;
    // A line of the sale changed: the order's totals are computed again.
    virtual void setUpOrderCalculations() = 0;
};
