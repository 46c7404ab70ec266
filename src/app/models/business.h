// The record of one business or branch: identity and contact, tax rates, address, delivery
// areas, weekly opening hours, rating and reviews, status, catalogue links, menu and
// notification settings, and its point-of-sale, service-charge and inventory settings. Its
// map is the one business format of the system (also the stored "defaultBusiness").
#pragma once

#include "app/models/config/access_config.h"
#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/base/decimal.h"
#include "app/models/address_info.h"
#include "app/models/category.h"
#include "app/models/reviews.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

struct AppConfig;
struct BusinessTimingStatus;
struct InventoryConfig;
struct PosSettings;

// The configuration's values that a business takes when its own map lacks them. Whoever reads or
// makes a business passes the ones in force.
struct BusinessConfigDefaults {
    jsonio::JsonMap customerDashboardSideMenus;
    // The configuration's own access map, and the template a business's access is laid over:
    // the built-in parents and items carrying the configuration's allocations and permissions.
    BusinessDashboardAccessConfig::Ptr businessDashboardAccess;
    BusinessDashboardAccessConfig::Ptr accessTemplate;
    jsonio::JsonMap senderReceiverOrderNotifications;
    jsonio::JsonMap senderReceiverReservationNotifications;

    static BusinessConfigDefaults fromAppConfig(const AppConfig& config);
    // The defaults of the built-in configuration.
    static const BusinessConfigDefaults& builtIn();
};

struct Business {
    QString id;
    // Delivery areas, each held as the map AreaInfo writes (the first one is the area for every
    // address when standard delivery charges apply).
    std::vector<jsonio::JsonMap> areaInfoList;
    std::vector<TimeSchedule> businessTimings = defaultWeek();
    QDateTime createdDate;
    QString name;
    QString phoneNo;
    QString imageUrl;
    QString coverImageUrl;
    QString businessType = QStringLiteral("RESTAURANT");
    QString taxType;
    QString orgaCode;
    QString locaCode;
    Rating rating;
    std::vector<Reviews> reviews;
    QString approvalStatus; // "01": approved
    Decimal salesTaxOnCash;
    Decimal taxOnCardOrBankTransfer;
    AddressInfo addressInfo = AddressInfo::defaultAddress();
    QString timezone; // IANA name; empty: the machine's local zone
    QString description;
    QString status; // "01" active, "02" inactive
    QString inactiveReason;
    std::optional<QDateTime> inactiveMarkedAt;
    QString inactiveMarkedBy;
    int64_t totalProductsCount = 0;
    int64_t minOrderAmount = 0;
    int64_t freeDeliveryAbovePkr = 0;
    bool useStandardDeliveryCharges = false;
    bool izExistOnSocialMedia = false;
    bool izTaxAppliedOnProducts = false;
    bool izSellOnline = true;
    bool izFavourite = false;
    bool checkAndUpdateInventory = false;
    bool lowInventoryStockMessage = false;
    bool isTemporarilyClosed = false;
    bool isPopular = false;
    bool isTopBrand = false;
    bool useCopiedOrdersMode = false;
    QStringList categoryIds;
    std::vector<SubCategory> businessSubCategories;
    jsonio::JsonMap dashboardSideMenus;
    BusinessDashboardAccessConfig::Ptr businessDashboardAccess = noDashboardAccess();
    jsonio::JsonMap senderReceiverOrderNotifications;
    jsonio::JsonMap senderReceiverReservationNotifications;
    bool reservationsEnabled = false;
    int64_t totalTablesCount = 0;
    int64_t activeReservationsCount = 0;
    // Settings records of other areas, carried as their maps (the built-in default when the
    // business sends none or a non-map). The defaults are built once and shared by every record
    // until one changes its copy: a list can hold thousands of businesses.
    jsonio::JsonMap serviceChargeConfig = sharedDefaultMap(&defaultServiceChargeConfig);
    jsonio::JsonMap inventoryConfig = sharedDefaultMap(&defaultInventoryConfig);
    jsonio::JsonMap posSettings = sharedDefaultMap(&defaultPosSettings);
    bool loyaltyProgramEnabled = false;
    bool creditBookEnabled = true;
    bool configPreparedByBackend = false;

    // The blank business, created now, with the configuration's menu and notification maps.
    static Business empty(const BusinessConfigDefaults& defaults);
    static Business fromMap(const jsonio::Object& map, jsonio::ReadStatus& status, const BusinessConfigDefaults& defaults);
    jsonio::Object toMap() const;
    // A copy through the map, as a read of the stored business would give it.
    Business clone(const BusinessConfigDefaults& defaults) const;
    QString toString() const;

    bool isHeadOffice() const;
    bool isBranch() const;
    bool isOperationallyActive() const;
    bool isOperationallyInactive() const;
    bool isCheckAndUpdateInventoryEnabled() const;

    // The settings records belong to the core layer, so these two are defined beside them
    // (src/app/core/business/business_settings.cpp).
    // The point-of-sale switches as the point of sale reads them: a fresh record read back from
    // the map the stored settings write.
    PosSettings resolvedPosSettings() const;
    // The inventory settings that count: stored settings left "off" and disabled follow the older
    // stock switch (the basic preset when it is on, else the off preset).
    InventoryConfig resolvedInventoryConfig() const;

    // "4.3" with one decimal while anyone has voted, else "0.0".
    QString getBusinessRating() const;
    // The rating, "/5 " and the number of voters: "4.3/5 12".
    QString getBusinessRatingWithVoters() const;

    // ---- opening hours (evaluated at the moment of the call) ----
    // The status now: device time plus the server-time offset, in `timezone` when it names a
    // known zone, else local time.
    BusinessTimingStatus evaluateBusinessTiming() const;
    BusinessTimingStatus evaluateBusinessTiming(const QDateTime& now) const;
    // The next opening while closed, in the business's zone.
    std::optional<QDateTime> getNextOpeningTime() const;
    std::optional<QDateTime> getNextOpeningTime(const QDateTime& now) const;
    std::optional<int64_t> getMinutesUntilNextOpening() const;
    std::optional<int64_t> getMinutesUntilNextOpening(const QDateTime& now) const;
    // "Opening in 2 hours" and the like, within 48 hours.
    std::optional<QString> getOpeningTimeMessage() const;
    std::optional<QString> getOpeningTimeMessage(const QDateTime& now) const;
    // The zone the hours are read in: the one the business names when it is a valid one, else the
    // fixed offset of its country; never the device's zone.
    QTimeZone timeZone() const;
    // Whole hours for a two-letter country code (trimmed, any case); 5 for any other.
    static int offsetHoursForCountry(const QString& countryCode);

    static std::vector<TimeSchedule> defaultWeek();
    static jsonio::Object defaultServiceChargeConfig();
    static jsonio::Object defaultInventoryConfig();
    static jsonio::Object defaultPosSettings();

private:
    // The one shared map of `make` (one of the three defaults above), built on first use.
    static const jsonio::JsonMap& sharedDefaultMap(jsonio::Object (*make)());
    // The empty access map every record starts with, shared.
    static const BusinessDashboardAccessConfig::Ptr& noDashboardAccess();
};
