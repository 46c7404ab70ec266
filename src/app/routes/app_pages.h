// The program's route table: the rows of every feature entry, in the order the features are
// listed, each made into its entry with its guards (route_entries.h), and the page shown for a
// path the table does not hold. A screen's row is added by its feature when the screen exists;
// until then its path opens the not-found page.
#pragma once

#include "app/shell/feature.h"
#include "framework/routes.h"

#include <vector>

namespace AppPages {

// The entries of the features' rows, in the order they are listed.
std::vector<fw::RouteEntry> routes(const std::vector<Feature>& features);
// The page for a path that matches no entry ("/404").
fw::RouteEntry unknownRoute();
// Fills a navigator's table with `routes(features)` and sets `unknownRoute()`.
void install(fw::RouteTable& table, const std::vector<Feature>& features);

} // namespace AppPages
