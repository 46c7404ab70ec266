// The two pages that edit the console's access block per platform role: menu allocations and
// feature permissions, each a role drop-down over expandable groups of check boxes.
#pragma once

#include "framework/page_fwd.h"

QWidget* saRoleAllocationsPage(const fw::RouteContext& ctx);
QWidget* saRolePermissionsPage(const fw::RouteContext& ctx);
