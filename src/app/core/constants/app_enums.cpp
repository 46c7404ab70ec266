/*
 * Answers lookups by code: the pill of an order status, the roles a role may create, role groups,
 * and the labels of order, delivery, product and unit codes. A status takes one path: a refund
 * replaces it with REFUNDED, the code is normalised, rowOf finds its row, and configOf turns the
 * row into colours and a label, with PENDING as the fallback. Pills and product types are built at
 * each call, so their labels follow the language. The role tables, opening states and order type
 * labels are static, built on first use and shared by reference.
 */
#include "app/core/constants/app_enums.h"

#include "app/core/config/config_readers.h"
#include "app/core/session/app_config_store.h"
#include "app/base/json/json_read.h"
#include "app/base/order_work_status_utils.h"
#include "app/models/unit.h"
#include "framework/translations.h"
#include "l10n/app_translation.h"


namespace {

// Plain C strings keep the table a compile-time constant, so translation waits until configOf
// runs. Each row sets either key or label; the key is tested first, and a row with neither would
// show an empty label.
struct StatusRow {
    const char* status;
    QRgb background;
    QRgb dotAndText;
    const char* key;   // label key, or null for a fixed label
    const char* label; // fixed English label
};

// Every pill's dot and text share one colour.
constexpr StatusRow kStatusRows[] = {
    {"REFUNDED", 0xFFEDD5, 0xEA580C, "textRefunded", nullptr},
    {"ACCEPTED", 0xEEF2FF, 0x4F46E5, "textAccepted", nullptr},
    {"POS_ACCEPTED", 0xEEF2FF, 0x4F46E5, "textAccepted", nullptr},
    {"POS_ACCEPTED_ORDER_TAKER", 0xEEF2FF, 0x4F46E5, "textAccepted", nullptr},
    {"PREPARING", 0xFFFBEB, 0xD97706, "textPreparing", nullptr},
    {"ASSIGNED_TO_PREPARING", 0xFFF7ED, 0xEA580C, "textAssignedToPreparing", nullptr},
    {"PREPARING_COMPLETED", 0xFEF3C7, 0xB45309, "textPreparingCompleted", nullptr},
    {"PACKAGING", 0xEDE9FE, 0x6D28D9, "textPackaging", nullptr},
    {"ASSIGNED_TO_PACKAGING", 0xF5F3FF, 0x7C3AED, "textAssignedToPackaging", nullptr},
    {"PACKAGING_COMPLETED", 0xF3E8FF, 0x9333EA, "textPackagingCompleted", nullptr},
    {"SERVED", 0xDCFCE7, 0x16A34A, "textServed", nullptr},
    {"ASSIGNED_TO_DELIVERY_PERSON", 0xE0F2FE, 0x0369A1, "textAssignedToDeliveryPerson", nullptr},
    {"HOME_DELIVERY", 0xCFFAFE, 0x0E7490, "textHomeDelivery", nullptr},
    {"DELIVERED", 0xD1FAE5, 0x059669, "textDelivered", nullptr},
    {"REJECTED_BY_ADMIN", 0xFEE2E2, 0xDC2626, "textRejectedByAdmin", nullptr},
    {"REJECTED_BY_PREPARING", 0xFFE4E6, 0xE11D48, nullptr, "Rejected-Kitchen"},
    {"REJECTED_BY_PACKAGING", 0xFECDD3, 0xBE123C, "textRejectedByPackaging", nullptr},
    {"ASSIGNED_TO_ORDER_TAKER", 0xECFEFF, 0x0891B2, nullptr, "Assigned To Order Taker"},
    {"REJECTED_BY_DELIVERY_PERSON", 0xFEE2E2, 0xB91C1C, "textRejectedByDeliveryPerson", nullptr},
    {"HOLD", 0xF1F5F9, 0x64748B, "textOnHold", nullptr},
    {"PENDING", 0xEFF6FF, 0x2563EB, "textPending", nullptr},
};

StatusConfig configOf(const StatusRow& row)
{
    // fromRgb ignores the alpha byte and makes the colour opaque, which the table relies on
    // because its values hold only red, green and blue: 0xEA580C gives 234, 88, 12. fromRgba would
    // take the absent alpha as zero, fully transparent.
    const QColor dot = QColor::fromRgb(row.dotAndText);
    return {QColor::fromRgb(row.background), dot, dot,
            row.key ? fw::tr(QString::fromLatin1(row.key)) : QString::fromUtf8(row.label)};
}

// Compares exactly, so callers pass a normalised code or one spelt as in the table. The pointer
// leads into the static table and is not to be freed; null means there is no such row.
const StatusRow* rowOf(const QString& code)
{
    for (const StatusRow& row : kStatusRows)
        if (code == QLatin1String(row.status))
            return &row;
    return nullptr;
}

} // namespace

std::vector<std::pair<QString, StatusConfig>> AppEnums::orderStatusConfigMap()
{
    std::vector<std::pair<QString, StatusConfig>> map;
    map.reserve(std::size(kStatusRows));
    for (const StatusRow& row : kStatusRows)
        map.emplace_back(QString::fromLatin1(row.status), configOf(row));
    return map;
}

StatusConfig AppEnums::getStatusConfigByCurrentState(const QString& status)
{
    // Labels and loose spellings ("completed", "In Delivery") read as the status codes they name.
    const StatusRow* row = rowOf(OrderWorkStatusUtils::normalize(status));
    // The fallback lookup is dereferenced without a test, so the PENDING row has to stay in
    // kStatusRows under exactly that spelling.
    return configOf(row ? *row : *rowOf(QStringLiteral("PENDING")));
}

StatusConfig AppEnums::getStatusConfig(bool hasRefund, const QString& currentState)
{
    return getStatusConfigByCurrentState(hasRefund ? QStringLiteral("REFUNDED") : currentState);
}

StatusConfig AppEnums::getStatusConfigForMyOrders(bool hasRefund, const QString& currentState)
{
    const StatusConfig config = getStatusConfig(hasRefund, currentState);
    // Refund is settled before the rewording, so a refunded order in HOME_DELIVERY keeps the
    // refund label. Below this point only the label can change; the colours stay those of the
    // status row.
    if (hasRefund)
        return config;
    // Normalised again because config carries the label to show, not the code it came from.
    const QString code = OrderWorkStatusUtils::normalize(currentState);
    if (code == u"HOME_DELIVERY")
        return config.copyWith(QStringLiteral("On the way"));
    if (code == u"ASSIGNED_TO_DELIVERY_PERSON")
        return config.copyWith(fw::tr(QStringLiteral("textAssignedForDelivery")));
    return config;
}

// Nothing is inherited between rows: a new role has to be added to the list of each role that may
// create it. No role lists itself, and only SYSTEM_ADMIN is offered SUPER_ADMIN and CUSTOMER.
const QHash<QString, QStringList>& AppEnums::roleCreationOptionsAllocation()
{
    static const QHash<QString, QStringList> table = {
        {"DEMO_ROLE", {"ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"SUPER_ADMIN",
         {"ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"ADMIN", {"STORE_MANAGER", "CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"STORE_MANAGER", {"CASHIER", "ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"CASHIER", {"ORDER_TAKER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON"}},
        {"SYSTEM_ADMIN",
         {"ADMIN", "SUPER_ADMIN", "STORE_MANAGER", "CASHIER", "ORDER_PREPARATION", "ORDER_PACKAGING", "DELIVERY_PERSON",
          "ORDER_TAKER", "CUSTOMER"}},
    };
    return table;
}

QStringList AppEnums::roleCreationOptionsFor(const QString& role)
{
    return roleCreationOptionsAllocation().value(role);
}

// The role groups overlap, so one test does not rule out another: CASHIER is admin-level here and
// also a staff dashboard role, while SYSTEM_ADMIN, OWNER and INVENTORY_MANAGER are owner dashboard
// roles without being admin-level.
const QSet<QString>& AppEnums::adminLevelRoles()
{
    static const QSet<QString> roles = {"SUPER_ADMIN",   "ADMIN",  "STORE_MANAGER", "ASSISTANT_STORE_MANAGER",
                                        "SALES_MANAGER", "CASHIER"};
    return roles;
}

const QStringList& AppEnums::staffDashboardRoles()
{
    static const QStringList roles = {QStringLiteral("CASHIER"), QStringLiteral("ORDER_TAKER"), QStringLiteral("ORDER_PACKAGING"),
                                      QStringLiteral("DELIVERY_PERSON"), QStringLiteral("ORDER_PREPARATION")};
    return roles;
}

const QStringList& AppEnums::ownerDashboardRoles()
{
    static const QStringList roles = {QStringLiteral("SUPER_ADMIN"),   QStringLiteral("OWNER"),
                                      QStringLiteral("ADMIN"),         QStringLiteral("STORE_MANAGER"),
                                      QStringLiteral("ASSISTANT_STORE_MANAGER"), QStringLiteral("SALES_MANAGER"),
                                      QStringLiteral("INVENTORY_MANAGER"), QStringLiteral("SYSTEM_ADMIN")};
    return roles;
}

// The set holds order status codes, despite its name, so test it with a status and not with a
// staff role.
const QSet<QString>& AppEnums::orderAssignmentRoles()
{
    static const QSet<QString> statuses = {"ASSIGNED_TO_PREPARING", "ASSIGNED_TO_PACKAGING", "ASSIGNED_TO_DELIVERY_PERSON",
                                           "ASSIGNED_TO_ORDER_TAKER"};
    return statuses;
}

const std::vector<std::pair<QString, QString>>& AppEnums::businessTimeStatusMap()
{
    static const std::vector<std::pair<QString, QString>> map = {
        {"01", fw::tr("textStatusOpen")},     {"02", fw::tr("textStatusClosed")},       {"03", fw::tr("textStatusClosesSoon")},
        {"04", fw::tr("textStatusClosesAt")}, {"05", fw::tr("textStatusAboutToClose")},
    };
    return map;
}

const QHash<QString, QString>& AppEnums::orderTypeTranslations()
{
    static const QHash<QString, QString> map = {
        {"OFFLINE", "POS"}, {"ONLINE", "Online"}, {"TAKE_AWAY", "Take Away"}, {"HOME_DELIVERY", "Home Delivery"}};
    return map;
}

QString AppEnums::getOrderTypeTranslations(const QString& orderType)
{
    if (orderType == u"IN_STORE")
        return l10n::inStoreOrderTypeLabel();
    return orderTypeTranslations().value(orderType);
}

// The delivery type decides first and the order type only fills in: an ONLINE order with TAKE_AWAY
// reads as take-away, an ONLINE order with an empty delivery type as delivery, and an OFFLINE one
// with an empty delivery type as a dash.
QString AppEnums::getDeliveryTypeListingLabel(const QString& businessType, const QString& deliveryType, const QString& orderType)
{
    if (deliveryType == u"IN_STORE")
        return l10n::inStoreOrderTypeLabel(businessType);
    if (deliveryType == u"TAKE_AWAY")
        return fw::tr(QStringLiteral("textTakeAway"));
    if (deliveryType == u"HOME_DELIVERY" || orderType == u"ONLINE")
        return fw::tr(QStringLiteral("textDelivery"));
    return QStringLiteral("—");
}

std::vector<CodeChoice> AppEnums::getProductTypes()
{
    return {{"G", fw::tr("textGeneral"), {}}, {"RM", fw::tr("textRawMaterial"), {}}, {"CP", fw::tr("textCompositeProduct"), {}}};
}

// Returns the label, since getProductTypes leaves the descriptions empty. The match is exact, so
// "rm" gives an empty text where "RM" gives its label.
QString AppEnums::getTypeDescription(const QString& productTypeCode)
{
    for (const CodeChoice& type : getProductTypes())
        if (type.id == productTypeCode)
            return type.label;
    return {};
}

QString AppEnums::getUnitLabel(const QString& unitCode)
{
    jsonio::ReadStatus status;
    return Unit::subUnitName(config::configUnits(AppConfigStore::current(), status), unitCode);
}

const QStringList& AppRoles::platformTeamRoles()
{
    static const QStringList roles = {"SYSTEM_ADMIN",       "SA_CTO",         "SA_CO_FOUNDER",
                                      "SA_SALES_EXECUTIVE", "SA_SUPPORT",     "SA_FINANCE",
                                      "SA_OPERATIONS",      "SA_ENGINEERING", "AUDITOR"};
    return roles;
}

// Here " sa_cto " counts, because it becomes "SA_CTO" before the test; the other role tables are
// keyed by exact codes. Codes added to the list must be upper case, or they could never match.
bool AppRoles::isPlatformTeamRole(const QString& role)
{
    return platformTeamRoles().contains(role.trimmed().toUpper());
}
