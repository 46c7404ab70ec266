// The operator tools menu ("/vendors/access-options") and the product form settings pop-up it
// opens.
#pragma once

#include "framework/page_fwd.h"

#include <qcoro/qcorotask.h>

QWidget* vendorAccessOptionsPage(const fw::RouteContext& ctx);

// The product form settings over the current screen, each time with a fresh controller of the
// pop-up's own; completes when the pop-up closes.
QCoro::Task<void> showProductFormConfigurationsPopup();
