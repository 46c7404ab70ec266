/*
 * Builds the app configuration record from a decoded JSON document or from the built-in values,
 * and writes, prints and compares it. When reading, sectionOf takes one key at a time and either
 * checks the document's value against a declared shape or fetches the value from
 * DefaultConfigData; mapOf or listOf then wraps the result for its field. Failures go into the
 * caller's ReadStatus while reading carries on, so a record is usable only if that status is still
 * ok. A new field belongs in the constructor, fromMap, toMap and operator== alike, or defaults,
 * round trips and comparison drift apart.
 */
#include "app/models/config/app_config.h"

#include "app/models/config/default_config_data.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <initializer_list>
#include <limits>

using namespace jsonio;

namespace {

// The declared shape of a section, level by level.
enum class Level { Map, List, AnyMap, TextMap, Bool };

// Walks the value and the shape together: Map and List step one level down for each child, while
// Bool, AnyMap and TextMap end the walk. With the shape Map, List, AnyMap, the value {"user":
// [{}]} passes and {"user": {}} stops at the second level with "expected a list". A shape has to
// end in Bool, AnyMap or TextMap, because Map and List read the level after their own. The first
// mismatch ends the check, and an empty map or list passes without its deeper levels being
// consulted.
bool checkShape(const Value& v, const Level* level, const Level* end, ReadStatus& status)
{
    switch (*level) {
    case Level::Bool:
        if (!v.is_bool()) {
            status.fail(QStringLiteral("expected a boolean"));
            return false;
        }
        return true;
    // Only the kind of the value is checked here; the entries inside may be of any kind.
    case Level::AnyMap:
        if (!v.is_object()) {
            status.fail(QStringLiteral("expected a map"));
            return false;
        }
        return true;
    // Stricter than AnyMap: a single entry that is not a text, a null included, fails the whole
    // map.
    case Level::TextMap:
        if (!v.is_object()) {
            status.fail(QStringLiteral("expected a map"));
            return false;
        }
        for (const auto& entry : v.get_object()) {
            if (!entry.value().is_string()) {
                status.fail(std::string_view(entry.key()), QStringLiteral("expected a text"));
                return false;
            }
        }
        return true;
    case Level::Map:
        if (!v.is_object()) {
            status.fail(QStringLiteral("expected a map"));
            return false;
        }
        for (const auto& entry : v.get_object()) {
            ReadStatus::Scope scope(status, std::string_view(entry.key()));
            if (!checkShape(entry.value(), level + 1, end, status))
                return false;
        }
        return true;
    case Level::List:
        if (!v.is_array()) {
            status.fail(QStringLiteral("expected a list"));
            return false;
        }
        const Array& list = v.get_array();
        for (size_t i = 0; i < list.size(); ++i) {
            ReadStatus::Scope scope(status, "", i);
            if (!checkShape(list[i], level + 1, end, status))
                return false;
        }
        return true;
    }
    // Every case above returns, so this is reached only by a value outside the enumerators.
    return false;
}

// The document's section when present and of its shape, else the built-in value. A section of
// the wrong shape fails and gives the empty value of its kind.
Value sectionOf(const Object& document, std::string_view key, std::initializer_list<Level> shape, ReadStatus& status)
{
    const Value* v = find(document, key);
    // The built-in value is returned without a shape check, and it replaces the section as a
    // whole.
    if (!isSet(v))
        return DefaultConfigData::section(key);
    ReadStatus::Scope scope(status, key);
    // mapOf and listOf turn this null into an empty section, so afterwards only status tells a
    // failed section from one that was really empty.
    if (!checkShape(*v, shape.begin(), shape.end(), status))
        return nullptr;
    return *v;
}

// Owns its argument, so the object can be moved out instead of copied a second time. A null or a
// value of another kind becomes an empty map.
JsonMap mapOf(Value v)
{
    return v.is_object() ? JsonMap(std::move(v.get_object())) : JsonMap();
}

// The list counterpart of mapOf: a null or a map becomes an empty list.
JsonList listOf(Value v)
{
    return v.is_array() ? JsonList(std::move(v.get_array())) : JsonList();
}

QString compact(const Value& v)
{
    return textForm(v);
}

} // namespace

// Leaves the maps and lists empty and the access pointers null; only the in-class initialisers
// apply, such as appVersion "0.0.1". fromMap starts from this because it sets those sections
// itself, and the default constructor would build every built-in table, translations included,
// only for them to be overwritten.
AppConfig::AppConfig(Blank) {}

AppConfig::AppConfig()
{
    // A fresh copy of the built-in tables, which is why its members can be moved out below. The
    // tables with no field in this record (orderStatusOptions, orderStatusTabs, faqs) are dropped
    // along with it.
    DefaultConfigData d;
    customerDashboardSideMenus = std::move(d.customerDashboardSideMenus);
    // The access templates do not come from d. The business one is a shared pointer to a single
    // read-only object, so records built here point at the same template.
    businessDashboardAccess = DefaultConfigData::businessDashboardAccessDefault();
    systemAdminDashboardAccess = SystemAdminDashboardAccessDefault::defaultConfig();
    senderReceiverOrderNotifications = std::move(d.senderReceiverOrderNotifications);
    orderNotificationMessagesByRecipient = std::move(d.orderNotificationMessagesByRecipient);
    senderReceiverReservationNotifications = std::move(d.senderReceiverReservationNotifications);
    myOrderStatusMap = std::move(d.myOrderStatusMap);
    formFieldsConfig = std::move(d.formFieldsConfig);
    expenseCategories = std::move(d.expenseCategories);
    orderRejectionReasons = std::move(d.orderRejectionReasons);
    orderRefundReasons = std::move(d.orderRefundReasons);
    productWasteReasons = std::move(d.productWasteReasons);
    appUnits = std::move(d.appUnits);
    leaveTypes = std::move(d.leaveTypes);
    leaveStatuses = std::move(d.leaveStatuses);
    payrollStatuses = std::move(d.payrollStatuses);
    appImagesData = std::move(d.appImagesData);
    oneTimePasswordConfig = std::move(d.oneTimePasswordConfig);
    onBoardingData = std::move(d.onBoardingData);
    appTranslations = std::move(d.appTranslations);
    appCategories = std::move(d.appCategories);
    productCategories = std::move(d.productCategories);
}

// Takes no status, so a malformed revision cannot fail the parse; it falls back to 1 instead.
// Signed integers, unsigned integers and everything else are handled in turn.
int64_t AppConfig::parseConfigRevision(const Value* value)
{
    if (value && value->is_int64())
        return value->get_int64() > 0 ? value->get_int64() : 1;
    // Boost.JSON parses an integer as unsigned only when it exceeds the signed range. Such a
    // number is capped before the cast, so 9223372036854775808 becomes 9223372036854775807 rather
    // than a negative revision.
    if (value && value->is_uint64())
        return int64_t(std::min<uint64_t>(value->get_uint64(), uint64_t(std::numeric_limits<int64_t>::max())));
    // Any other kind is tried through its text form. An absent value gives an empty text, and a
    // text that yields no whole number above zero ends up as 1.
    const QString text = isSet(value) ? textForm(*value) : QString();
    const std::optional<int64_t> parsed = parseWholeNumber(text);
    return parsed && *parsed > 0 ? *parsed : 1;
}

// Sections are read independently, and a failure in one does not stop the rest. Each shape list
// below names the levels from the outside in, the first being the section itself.
AppConfig AppConfig::fromMap(const Object& document, ReadStatus& status)
{
    using L = Level;
    AppConfig c{Blank{}};
    // An absent or null version keeps the initial "0.0.1"; a version of another kind, such as the
    // number 2, fails the parse.
    if (const Value* v = find(document, "appVersion"); isSet(v)) {
        if (v->is_string())
            c.appVersion = toQString(v->get_string());
        else
            status.fail("appVersion", QStringLiteral("expected a text"));
    }
    c.configRevision = parseConfigRevision(find(document, "configRevision"));
    c.forceLogoutOnConfigSync = readExactlyTrue(find(document, "forceLogoutOnConfigSync"));

    // Read as a map of lists of maps: each menu kind holds a list, and each list entry must be a
    // map.
    c.customerDashboardSideMenus = mapOf(sectionOf(document, "customerDashboardSideMenus", {L::Map, L::List, L::AnyMap}, status));
    // The access configurations receive the whole document and the built-in template and do their
    // own merging, so sectionOf and its shapes play no part in them.
    c.businessDashboardAccess =
        BusinessDashboardAccessConfig::mergeFromDocument(document, DefaultConfigData::businessDashboardAccessDefault(), status);
    c.systemAdminDashboardAccess =
        SystemAdminDashboardAccessConfig::mergeFromDocument(document, SystemAdminDashboardAccessDefault::defaultConfig(), status);

    // Four levels deep: channel, side, status and then the rule. The rule has to be a map, but its
    // fields are not checked here.
    c.senderReceiverOrderNotifications =
        mapOf(sectionOf(document, "senderReceiverOrderNotifications", {L::Map, L::Map, L::Map, L::AnyMap}, status));
    // The innermost level is TextMap, so a title or description that is a number fails the parse.
    c.orderNotificationMessagesByRecipient =
        mapOf(sectionOf(document, "orderNotificationMessagesByRecipient", {L::Map, L::Map, L::TextMap}, status));
    c.senderReceiverReservationNotifications =
        mapOf(sectionOf(document, "senderReceiverReservationNotifications", {L::Map, L::Map, L::Map, L::AnyMap}, status));
    c.myOrderStatusMap = mapOf(sectionOf(document, "myOrderStatusMap", {L::Map, L::List, L::TextMap}, status));
    c.appImagesData = mapOf(sectionOf(document, "appImagesData", {L::Map, L::List, L::AnyMap}, status));
    // The values must be real booleans; 1 or "true" for a role fails.
    c.oneTimePasswordConfig = mapOf(sectionOf(document, "oneTimePasswordConfig", {L::Map, L::Bool}, status));
    // A present section replaces the built-in one entirely and is not merged with it: a document
    // that carries a single locale leaves the record with just that locale.
    c.appTranslations = mapOf(sectionOf(document, "appTranslations", {L::Map, L::TextMap}, status));
    c.productCategories = mapOf(sectionOf(document, "productCategories", {L::Map, L::AnyMap}, status));
    c.formFieldsConfig = mapOf(sectionOf(document, "formFieldsConfig", {L::Map, L::Map, L::AnyMap}, status));

    // For the plain lists only the outer kind and that of each entry are checked. One entry that
    // is not a map fails the section and leaves it empty.
    c.expenseCategories = listOf(sectionOf(document, "expenseCategories", {L::List, L::AnyMap}, status));
    c.orderRejectionReasons = listOf(sectionOf(document, "orderRejectionReasons", {L::List, L::AnyMap}, status));
    c.orderRefundReasons = listOf(sectionOf(document, "orderRefundReasons", {L::List, L::AnyMap}, status));
    c.productWasteReasons = listOf(sectionOf(document, "productWasteReasons", {L::List, L::AnyMap}, status));
    c.onBoardingData = listOf(sectionOf(document, "onBoardingData", {L::List, L::TextMap}, status));
    c.appCategories = listOf(sectionOf(document, "appCategories", {L::List, L::AnyMap}, status));
    c.appUnits = listOf(sectionOf(document, "appUnits", {L::List, L::AnyMap}, status));
    c.leaveTypes = listOf(sectionOf(document, "leaveTypes", {L::List, L::AnyMap}, status));
    c.leaveStatuses = listOf(sectionOf(document, "leaveStatuses", {L::List, L::AnyMap}, status));
    c.payrollStatuses = listOf(sectionOf(document, "payrollStatuses", {L::List, L::AnyMap}, status));

    // These three texts are read without the status, so they cannot fail the parse.
    c.desktopUpdateUrl = readTrimmedText(find(document, "desktopUpdateUrl"));
    c.minDesktopVersion = readTrimmedText(find(document, "minDesktopVersion"));
    c.desktopReleaseNotes = readTrimmedText(find(document, "desktopReleaseNotes"));
    const Value* force = find(document, "forceDesktopUpdate");
    // Only the boolean false turns the forced update off. An absent key, null, 0 or the text
    // "false" all leave it on.
    c.forceDesktopUpdate = !(force && force->is_bool() && !force->get_bool());
    // The record is returned even after a failure, with the failed sections empty, so the caller
    // has to check status before using or storing it.
    return c;
}

// Keys are appended in the order of the assignments, so moving a line changes the key order of the
// written document.
Object AppConfig::toMap() const
{
    Object m;
    m["appVersion"] = str(appVersion);
    m["desktopUpdateUrl"] = str(desktopUpdateUrl);
    m["minDesktopVersion"] = str(minDesktopVersion);
    m["forceDesktopUpdate"] = forceDesktopUpdate;
    m["desktopReleaseNotes"] = str(desktopReleaseNotes);
    m["configRevision"] = configRevision;
    m["forceLogoutOnConfigSync"] = forceLogoutOnConfigSync;
    m["customerDashboardSideMenus"] = customerDashboardSideMenus.get();
    // A null access pointer is written as an empty object, so the key is present either way.
    m["businessDashboardAccess"] = businessDashboardAccess ? businessDashboardAccess->toMap() : Object();
    m["systemAdminDashboardAccess"] = systemAdminDashboardAccess ? systemAdminDashboardAccess->toMap() : Object();
    m["myOrderStatusMap"] = myOrderStatusMap.get();
    m["expenseCategories"] = expenseCategories.get();
    m["orderRejectionReasons"] = orderRejectionReasons.get();
    m["orderRefundReasons"] = orderRefundReasons.get();
    m["productWasteReasons"] = productWasteReasons.get();
    m["appImagesData"] = appImagesData.get();
    m["oneTimePasswordConfig"] = oneTimePasswordConfig.get();
    m["onBoardingData"] = onBoardingData.get();
    m["appTranslations"] = appTranslations.get();
    m["senderReceiverOrderNotifications"] = senderReceiverOrderNotifications.get();
    m["orderNotificationMessagesByRecipient"] = orderNotificationMessagesByRecipient.get();
    m["senderReceiverReservationNotifications"] = senderReceiverReservationNotifications.get();
    m["appCategories"] = appCategories.get();
    m["productCategories"] = productCategories.get();
    m["appUnits"] = appUnits.get();
    m["leaveTypes"] = leaveTypes.get();
    m["leaveStatuses"] = leaveStatuses.get();
    m["payrollStatuses"] = payrollStatuses.get();
    m["formFieldsConfig"] = formFieldsConfig.get();
    return m;
}

// Leaves out the desktop-update fields, the revision, the forced-logout flag and the system admin
// access. Records that differ only in those print the same text, so use operator== to compare.
QString AppConfig::toString() const
{
    DebugText t("AppConfig");
    t.add("appVersion", appVersion)
        .add("customerDashboardSideMenus", compact(customerDashboardSideMenus.get()))
        .add("businessDashboardAccess", businessDashboardAccess ? compact(businessDashboardAccess->toMap()) : QString())
        .add("senderReceiverOrderNotifications", compact(senderReceiverOrderNotifications.get()))
        .add("orderNotificationMessagesByRecipient", compact(orderNotificationMessagesByRecipient.get()))
        .add("senderReceiverReservationNotifications", compact(senderReceiverReservationNotifications.get()))
        .add("myOrderStatusMap", compact(myOrderStatusMap.get()))
        .add("formFieldsConfig", compact(formFieldsConfig.get()))
        .add("expenseCategories", compact(expenseCategories.get()))
        .add("orderRejectionReasons", compact(orderRejectionReasons.get()))
        .add("orderRefundReasons", compact(orderRefundReasons.get()))
        .add("productWasteReasons", compact(productWasteReasons.get()))
        .add("appImagesData", compact(appImagesData.get()))
        .add("oneTimePasswordConfig", compact(oneTimePasswordConfig.get()))
        .add("onBoardingData", compact(onBoardingData.get()))
        .add("appTranslations", compact(appTranslations.get()))
        .add("appCategories", compact(appCategories.get()))
        .add("productCategories", compact(productCategories.get()))
        .add("appUnits", compact(appUnits.get()))
        .add("leaveTypes", compact(leaveTypes.get()))
        .add("leaveStatuses", compact(leaveStatuses.get()))
        .add("payrollStatuses", compact(payrollStatuses.get()));
    return t.done();
}

// Covers all the fields that toMap writes. A field left out here would let two different records
// pass as equal.
bool operator==(const AppConfig& a, const AppConfig& b)
{
    // Identical pointers, two nulls included, are equal without looking further; one null against
    // an object is unequal; otherwise the contents are compared. Comparing the pointers alone
    // would call two equal templates different when they were built separately.
    auto samePtr = [](const auto& x, const auto& y) { return x == y || (x && y && *x == *y); };
    return a.appVersion == b.appVersion && a.desktopUpdateUrl == b.desktopUpdateUrl && a.minDesktopVersion == b.minDesktopVersion
        && a.forceDesktopUpdate == b.forceDesktopUpdate && a.desktopReleaseNotes == b.desktopReleaseNotes
        && a.configRevision == b.configRevision && a.forceLogoutOnConfigSync == b.forceLogoutOnConfigSync
        && a.customerDashboardSideMenus == b.customerDashboardSideMenus
        && samePtr(a.businessDashboardAccess, b.businessDashboardAccess)
        && samePtr(a.systemAdminDashboardAccess, b.systemAdminDashboardAccess)
        && a.senderReceiverOrderNotifications == b.senderReceiverOrderNotifications
        && a.orderNotificationMessagesByRecipient == b.orderNotificationMessagesByRecipient
        && a.senderReceiverReservationNotifications == b.senderReceiverReservationNotifications
        && a.myOrderStatusMap == b.myOrderStatusMap && a.formFieldsConfig == b.formFieldsConfig
        && a.expenseCategories.get() == b.expenseCategories.get()
        && a.orderRejectionReasons.get() == b.orderRejectionReasons.get()
        && a.orderRefundReasons.get() == b.orderRefundReasons.get() && a.productWasteReasons.get() == b.productWasteReasons.get()
        && a.appUnits.get() == b.appUnits.get() && a.leaveTypes.get() == b.leaveTypes.get()
        && a.leaveStatuses.get() == b.leaveStatuses.get() && a.payrollStatuses.get() == b.payrollStatuses.get()
        && a.appImagesData == b.appImagesData && a.oneTimePasswordConfig == b.oneTimePasswordConfig
        && a.onBoardingData.get() == b.onBoardingData.get() && a.appTranslations == b.appTranslations
        && a.appCategories.get() == b.appCategories.get() && a.productCategories == b.productCategories;
}
