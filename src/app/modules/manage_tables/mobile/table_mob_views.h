// The phone's table list, table detail and table form pages.
#pragma once

#include "framework/page_fwd.h"

namespace table_mob_views {

QWidget* listPage(const fw::RouteContext& ctx);
QWidget* detailPage(const fw::RouteContext& ctx);
QWidget* formPage(const fw::RouteContext& ctx);

} // namespace table_mob_views
