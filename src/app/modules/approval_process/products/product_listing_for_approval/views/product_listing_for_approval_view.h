// The platform operator's "All Products" table: tabs (one business's products, the inactive ones,
// those waiting for approval), the business filter beside the search, a page at a time; a row's
// menu approves or activates its product, and on the pending tab a tap ticks a row and "Approve
// Selected" approves the ticked ones together.
#pragma once

#include "app/modules/approval_process/products/product_listing_for_approval/controllers/product_listing_for_approval_controller.h"
#include "framework/page_fwd.h"

QWidget* productListingForApprovalPage(const fw::RouteContext& ctx);

// The business filter's choices in the program's picker; nothing when it closes without one.
QCoro::Task<std::optional<DropDown>> pickApprovalBusiness(std::vector<DropDown> options);
