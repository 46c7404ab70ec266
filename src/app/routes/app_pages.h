// The program's route table: every path a screen can be opened by, with its page, bindings and
// guards, and the page shown for a path the table does not hold.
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
