// The program's route table: every path a screen can be opened by, with its page, bindings and
// guards, and the page shown for a path the table does not hold.
//
// The entries are kept in groups, one file each (app_pages_<group>.cpp, declared in
// app_pages_groups.h), made with route_entries.h. A screen's entry is added when the screen
// exists; until then its path opens the not-found page.
#pragma once

#include "framework/routes.h"

#include <vector>

namespace AppPages {

// The entries of the table, in the order they are added.
std::vector<fw::RouteEntry> routes();
// The page for a path that matches no entry ("/404").
fw::RouteEntry unknownRoute();
// Fills a navigator's table with `routes()` and sets `unknownRoute()`.
void install(fw::RouteTable& table);

} // namespace AppPages
