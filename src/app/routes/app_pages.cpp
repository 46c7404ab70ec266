/*
 * Flattens the features' page rows into one list of route entries and loads it into a navigator's
 * table, with the not-found page as fallback.
 */
#include "app/routes/app_pages.h"

#include "app/routes/route_entries.h"
#include "app/shell/shell_feature.h"

namespace AppPages {

std::vector<fw::RouteEntry> routes(const std::vector<Feature>& features)
{
    std::vector<fw::RouteEntry> all;
    for (const Feature& feature : features) {
        // A feature may leave `routes` unset; calling an empty function would throw.
        if (!feature.routes)
            continue;
        for (PageRow& row : feature.routes())
            all.push_back(entryOf(std::move(row)));
    }
    return all;
}

fw::RouteEntry unknownRoute()
{
    return entryOf(notFoundRow());
}

void install(fw::RouteTable& table, const std::vector<Feature>& features)
{
    for (fw::RouteEntry& entry : routes(features))
        table.add(std::move(entry));
    table.setUnknownRoute(unknownRoute());
}

} // namespace AppPages
