// The business review as a page: the restaurant, its stars, the opinion and "Add Review".
#pragma once

class QWidget;

namespace fw {
class RouteContext;
}

namespace business_review_view {
QWidget* page(const fw::RouteContext& ctx);
}
