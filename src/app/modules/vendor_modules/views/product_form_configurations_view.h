// The product form settings page: one section per field of the product form, each opening on its
// Available and Required switches, and Save in the bar.
#pragma once

#include "framework/page_fwd.h"

// The page of the route "/product/form-config".
QWidget* productFormConfigurationsPage(const fw::RouteContext& ctx);
