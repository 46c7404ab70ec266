// The support desk of new online orders: the business table beside the chosen business's pending
// orders, and an order's details in a sheet.
#pragma once

#include "framework/page_fwd.h"

QWidget* ordersByBusinessPage(const fw::RouteContext& ctx);
