// The enterprise tools console's page: the context fields, the actions, the last outcome and one
// card per snapshot.
#pragma once

#include "framework/page_fwd.h"

QWidget* enterpriseToolsPage(const fw::RouteContext& ctx);
