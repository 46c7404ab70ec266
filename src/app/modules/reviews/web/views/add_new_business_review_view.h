// The business review as a page: the restaurant, its stars, the opinion and "Add Review".
#pragma once

#include "framework/page_fwd.h"

namespace business_review_view {
QWidget* page(const fw::RouteContext& ctx);
}
