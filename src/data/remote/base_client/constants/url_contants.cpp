#include "data/remote/base_client/constants/url_contants.h"

#include "data/remote/api_root_policy.h"
#include "framework/log.h"

#include "data/remote/remote_env.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

namespace {

struct Roots {
    QString base;
    QString v1;
    QString v1Dio;
    QString geoAutocomplete;
    QString geoPlaceDetails;
    QString geoReverse;
};

void assign(Roots& r, const QString& root)
{
    r.base = root;
    r.v1 = root + QStringLiteral("/v1");
    r.v1Dio = r.v1 + QLatin1Char('/');
    r.geoReverse = r.v1 + QStringLiteral("/geo/reverse-geocode");
    r.geoAutocomplete = r.v1 + QStringLiteral("/geo/autocomplete");
    r.geoPlaceDetails = r.v1 + QStringLiteral("/geo/place-details");
}

Roots& roots()
{
    static Roots r = [] {
        Roots x;
        assign(x, UrlContants::trimApiRoot(UrlContants::webOrDesktop()));
        return x;
    }();
    return r;
}

enum class Shape { Collection, DocPrefix, Named, Batch };
struct LegacyDef {
    const char* name;
    Shape shape;
    const char* collection;
};

// The legacy operation vocabulary of the gateway.
const LegacyDef kLegacy[] = {
    {"ADD_ATTENDANCE", Shape::Collection, "attendance"},
    {"GET_ALL_ATTENDANCES", Shape::Collection, "attendance"},
    {"UPDATE_ATTENDANCE", Shape::DocPrefix, "attendance"},
    {"ADD_BUSINESS", Shape::Collection, "businesses"},
    {"GET_ALL_BUSINESSES", Shape::Collection, "businesses"},
    {"GET_BUSINESSES_BY_LOCATION", Shape::Collection, "businesses"},
    {"GET_BUSINESS_BY_PHONE", Shape::Collection, "businesses"},
    {"ACTIVATE_BUSINESS", Shape::DocPrefix, "businesses"},
    {"APPROVE_BUSINESS", Shape::DocPrefix, "businesses"},
    {"DEACTIVATE_BUSINESS", Shape::DocPrefix, "businesses"},
    {"GET_BUSINESS_BY_ID", Shape::DocPrefix, "businesses"},
    {"REJECT_BUSINESS", Shape::DocPrefix, "businesses"},
    {"TOGGLE_BUSINESS_STATUS", Shape::DocPrefix, "businesses"},
    {"UPDATE_BUSINESS", Shape::DocPrefix, "businesses"},
    {"ADD_COMPLAINT", Shape::Collection, "complaints"},
    {"GET_ALL_COMPLAINTS", Shape::Collection, "complaints"},
    {"ADD_CUSTOMER", Shape::Collection, "customers"},
    {"BULK_ADD_CUSTOMERS", Shape::Collection, "customers"},
    {"GET_ALL_CUSTOMERS", Shape::Collection, "customers"},
    {"GET_CUSTOMERS_BY_PHONES", Shape::Collection, "customers"},
    {"DELETE_CUSTOMER", Shape::DocPrefix, "customers"},
    {"UPDATE_CUSTOMER", Shape::DocPrefix, "customers"},
    {"ADD_LEAVE", Shape::Collection, "employee_leaves"},
    {"GET_ALL_LEAVES", Shape::Collection, "employee_leaves"},
    {"UPDATE_LEAVE", Shape::DocPrefix, "employee_leaves"},
    {"ADD_NEW_EXPENSE", Shape::Collection, "expenses"},
    {"GET_ALL_EXPENSES", Shape::Collection, "expenses"},
    {"GET_ALL_EXPENSES_IN_DATE_RANGE", Shape::Collection, "expenses"},
    {"UPDATE_EXPENSE", Shape::DocPrefix, "expenses"},
    {"GET_ALL_INVENTORY_HISTORY_IN_DATE_RANGE", Shape::Collection, "inventory_history"},
    {"ADD_LEAVE_BALANCE", Shape::Collection, "leave_balances"},
    {"GET_ALL_LEAVE_BALANCES", Shape::Collection, "leave_balances"},
    {"DELETE_LEAVE_BALANCE", Shape::DocPrefix, "leave_balances"},
    {"GET_LEAVE_BALANCE_BY_ID", Shape::DocPrefix, "leave_balances"},
    {"UPDATE_LEAVE_BALANCE", Shape::DocPrefix, "leave_balances"},
    {"GET_HOLD_ORDERS", Shape::Collection, "order_hold_management"},
    {"UPDATE_ORDER_SUMMARY", Shape::DocPrefix, "orders_summary"},
    {"ADD_PAYROLL", Shape::Collection, "payrolls"},
    {"GET_ALL_PAYROLLS", Shape::Collection, "payrolls"},
    {"UPDATE_PAYROLL", Shape::DocPrefix, "payrolls"},
    {"GET_ALL_ORDERS", Shape::Collection, "pos_orders"},
    {"GET_ALL_ORDERS_IN_TMIME_RANGE", Shape::Collection, "pos_orders"},
    {"GET_ORDERS_BY_DELIVERY_PERSON", Shape::Collection, "pos_orders"},
    {"GET_ORDERS_BY_PREPARING_PERSON", Shape::Collection, "pos_orders"},
    {"GET_ORDERS_BY_RECEIVER", Shape::Collection, "pos_orders"},
    {"CHANGE_ORDER_STATUS", Shape::DocPrefix, "pos_orders"},
    {"BULK_ADD_PRODUCTS", Shape::Collection, "products"},
    {"GET_ALL_PRODUCTS", Shape::Collection, "products"},
    {"APPROVE_PRODUCT", Shape::DocPrefix, "products"},
    {"GET_PRODUCT_BY_ID", Shape::DocPrefix, "products"},
    {"REJECT_PRODUCT", Shape::DocPrefix, "products"},
    {"UPDATE_PRODUCT_AVAILABILITY", Shape::DocPrefix, "products"},
    {"GET_PROMO_TOTAL", Shape::Collection, "promo_code_usages"},
    {"ADD_PROMO_CODE", Shape::Collection, "promo_codes"},
    {"GET_ALL_PROMO_CODES", Shape::Collection, "promo_codes"},
    {"GET_PROMO_CODE_BY_CODE", Shape::Collection, "promo_codes"},
    {"UPDATE_PROMO_CODE", Shape::DocPrefix, "promo_codes"},
    {"CREATE_RESERVATION", Shape::Collection, "reservations"},
    {"GET_ALL_RESERVATIONS", Shape::Collection, "reservations"},
    {"APPROVE_RESERVATION", Shape::DocPrefix, "reservations"},
    {"CANCEL_RESERVATION", Shape::DocPrefix, "reservations"},
    {"DELETE_RESERVATION", Shape::DocPrefix, "reservations"},
    {"GET_RESERVATION_BY_ID", Shape::DocPrefix, "reservations"},
    {"MARK_RESERVATION_FINISHED", Shape::DocPrefix, "reservations"},
    {"MARK_RESERVATION_NO_SHOW", Shape::DocPrefix, "reservations"},
    {"MARK_RESERVATION_SEATED", Shape::DocPrefix, "reservations"},
    {"REJECT_RESERVATION", Shape::DocPrefix, "reservations"},
    {"UPDATE_RESERVATION", Shape::DocPrefix, "reservations"},
    {"CREATE_TABLE", Shape::Collection, "restaurant_tables"},
    {"GET_ALL_TABLES", Shape::Collection, "restaurant_tables"},
    {"DELETE_TABLE", Shape::DocPrefix, "restaurant_tables"},
    {"GET_TABLE_BY_ID", Shape::DocPrefix, "restaurant_tables"},
    {"UPDATE_TABLE", Shape::DocPrefix, "restaurant_tables"},
    {"UPDATE_TABLE_STATUS", Shape::DocPrefix, "restaurant_tables"},
    {"GET_ALL_REVIEWS", Shape::Collection, "reviews"},
    {"ADD_SHIFT", Shape::Collection, "shifts"},
    {"GET_ALL_SHIFTS", Shape::Collection, "shifts"},
    {"UPDATE_SHIFT", Shape::DocPrefix, "shifts"},
    {"ADD_SHIPPING_ADDRESS", Shape::Collection, "shipping_addresses"},
    {"GET_ALL_SHIPPING_ADDRESSES", Shape::Collection, "shipping_addresses"},
    {"DELETE_SHIPPING_ADDRESS", Shape::DocPrefix, "shipping_addresses"},
    {"UPDATE_SHIPPING_ADDRESS", Shape::DocPrefix, "shipping_addresses"},
    {"ADD_USER", Shape::Collection, "users"},
    {"DASHBOARD_GET_ALL_NEW_USERS", Shape::Collection, "users"},
    {"GET_ALL_USERS", Shape::Collection, "users"},
    {"GET_USERS_BY_BUSINESS_AND_ROLE", Shape::Collection, "users"},
    {"GET_USERS_BY_BUSINESS_ID", Shape::Collection, "users"},
    {"GET_USERS_BY_PHONE", Shape::Collection, "users"},
    {"GET_USER_BY_LINKED_EMAIL_ID", Shape::Collection, "users"},
    {"DELETE_USER", Shape::DocPrefix, "users"},
    {"GET_USER_BY_ID", Shape::DocPrefix, "users"},
    {"UPDATE_USER", Shape::DocPrefix, "users"},
    {"ADD_VENDOR", Shape::Collection, "vendors"},
    {"GET_ALL_VENDORS", Shape::Collection, "vendors"},
    {"DELETE_VENDOR", Shape::DocPrefix, "vendors"},
    {"UPDATE_VENDOR", Shape::DocPrefix, "vendors"},
    {"ADD_TO_WAITLIST", Shape::Named, nullptr},
    {"BACKUP_BUSINESS_COLLECTIONS", Shape::Named, nullptr},
    {"CHECK_TABLE_AVAILABILITY", Shape::Named, nullptr},
    {"CONVERT_WAITLIST_TO_RESERVATION", Shape::Named, nullptr},
    {"CREATE_RESERVATION_SETTINGS", Shape::Named, nullptr},
    {"DELETE_DOCUMENTS_BY_FIELD", Shape::Named, nullptr},
    {"GET_APP_CONFIG", Shape::Named, nullptr},
    {"GET_ATTENDANCE_WITH_LEAVES", Shape::Named, nullptr},
    {"GET_AVAILABLE_TIME_SLOTS", Shape::Named, nullptr},
    {"GET_BACKUP_DOCUMENTS", Shape::Named, nullptr},
    {"GET_DEVICE_TOKENS_FOR_USER", Shape::Named, nullptr},
    {"GET_FIREBASE_CUSTOM_TOKEN", Shape::Named, nullptr},
    {"GET_INVENTORY_INFO", Shape::Named, nullptr},
    {"GET_ORDERS_SUMMARY", Shape::Named, nullptr},
    {"GET_PRODUCTS_AND_DEALS", Shape::Named, nullptr},
    {"GET_PRODUCTS_DEALS_AND_INVENTORY", Shape::Named, nullptr},
    {"GET_PRODUCTS_WITH_BUSINESSES", Shape::Named, nullptr},
    {"GET_PRODUCTS_WITH_INVENTORY_INFO", Shape::Named, nullptr},
    {"GET_RESERVATION_AVAILABILITY", Shape::Named, nullptr},
    {"GET_RESERVATION_SETTINGS", Shape::Named, nullptr},
    {"GET_USERS_AND_BUSINESSES", Shape::Named, nullptr},
    {"GET_WAITLIST", Shape::Named, nullptr},
    {"LOGOUT_DEVICE", Shape::Named, nullptr},
    {"REGISTER_DEVICE_TOKEN", Shape::Named, nullptr},
    {"REMOVE_FROM_WAITLIST", Shape::Named, nullptr},
    {"UPDATE_APP_CONFIG", Shape::Named, nullptr},
    {"UPDATE_RESERVATION_SETTINGS", Shape::Named, nullptr},
    {"EXECUTE_BATCH_OPERATION", Shape::Batch, nullptr},
};

const LegacyDef* findLegacy(const QString& name)
{
    for (const auto& d : kLegacy)
        if (name == QLatin1String(d.name))
            return &d;
    return nullptr;
}

QHash<QString, QString>& legacyCache()
{
    static QHash<QString, QString> c;
    return c;
}

} // namespace

QString UrlContants::webOrDesktop()
{
    return QStringLiteral("http://127.0.0.1:4000/mw/api");
}

QString UrlContants::BASE_URL()
{
    return roots().base;
}
QString UrlContants::V1_BASE()
{
    return roots().v1;
}
QString UrlContants::V1_DIO_BASE_URL()
{
    return roots().v1Dio;
}
QString UrlContants::V1_GEO_AUTOCOMPLETE()
{
    return roots().geoAutocomplete;
}
QString UrlContants::V1_GEO_PLACE_DETAILS()
{
    return roots().geoPlaceDetails;
}
QString UrlContants::V1_GEO_REVERSE_GEOCODE()
{
    return roots().geoReverse;
}

bool UrlContants::isAcceptableRoot(const QString& root)
{
    return remote::checkApiRoot(root, remote::switches().allowInsecureRoots) == remote::RootRefusal::None;
}

bool UrlContants::rebindFromApiRoot(const QString& rootText)
{
    const QString root = trimApiRoot(rootText);
    if (!isAcceptableRoot(root)) {
        // Tokens would travel in the clear to another machine; keep the current root.
        qCWarning(lcConfig).noquote()
            << "[MORVESSA-API] API root refused (plain HTTP to a non-loopback host or not a web address):" << QUrl(root).host();
        return false;
    }
    // The named routes were worked out from the old root: kept, they would send requests to a
    // server this program no longer talks to.
    if (roots().base != root)
        legacyCache().clear();
    assign(roots(), root);
    return true;
}

QString UrlContants::trimApiRoot(const QString& text)
{
    QString t = text;
    while (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    return t;
}

bool UrlContants::isSameOriginAsRoot(const QString& urlText)
{
    const QUrl a(urlText);
    const QUrl b(BASE_URL());
    if (a.scheme().toLower() != b.scheme().toLower() || a.host().toLower() != b.host().toLower())
        return false;
    auto defPort = [](const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    return defPort(a) == defPort(b);
}

bool UrlContants::isLegacyName(const QString& name)
{
    return findLegacy(name) != nullptr;
}

QString UrlContants::legacy(const QString& name)
{
    auto& cache = legacyCache();
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const LegacyDef* d = findLegacy(name);
    if (!d)
        return {};
    const QString base = BASE_URL();
    QString value;
    switch (d->shape) {
    case Shape::Collection: value = base + QStringLiteral("/collections/") + QLatin1String(d->collection); break;
    case Shape::DocPrefix:
        value = base + QStringLiteral("/collections/") + QLatin1String(d->collection) + QStringLiteral("/docs");
        break;
    case Shape::Named: value = base + QStringLiteral("/legacy-stub/") + name; break;
    case Shape::Batch: value = base + QStringLiteral("/batch"); break;
    }
    cache.insert(name, value);
    return value;
}

bool UrlContants::isBusinessDashboardAccessPatchBaseUrl(const QString& name)
{
    return name == QLatin1String("UPDATE_BUSINESS_DASHBOARD_ACCESS")
        || name == QLatin1String("UPDATE_BUSINESS_FEATURES_PERMISSIONS");
}

MongoRouteParts UrlContants::splitRoute(const QString& u)
{
    const QString base = BASE_URL();
    if (!(u.startsWith(base + QLatin1Char('/')) || u == base)) {
        const int i = u.indexOf(QLatin1Char('/'));
        if (i < 0)
            return {u, {}};
        return {u.left(i), u.mid(i + 1)};
    }
    QString t = u.mid(base.size());
    if (t.startsWith(QLatin1Char('/')))
        t.remove(0, 1);
    const int q = t.indexOf(QLatin1Char('?'));
    if (q >= 0)
        t.truncate(q);

    const int docs = t.lastIndexOf(QStringLiteral("/docs/"));
    if (docs >= 0) {
        const QString after = t.mid(docs + 6);
        if (!after.contains(QLatin1Char('/')))
            return {t.left(docs + 5), after};
    }
    if (t == QLatin1String("v1/customers/search") || t.startsWith(QStringLiteral("v1/customers/search/"))) {
        QString id = t.size() < 20 ? QString() : t.mid(19);
        if (id.startsWith(QLatin1Char('/')))
            id.remove(0, 1);
        return {QStringLiteral("v1/customers/search"), id};
    }
    if (t.startsWith(QStringLiteral("v1/customers/"))) {
        const QString rest = t.mid(13);
        if (!rest.isEmpty() && !rest.contains(QLatin1Char('/')))
            return {QStringLiteral("v1/customers"), rest};
    }
    if (t == QLatin1String("v1/customers"))
        return {t, {}};
    return {t, {}};
}

QString UrlContants::encodeComponent(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!~*'()")));
}

bool UrlContants::isSafeId(const QString& id)
{
    // An empty id leaves an empty segment, "." and ".." are dot-segments: each addresses another
    // resource (the list, the collection, its parent). Anything else travels percent-encoded.
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..");
}

std::optional<QString> UrlContants::mongoCollectionDocUrl(const QString& collectionPath, const QString& docId)
{
    if (!isSafeId(docId) || collectionPath.isEmpty())
        return std::nullopt;
    return BASE_URL() + QStringLiteral("/collections/") + encodeComponent(collectionPath) + QStringLiteral("/docs/")
        + encodeComponent(docId);
}

QString UrlContants::mongoCollectionQueryUrl(const QString& collectionPath)
{
    return BASE_URL() + QStringLiteral("/collections/") + encodeComponent(collectionPath) + QStringLiteral("/query");
}

QString UrlContants::mongoCollectionListUrl(const QString& collectionPath)
{
    return BASE_URL() + QStringLiteral("/collections/") + encodeComponent(collectionPath);
}
