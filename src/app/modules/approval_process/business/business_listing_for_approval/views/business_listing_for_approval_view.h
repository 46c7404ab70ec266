// The platform operator's "All Businesses" table: tabs by state, a search by name, a page at a
// time; on the pending tab a tap selects a row and "Approve Selected" approves them together.
#pragma once

#include "framework/page_fwd.h"

QWidget* businessListingForApprovalPage(const fw::RouteContext& ctx);
