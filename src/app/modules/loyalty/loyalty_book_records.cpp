/*
 * Turns the JSON of loyalty replies into plain records and formats their values for the screens.
 * Each fromMap reads its fields through integer and text, which accept a null pointer, so a
 * missing key ends as a default and needs no check at the call. Wallet totals have one reader,
 * whose result is assigned into the base part of the records that carry them. The records copy
 * what they read, so they may outlive the JSON they came from.
 */
#include "app/modules/loyalty/loyalty_book_records.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <cmath>

namespace loyalty_read {

int64_t integer(const jsonio::Value* value, int64_t fallback)
{
    if (!value)
        return fallback;
    if (value->is_int64())
        return value->as_int64();
    // An unsigned value above INT64_MAX would turn negative in the cast, so it gives the fallback
    // instead.
    if (value->is_uint64())
        return value->as_uint64() > uint64_t(INT64_MAX) ? fallback : int64_t(value->as_uint64());
    if (value->is_double()) {
        const double d = value->as_double();
        // Casting a double outside the int64 range is undefined, so the bound sits just under 2^63
        // (about 9.22e18), and NaN and infinities are turned away first. Truncation goes towards
        // zero: 12.7 gives 12 and -12.7 gives -12.
        return std::isfinite(d) && std::fabs(d) < 9.2e18 ? int64_t(std::trunc(d)) : fallback;
    }
    if (value->is_string()) {
        const QString t = QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size())).trimmed();
        bool ok = false;
        // "0x1F" gives 31 and " 42 " gives 42. The text "12.5" gives the fallback, unlike the JSON
        // number 12.5, which gives 12.
        const qint64 v =
            t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
        return ok ? v : fallback;
    }
    // Booleans, nulls, arrays and objects end here.
    return fallback;
}

QString text(const jsonio::Value* value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size()));
    if (value->is_int64())
        return QString::number(value->as_int64());
    if (value->is_uint64())
        return QString::number(value->as_uint64());
    if (value->is_double())
        return QString::number(value->as_double());
    if (value->is_bool())
        return value->as_bool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects have no text form and read as empty, like null and a missing key.
    return {};
}

} // namespace loyalty_read

namespace {

using loyalty_read::integer;
using loyalty_read::text;

const jsonio::Value* at(const jsonio::Object& map, std::string_view key)
{
    return map.if_contains(key);
}

const jsonio::Object& objectAt(const jsonio::Object& map, std::string_view key)
{
    // A missing or non-object value gives this shared empty object, so lookups can be chained
    // without checks. Otherwise the returned reference points into `map`, which must outlive it.
    static const jsonio::Object none;
    const jsonio::Value* v = map.if_contains(key);
    return v && v->is_object() ? v->as_object() : none;
}

// "id", or "_id" when "id" is missing or null.
QString idOf(const jsonio::Object& map)
{
    const jsonio::Value* v = at(map, "id");
    // Only a missing or null "id" leads to "_id"; an "id" that is an empty string is kept as it
    // is.
    return v && !v->is_null() ? text(v) : text(at(map, "_id"));
}

// The customer's name, phone and e-mail, read alike for a wallet row and a customer's detail.
template <typename Record>
void readContact(Record& into, const jsonio::Object& m)
{
    into.name = text(at(m, "name"));
    into.phoneNo = text(at(m, "phoneNo"));
    into.email = text(at(m, "email"));
}

} // namespace

LoyaltyWalletTotals LoyaltyWalletTotals::fromMap(const jsonio::Object& m)
{
    LoyaltyWalletTotals t;
    t.totalEarned = integer(at(m, "totalEarned"));
    t.totalRedeemed = integer(at(m, "totalRedeemed"));
    t.totalExpired = integer(at(m, "totalExpired"));
    t.available = integer(at(m, "available"));
    return t;
}

LoyaltyCustomerWalletRow LoyaltyCustomerWalletRow::fromMap(const jsonio::Object& m)
{
    LoyaltyCustomerWalletRow r;
    // Fills only the base part of the row. A wallet row carries its totals beside the customer's
    // fields, while a customer's detail keeps them under "wallet".
    static_cast<LoyaltyWalletTotals&>(r) = LoyaltyWalletTotals::fromMap(m);
    r.customerId = text(at(m, "customerId"));
    readContact(r, m);
    return r;
}

LoyaltyCustomerDetail LoyaltyCustomerDetail::fromMap(const jsonio::Object& m)
{
    const jsonio::Object& c = objectAt(m, "customer");
    const jsonio::Object& w = objectAt(m, "wallet");
    LoyaltyCustomerDetail d;
    static_cast<LoyaltyWalletTotals&>(d) = LoyaltyWalletTotals::fromMap(w);
    d.id = text(at(c, "id"));
    readContact(d, c);
    return d;
}

QString LoyaltyCustomerDetail::contactLine() const
{
    QStringList parts;
    if (!email.isEmpty())
        parts << email;
    if (!phoneNo.isEmpty())
        parts << phoneNo;
    return parts.join(QStringLiteral("  \u00B7  "));
}

LoyaltyLedgerEntry LoyaltyLedgerEntry::fromMap(const jsonio::Object& m)
{
    LoyaltyLedgerEntry e;
    e.id = idOf(m);
    e.orderId = text(at(m, "orderId"));
    const jsonio::Value* number = at(m, "orderNumber");
    // A movement without its own order number takes the one under "meta"; if "meta" is missing
    // too, the lookup runs on the empty object and gives an empty text.
    e.orderNumber = number && !number->is_null() ? text(number) : text(at(objectAt(m, "meta"), "orderNumber"));
    e.type = text(at(m, "type"));
    e.points = integer(at(m, "points"));
    e.direction = text(at(m, "direction"));
    e.balanceAfter = integer(at(m, "balanceAfter"));
    if (const jsonio::Value* when = at(m, "createdAt"); when && when->is_string() && !when->as_string().empty()) {
        const QDateTime t = QDateTime::fromString(text(when), Qt::ISODateWithMs);
        // A date that can't be parsed leaves createdAt unset, so dateText shows the dash and not
        // an invalid date.
        if (t.isValid())
            e.createdAt = t;
    }
    return e;
}

QString LoyaltyLedgerEntry::signedPointsLabel() const
{
    // The sign comes from `direction` alone, compared exactly and in lower case: 50 points read
    // "+50" for "credit", "-50" for "debit" and "50" for any other direction.
    if (direction == QLatin1String("credit"))
        return QStringLiteral("+") + QString::number(points);
    if (direction == QLatin1String("debit"))
        return QStringLiteral("-") + QString::number(points);
    return QString::number(points);
}

QString LoyaltyLedgerEntry::orderText() const
{
    if (!orderNumber.isEmpty())
        return orderNumber;
    if (!orderId.isEmpty())
        return orderId;
    return QStringLiteral("\u2014");
}

QString LoyaltyLedgerEntry::dateText() const
{
    if (!createdAt)
        return QStringLiteral("\u2014");
    return BusinessDateTime::formatQt(*createdAt, QStringLiteral("M/d/yyyy, h:mm:ss AP"));
}
