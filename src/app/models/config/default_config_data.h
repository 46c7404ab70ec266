// The configuration the program carries inside itself.
//
// It backs every section of the app configuration that the synced document leaves out (absent
// or null; a present but empty section stays empty), and it holds three tables that exist only
// here: the order status options (the allowed status changes per status and role), the status
// tabs of the order workflow board, and the FAQs.
//
// The contents come from one JSON resource, parsed once; every DefaultConfigData is a fresh copy,
// so a reader owns what it takes and changing it changes nothing else. Only the business
// dashboard access template is shared (built once, read-only).
#pragma once

#include "app/models/config/access_config.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/tab_status.h"

#include <QtCore/QString>

#include <map>
#include <string_view>
#include <vector>

// The board's tabs for one role: top tabs per channel and, per top tab value, its status tabs.
struct OrderStatusTabSet {
    std::vector<OnlineOrdersTabTopStatus> onlineTopTabs;
    std::map<QString, std::vector<OnlineOrdersTabSecondLevelStatus>> onlineSecondLevelTabsMap;
    std::vector<OfflineOrdersTabTopStatus> offlineTopTabs;
    std::map<QString, std::vector<OfflineOrdersTabSecondLevelStatus>> offlineSecondLevelTabsMap;
};

struct DefaultConfigData {
    DefaultConfigData();

    jsonio::JsonMap customerDashboardSideMenus;             // kind ("user", "business") → menu entries
    jsonio::JsonMap senderReceiverOrderNotifications;       // channel → side → status → rule
    jsonio::JsonMap orderNotificationMessagesByRecipient;   // status → recipient kind → {title, description}
    jsonio::JsonMap senderReceiverReservationNotifications; // same shape as the order rules
    jsonio::JsonMap myOrderStatusMap;                       // role → [{key, label, transId}]
    jsonio::JsonList expenseCategories;
    jsonio::JsonList orderRejectionReasons;
    jsonio::JsonList orderRefundReasons;
    jsonio::JsonList productWasteReasons;
    jsonio::JsonMap appImagesData;         // image set → image entries
    jsonio::JsonMap oneTimePasswordConfig; // role → bool
    jsonio::JsonList onBoardingData;
    jsonio::JsonList leaveTypes;
    jsonio::JsonList leaveStatuses;
    jsonio::JsonList payrollStatuses;
    jsonio::JsonMap appTranslations;   // locale → text key → text (the program's own tables)
    jsonio::JsonMap productCategories; // business type → {businessType, lastUpdated, categories}
    jsonio::JsonList appCategories;
    jsonio::JsonList appUnits;
    jsonio::JsonList orderStatusOptions; // no configuration key: read only from here
    jsonio::JsonMap orderStatusTabs;     // no configuration key: {"OFFLINE": [...], "ONLINE": [...]}
    jsonio::JsonList faqs;               // no configuration key
    jsonio::JsonMap formFieldsConfig;    // {"productFormFields": field id → rule}

    // A fresh copy of the built-in value of one keyed section ("expenseCategories"); a JSON null
    // for a name that is no section.
    static jsonio::Value section(std::string_view name);

    // The built-in business dashboard access template, built on first read and shared.
    static const BusinessDashboardAccessConfig::Ptr& businessDashboardAccessDefault();

    // The tab table reduced to what `roleCode` may see, sorted by showOrder on both levels and
    // turned into tab records. A surviving tab without an integer showOrder, a present
    // allocation or secondLevelTabs that is not a list, or a status tab whose title or id is not
    // text fails the build (status).
    static OrderStatusTabSet filterAndSortOrders(const jsonio::Object& tabTable, const QString& roleCode,
                                                 jsonio::ReadStatus& status);
    // Tab records of an already filtered table, in its order.
    static OrderStatusTabSet mapDataToTabs(const jsonio::Object& filtered, jsonio::ReadStatus& status);
};
