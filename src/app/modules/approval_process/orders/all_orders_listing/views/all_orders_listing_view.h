// The platform administrator's "All Orders": the status tabs with their counts, the search and the
// business filter, a page of orders at a time, and the opened order's detail beside the table (on
// a narrow window, in its place). A row's menu deletes its order or opens it; on the "Restore" tab
// it restores a deleted order or removes its backup for good. A press held on a row starts a
// selection, which "Delete Selected" deletes together.
#pragma once

#include "framework/page_fwd.h"

QWidget* allOrdersListingPage(const fw::RouteContext& ctx);
