// The order tabs a signed-in staff member sees: top tabs by channel and delivery type, second-level
// tabs by status, the own-orders tabs from the app configuration and the credit-book tabs. Every
// table is built for the role signed in at the moment of the call and in the current language.
#pragma once

#include "app/models/tab_status.h"

#include <memory>
#include <vector>

class StatusContents {
public:
    // A newly built instance (the latest is kept in a slot nothing reads).
    static std::shared_ptr<StatusContents> getInstance();
    StatusContents();

    std::vector<InvoiceStatus> invoiceTabs;
    std::vector<InvoiceStatus> creditBookTabs;
    std::vector<MyOrdersTabsStatus> myOrdersTabs;

    // The top-tab and take-away/in-store getters refill and return the instance's working list;
    // the delivery getters return a new list on every call.
    const std::vector<OnlineOrdersTabTopStatus>& getOnlineOrdersTabTopStatuses();
    const std::vector<OfflineOrdersTabTopStatus>& getOfflineOrdersTabTopStatuses();
    const std::vector<OnlineOrdersTabSecondLevelStatus>& getOnlineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
    std::vector<OnlineOrdersTabSecondLevelStatus> getOnlineOrdersTabSecondLevelInDeliveryStatuses();
    const std::vector<OfflineOrdersTabSecondLevelStatus>& getOfflineOrdersTabSecondLevelStatusesForTakeAwayAndInStore();
    std::vector<OfflineOrdersTabSecondLevelStatus> getOfflineOrdersTabSecondLevelInDeliveryStatuses();
    std::vector<MyOrdersTabsStatus> getMyOrdersTabsStatusForRole();

    void prepareData();

private:
    std::vector<OnlineOrdersTabTopStatus> m_onlineTop;
    std::vector<OfflineOrdersTabTopStatus> m_offlineTop;
    std::vector<OnlineOrdersTabSecondLevelStatus> m_onlineTakeAwayInStore;
    std::vector<OfflineOrdersTabSecondLevelStatus> m_offlineTakeAwayInStore;
};
