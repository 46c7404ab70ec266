// The tabs of an HR phone list whose controller holds them: its table of tabs (`tabs()`, each an
// id and a name), the chosen one (`currentTab`) and the tap that filters (`onTabFilterClicked`).
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "framework/region.h"

#include <vector>

namespace hr_list {

template <typename Controller>
void controllerTabs(kit::ListingPageOptions& options, Controller* c)
{
    options.tabs = [] {
        std::vector<kit::ListingTab> out;
        for (const auto& t : Controller::tabs())
            out.push_back({t.id, t.name});
        return out;
    };
    options.selectedTab = [c] { return c->currentTab.value(); };
    options.onTab = [c](const QString& id) { c->onTabFilterClicked(id); };
    options.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->currentTab); };
}

} // namespace hr_list
