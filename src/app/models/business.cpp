/*
 * Reads a business from JSON, writes it back and answers questions about its status, rating and
 * inventory. Reading starts from a record that already holds defaults and lays the document over
 * it: named keys first, then the described members in one generic pass, then the settings, where a
 * BusinessConfigDefaults fills in for menus, notifications and dashboard access. The built-in
 * defaults, the standard week and the default settings maps are built once and shared. Writing
 * names its keys by hand and must stay in step with reading, because clone copies a business by
 * writing and reading it.
 */
#include "app/models/business.h"

#include "app/models/area_info.h"
#include "app/models/config/app_config.h"
#include "app/models/config/default_config_data.h"
#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/account_status.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// The members read by the strict rules after the rating (texts, counts, flags, tax rates, lists
// of records, the address as a record that keeps the default address when absent). The names
// before the rating stay explicit: the rating's older keys are read only while the business has
// read cleanly up to there. The week keeps its default when absent, so it, the dates, the time
// zone's two keys, the inventory switch's three keys and the maps of settings have readers of
// their own; the writer stays explicit, as the business has more members than one description
// holds.
BOOST_DESCRIBE_STRUCT(Business, (),
                      (reviews, approvalStatus, salesTaxOnCash, taxOnCardOrBankTransfer, addressInfo, description, status,
                       totalProductsCount, minOrderAmount, freeDeliveryAbovePkr, izExistOnSocialMedia, izTaxAppliedOnProducts,
                       izSellOnline, izFavourite, lowInventoryStockMessage, isTemporarilyClosed, isPopular, isTopBrand,
                       useCopiedOrdersMode, categoryIds, businessSubCategories, reservationsEnabled, totalTablesCount,
                       activeReservationsCount))

namespace {

// "dashboardSideMenus": text keys to lists of maps.
bool isSideMenuShape(const Object& map)
{
    // An empty map passes, and so does an empty list under a key. One value that is not a list, or
    // one list item that is not a map, rejects the whole.
    for (const auto& item : map) {
        const auto* list = item.value().if_array();
        if (!list)
            return false;
        for (const Value& v : *list)
            if (!v.is_object())
                return false;
    }
    return true;
}

// Notification settings: text keys at three levels, a map at the innermost one.
bool isNotificationShape(const Object& map, int depth = 1)
{
    // Depth is the level being checked, 1 to 3. At level 3 the values must still be maps, but what
    // they hold is not looked at. An order map holding an owner map holding an empty push map
    // passes; with true in place of the owner map the check fails at level 2. An empty map passes
    // at each level.
    for (const auto& item : map) {
        const auto* inner = item.value().if_object();
        if (!inner)
            return false;
        if (depth < 3 && !isNotificationShape(*inner, depth + 1))
            return false;
    }
    return true;
}

// A map the business sends is its own, even an empty one (every menu or notice switched off);
// only a missing one takes the configuration's.
JsonMap shapedMap(const ObjectReader& r, const char* key, bool (*shapeOk)(const Object&), const JsonMap& fallback)
{
    // Null for a missing key and also for a value of the wrong kind; both take the fallback.
    const Object* map = r.optionalMap(key);
    if (!map)
        return fallback;
    // A map of the wrong shape is dropped whole and recorded as a failure; its well-formed entries
    // are not kept.
    if (!shapeOk(*map)) {
        r.fail(key, QStringLiteral("unexpected shape"));
        return fallback;
    }
    return JsonMap(*map);
}

// A function pointer does not carry default arguments, so shapedMap needs this one-argument form,
// which starts the check at level 1.
bool notificationShape(const Object& map)
{
    return isNotificationShape(map);
}

// A settings map the business sends replaces the shared default the record was made with; one it
// lacks, or sends as a non-map, leaves the default in place.
void readSettingsMap(const ObjectReader& r, const char* key, JsonMap& target)
{
    // The map is replaced whole, not key by key: posSettings sent with just dineInEnabled ends up
    // with that one key. No shape is checked and no failure recorded here, unlike in shapedMap.
    const Value* v = r.find(key);
    if (v && v->is_object())
        target = JsonMap(v->get_object());
}

BusinessDashboardAccessConfig::Ptr dashboardAccessFrom(const Object& map, const ObjectReader& r, bool preparedByBackend,
                                                       const BusinessConfigDefaults& defaults)
{
    const Value* v = r.find("businessDashboardAccess");
    if (preparedByBackend) {
        // Prepared by the back end: taken as it is, one copied parent map per key.
        Object out;
        // Entries that are not maps are skipped without a failure, and a missing value gives an
        // empty configuration; the defaults are not consulted on this path.
        if (v && v->is_object())
            for (const auto& item : v->get_object())
                if (item.value().is_object())
                    out[item.key()] = item.value().get_object();
        return std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(std::move(out)));
    }
    // May be null when the caller's defaults carry no template; the built-in one then stands in.
    BusinessDashboardAccessConfig::Ptr templ = defaults.accessTemplate;
    if (!templ)
        templ = BusinessConfigDefaults::builtIn().accessTemplate;
    // The merge is given the whole business document, not just the access value. On a null result
    // the template itself is returned and shared, which works because the pointer is to const: one
    // business cannot change it for another.
    auto merged = BusinessDashboardAccessConfig::mergeFromDocument(map, templ, r.status());
    return merged ? merged : templ;
}

} // namespace

BusinessConfigDefaults BusinessConfigDefaults::fromAppConfig(const AppConfig& config)
{
    BusinessConfigDefaults d;
    d.customerDashboardSideMenus = config.customerDashboardSideMenus;
    d.senderReceiverOrderNotifications = config.senderReceiverOrderNotifications;
    d.senderReceiverReservationNotifications = config.senderReceiverReservationNotifications;
    const auto& builtIn = DefaultConfigData::businessDashboardAccessDefault();
    // Two separate values leave this function: businessDashboardAccess is what an empty business
    // is given, while accessTemplate is what a business read from a document is merged with. The
    // first is the configuration's own when there is one, else the built-in.
    d.businessDashboardAccess = config.businessDashboardAccess ? config.businessDashboardAccess : builtIn;
    d.accessTemplate = builtIn;
    if (config.businessDashboardAccess && !config.businessDashboardAccess->menus().empty()) {
        // A status of its own: a failed overlay is not reported to the caller, it just leaves the
        // built-in template in place.
        ReadStatus status;
        Object overlaid = BusinessDashboardAccessConfig::overlayPermissionsFromTemplate(config.businessDashboardAccess->menus(),
                                                                                        builtIn->menus(), status);
        if (status.ok())
            d.accessTemplate = std::make_shared<const BusinessDashboardAccessConfig>(JsonMap(std::move(overlaid)));
    }
    return d;
}

const BusinessConfigDefaults& BusinessConfigDefaults::builtIn()
{
    // Built on the first call, once even with several threads, so the returned reference stays
    // valid for later callers.
    static const BusinessConfigDefaults defaults = fromAppConfig(AppConfig());
    return defaults;
}

std::vector<TimeSchedule> Business::defaultWeek()
{
    // Built once: every record starts with it, and a copy only shares the texts.
    static const std::vector<TimeSchedule> week = [] {
        std::vector<TimeSchedule> days;
        days.reserve(7);
        const char* const names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        // The last flag is true for i from 0 to 4, Monday to Friday, and false for Saturday and
        // Sunday.
        for (int i = 0; i < 7; ++i)
            days.push_back({QString::fromLatin1(names[i]), QStringLiteral("00:00"), QStringLiteral("00:00"), i < 5});
        return days;
    }();
    return week;
}

const JsonMap& Business::sharedDefaultMap(Object (*make)())
{
    static const JsonMap serviceCharge(defaultServiceChargeConfig());
    static const JsonMap inventory(defaultInventoryConfig());
    static const JsonMap pos(defaultPosSettings());
    // The function pointer serves as a key and is not called here. Whatever is neither of the
    // first two gets the point-of-sale map, so a further default needs a static and a branch of
    // its own.
    if (make == &defaultServiceChargeConfig)
        return serviceCharge;
    if (make == &defaultInventoryConfig)
        return inventory;
    return pos;
}

const BusinessDashboardAccessConfig::Ptr& Business::noDashboardAccess()
{
    // An empty configuration rather than a null pointer, so its holder can call methods on it.
    static const BusinessDashboardAccessConfig::Ptr none = std::make_shared<const BusinessDashboardAccessConfig>();
    return none;
}

Object Business::defaultServiceChargeConfig()
{
    Object m;
    m["enabled"] = false;
    m["name"] = "Service Charge";
    m["type"] = "percentage";
    // The 0.0 makes this a JSON double; a plain 0 would be stored as an integer.
    m["rate"] = 0.0;
    m["appliesTo"] = "all";
    m["isWaivable"] = true;
    return m;
}

Object Business::defaultInventoryConfig()
{
    Object modules;
    for (const char* k :
         {"stockIn", "stockOut", "adjustment", "wastage", "transfer", "purchaseOrder", "stockTake", "lowStockAlerts", "approval"})
        modules[k] = false;
    Object packs;
    packs["core"] = true;
    for (const char* k : {"supplier", "costing", "retail", "expiry", "document", "batch", "location", "audit", "tax"})
        packs[k] = false;
    Object behavior;
    behavior["costingMethod"] = "weighted_average";
    behavior["blockSaleWhenOutOfStock"] = true;
    behavior["allowNegativeStock"] = false;
    Object m;
    // Together with the profile below, this is what isCheckAndUpdateInventoryEnabled looks at, so
    // under these defaults the older switch alone decides.
    m["inventoryEnabled"] = false;
    m["profile"] = "off";
    m["modules"] = std::move(modules);
    m["fieldPacks"] = std::move(packs);
    m["fieldOverrides"] = Object();
    m["behavior"] = std::move(behavior);
    return m;
}

Object Business::defaultPosSettings()
{
    Object m;
    m["dineInEnabled"] = true;
    m["takeAwayEnabled"] = true;
    m["deliveryEnabled"] = true;
    m["tableSelectionMandatory"] = true;
    return m;
}

Business Business::empty(const BusinessConfigDefaults& defaults)
{
    Business b;
    b.createdDate = fw::localNow();
    b.dashboardSideMenus = defaults.customerDashboardSideMenus;
    // A null pointer in the defaults leaves the value the record was made with.
    if (defaults.businessDashboardAccess)
        b.businessDashboardAccess = defaults.businessDashboardAccess;
    b.senderReceiverOrderNotifications = defaults.senderReceiverOrderNotifications;
    b.senderReceiverReservationNotifications = defaults.senderReceiverReservationNotifications;
    return b;
}

Business Business::fromMap(const Object& map, ReadStatus& status, const BusinessConfigDefaults& defaults)
{
    ObjectReader r(map, status);
    Business b;
    b.id = r.text("id");
    if (const Array* areas = r.optionalList("areaInfoList")) {
        // A bad item records a failure and is left out while the loop goes on, so the list can be
        // shorter than the document's.
        for (size_t i = 0; i < areas->size(); ++i) {
            ReadStatus::Scope scope(status, "areaInfoList", i);
            // Each area is read into a record and written out again, so the stored map has a fixed
            // set of keys and a whole-number charge: a charge sent as the text "150" is kept as
            // the number 150.
            if (const auto* area = (*areas)[i].if_object())
                b.areaInfoList.emplace_back(AreaInfo::fromMap(*area, status).toMap());
            else
                status.fail(QStringLiteral("expected a map"));
        }
    }
    // Without the key the standard week stays; a list that is sent replaces it, even an empty one.
    if (const Array* week = r.optionalList("businessTimings"))
        b.businessTimings = readObjectList<TimeSchedule>(*week, "businessTimings", status, &TimeSchedule::fromMap);
    b.createdDate = r.isSet("createdDate") ? r.dateTime("createdDate") : fw::localNow();
    b.name = r.text("name");
    b.phoneNo = r.text("phoneNo");
    b.imageUrl = r.text("imageUrl");
    b.coverImageUrl = r.text("coverImageUrl");
    b.businessType = r.text("businessType", QStringLiteral("RESTAURANT"));
    b.taxType = r.text("taxType");
    b.orgaCode = r.text("orgaCode");
    b.locaCode = r.text("locaCode");
    if (const Object* rating = r.optionalMap("rating")) {
        ReadStatus::Scope scope(status, "rating");
        b.rating = Rating::fromMap(*rating, status);
    } else if (!r.isSet("rating") && status.ok()) {
        // Reached just when rating is not set; a rating of the wrong kind does not bring these two
        // keys into play.
        b.rating.totalVoters = r.strictInt("totalVoters");
        b.rating.totalRating = r.realText("totalRating");
    }
    readFields<StrictRules>(r, b);
    // When both spellings are set, timezone wins; it is also the one toMap writes.
    b.timezone = r.isSet("timezone") ? r.anyText("timezone") : r.anyText("timeZone");
    b.inactiveReason = r.anyText("inactiveReason");
    b.inactiveMarkedAt = r.optionalDateTime("inactiveMarkedAt");
    b.inactiveMarkedBy = r.anyText("inactiveMarkedBy");
    b.useStandardDeliveryCharges = r.exactlyTrue("useStandardDeliveryCharges");
    // One true key of the three is enough: false, missing and true together give on.
    b.checkAndUpdateInventory =
        r.exactlyTrue("checkAndUpdateInventory") || r.exactlyTrue("checkInventoryState") || r.exactlyTrue("updateInventoryState");
    b.dashboardSideMenus = shapedMap(r, "dashboardSideMenus", &isSideMenuShape, defaults.customerDashboardSideMenus);
    // Has to be read before the dashboard access, which takes one of two paths by it.
    b.configPreparedByBackend = r.exactlyTrue("configPreparedByBackend");
    b.businessDashboardAccess = dashboardAccessFrom(map, r, b.configPreparedByBackend, defaults);
    b.senderReceiverOrderNotifications =
        shapedMap(r, "senderReceiverOrderNotifications", &notificationShape, defaults.senderReceiverOrderNotifications);
    b.senderReceiverReservationNotifications = shapedMap(r, "senderReceiverReservationNotifications", &notificationShape,
                                                         defaults.senderReceiverReservationNotifications);
    readSettingsMap(r, "serviceChargeConfig", b.serviceChargeConfig);
    readSettingsMap(r, "inventoryConfig", b.inventoryConfig);
    readSettingsMap(r, "posSettings", b.posSettings);
    b.loyaltyProgramEnabled = r.exactlyTrue("loyaltyProgramEnabled");
    // On unless the document says false, so a missing key means on; loyaltyProgramEnabled works
    // the other way round.
    b.creditBookEnabled = r.notExactlyFalse("creditBookEnabled");
    return b;
}

Object Business::toMap() const
{
    Object m;
    m["id"] = str(id);
    Array areas;
    for (const JsonMap& a : areaInfoList) {
        // Through the area record, whoever filled the list: the same keys and kinds every time.
        ReadStatus ignored;
        // The status is thrown away: a charge that cannot be read is written as 0, and writing
        // goes on.
        areas.emplace_back(AreaInfo::fromMap(a.get(), ignored).toMap());
    }
    m["areaInfoList"] = std::move(areas);
    Array week;
    for (const TimeSchedule& t : businessTimings)
        week.emplace_back(t.toMap());
    m["businessTimings"] = std::move(week);
    m["createdDate"] = timestampValue(createdDate);
    m["name"] = str(name);
    m["phoneNo"] = str(phoneNo);
    m["imageUrl"] = str(imageUrl);
    m["coverImageUrl"] = str(coverImageUrl);
    m["businessType"] = str(businessType);
    m["taxType"] = str(taxType);
    m["orgaCode"] = str(orgaCode);
    m["locaCode"] = str(locaCode);
    m["rating"] = rating.toMap();
    Array reviewList;
    for (const Reviews& rv : reviews)
        reviewList.emplace_back(rv.toMap());
    m["reviews"] = std::move(reviewList);
    m["approvalStatus"] = str(approvalStatus);
    m["salesTaxOnCash"] = decimalValue(salesTaxOnCash);
    m["taxOnCardOrBankTransfer"] = decimalValue(taxOnCardOrBankTransfer);
    m["addressInfo"] = addressInfo.toMap();
    m["timezone"] = str(timezone);
    m["description"] = str(description);
    m["status"] = str(status);
    m["inactiveReason"] = str(inactiveReason);
    m["inactiveMarkedAt"] = optionalTimestampValue(inactiveMarkedAt);
    m["inactiveMarkedBy"] = str(inactiveMarkedBy);
    m["totalProductsCount"] = totalProductsCount;
    m["minOrderAmount"] = minOrderAmount;
    m["freeDeliveryAbovePkr"] = freeDeliveryAbovePkr;
    m["useStandardDeliveryCharges"] = useStandardDeliveryCharges;
    m["izExistOnSocialMedia"] = izExistOnSocialMedia;
    m["izTaxAppliedOnProducts"] = izTaxAppliedOnProducts;
    m["izSellOnline"] = izSellOnline;
    m["izFavourite"] = izFavourite;
    // One flag under three names. Since fromMap takes a single true one as on, leaving an old true
    // under another key of a stored document would switch the flag on again.
    m["checkAndUpdateInventory"] = checkAndUpdateInventory;
    m["checkInventoryState"] = checkAndUpdateInventory;
    m["updateInventoryState"] = checkAndUpdateInventory;
    m["lowInventoryStockMessage"] = lowInventoryStockMessage;
    m["isTemporarilyClosed"] = isTemporarilyClosed;
    m["isPopular"] = isPopular;
    m["isTopBrand"] = isTopBrand;
    m["useCopiedOrdersMode"] = useCopiedOrdersMode;
    m["categoryIds"] = textList(categoryIds);
    Array subs;
    for (const SubCategory& s : businessSubCategories)
        subs.emplace_back(s.toMap());
    m["businessSubCategories"] = std::move(subs);
    m["dashboardSideMenus"] = dashboardSideMenus.get();
    // An empty map stands in for a null pointer, so the key is present either way.
    m["businessDashboardAccess"] = businessDashboardAccess ? businessDashboardAccess->toMap() : Object();
    m["senderReceiverOrderNotifications"] = senderReceiverOrderNotifications.get();
    m["senderReceiverReservationNotifications"] = senderReceiverReservationNotifications.get();
    m["reservationsEnabled"] = reservationsEnabled;
    m["totalTablesCount"] = totalTablesCount;
    m["activeReservationsCount"] = activeReservationsCount;
    m["serviceChargeConfig"] = serviceChargeConfig.get();
    m["inventoryConfig"] = inventoryConfig.get();
    m["posSettings"] = posSettings.get();
    m["loyaltyProgramEnabled"] = loyaltyProgramEnabled;
    m["creditBookEnabled"] = creditBookEnabled;
    // Written along so that reading this map again takes the same path through the dashboard
    // access.
    m["configPreparedByBackend"] = configPreparedByBackend;
    return m;
}

Business Business::clone(const BusinessConfigDefaults& defaults) const
{
    ReadStatus status;
    // Not a member-by-member copy: unless the back end prepared the configuration, the access
    // settings are merged with the given defaults again, so different defaults can give different
    // settings. Failures stay in the local status and do not reach the caller.
    return fromMap(toMap(), status, defaults);
}

QString Business::toString() const
{
    return QStringLiteral("Business{id: %1, name: %2, businessType: %3, status: %4, approvalStatus: %5, "
                          "orgaCode: %6, locaCode: %7, timezone: %8}")
        .arg(id, name, businessType, status, approvalStatus, orgaCode, locaCode, timezone);
}

bool Business::isHeadOffice() const
{
    // Outer spaces do not count: the codes "100" and " 100 " make a head office. Two blank codes
    // are equal as well, hence the check for empty.
    const QString o = orgaCode.trimmed();
    return !o.isEmpty() && o == locaCode.trimmed();
}

bool Business::isBranch() const
{
    const QString o = orgaCode.trimmed();
    const QString l = locaCode.trimmed();
    // Codes 100 and 200 make a branch. With one code blank the business is neither a branch nor a
    // head office, so the two checks are not opposites.
    return !o.isEmpty() && !l.isEmpty() && o != l;
}

bool Business::isOperationallyActive() const
{
    // Goes by the status text alone; isTemporarilyClosed and approvalStatus play no part.
    return BusinessStatusUtils::isActive(status);
}

bool Business::isOperationallyInactive() const
{
    return BusinessStatusUtils::isInactive(status);
}

QString Business::getBusinessRating() const
{
    // Without voters the stored rating is not shown, whatever it holds.
    if (rating.totalVoters < 1)
        return QStringLiteral("0.0");
    // Rounds the exact binary value half up, as the rating has always been shown: 4.25 gives 4.3.
    return QString::number(rating.totalRating, 'f', 1);
}

QString Business::getBusinessRatingWithVoters() const
{
    // A rating of 4.5 from 12 voters reads "4.5/5 12"; without voters it is "0.0/5 0".
    return getBusinessRating() + QStringLiteral("/5 ") + QString::number(rating.totalVoters);
}

bool Business::isCheckAndUpdateInventoryEnabled() const
{
    // With the settings off and disabled the older switch decides; otherwise the settings are
    // on when enabled with a profile other than "off", falling back to the older switch.
    const Object& cfg = inventoryConfig.get();
    const bool enabled = readExactlyTrue(find(cfg, "inventoryEnabled"));
    // A missing profile reads as "off", so inventoryEnabled by itself does not switch the
    // inventory on.
    const QString profile = readAnyAsText(find(cfg, "profile"), QStringLiteral("off"));
    // The older switch can turn this on but not off: enabled with the profile "retail" gives true
    // without it, and with it the result is true even for the profile "off".
    return (enabled && profile != QLatin1String("off")) || checkAndUpdateInventory;
}

// Beside the business record rather than the category rules: those need nothing else of it.
std::vector<SubCategory> Category::sortedBusinessSubCategoriesFrom(const Business& business)
{
    return sortedBusinessSubCategoriesFrom(business.businessSubCategories);
}
