// The promo list's status tabs, the same on the phone's list and the desk's panel: one tab per
// status the controller offers, the chosen one the list's own.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/promos/shared/manage_promo_list_controller.h"

inline void setPromoListingTabs(kit::ListingPageOptions& options, ManagePromoListController* c)
{
    options.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const PromoTabData& tab : c->tabs)
            tabs.push_back({tab.code, tab.label});
        return tabs;
    };
    options.selectedTab = [c] { return c->promos.tab(); };
    options.onTab = [c](const QString& id) { c->onPromoTabClicked(id); };
}
