#include "app/routes/app_pages.h"

#include "app/routes/app_pages_groups.h"

#include <iterator>

namespace AppPages {

std::vector<fw::RouteEntry> routes()
{
    std::vector<fw::RouteEntry> all;
    for (auto group : {shellPages, authPages, signupMobPages, signupWebPages, profilePages, devPages}) {
        std::vector<fw::RouteEntry> entries = group();
        all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    }
    return all;
}

fw::RouteEntry unknownRoute()
{
    return notFoundEntry();
}

void install(fw::RouteTable& table)
{
    for (fw::RouteEntry& entry : routes())
        table.add(std::move(entry));
    table.setUnknownRoute(unknownRoute());
}

} // namespace AppPages
