// The complaints and suggestions screen: the form on a page of its own, "Submit" in its footer.
#pragma once

#include "framework/page_fwd.h"

namespace complaint_and_suggestions_view {

QWidget* page(const fw::RouteContext& ctx);

} // namespace complaint_and_suggestions_view
