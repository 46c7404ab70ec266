// The leads desk's page: the requests' table with its search, status tabs and pager, and the open
// request's detail beside it.
#pragma once

#include "framework/page_fwd.h"

QWidget* leadsPage(const fw::RouteContext& ctx);
