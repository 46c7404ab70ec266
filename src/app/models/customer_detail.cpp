/*
 * Turns the JSON of a customer's detail into plain records, leniently: numbers go through one
 * amount reader that answers 0 for what it cannot use, and text through one reader that takes a
 * value of any kind. The response is read from the outside in, the customer first, then the
 * summary, the charts and the credit book, each nested map being fetched before its members. Only
 * the customer part is given the caller's status to report a failure; order and settlement records
 * take no status and yield a record whatever the map holds.
 */
#include "app/models/customer_detail.h"

#include "app/base/json/json_read.h"

#include <boost/json/value.hpp>

#include <cmath>

namespace customer_detail {

int64_t readAmount(const jsonio::Value* value)
{
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    // An unsigned value can exceed int64_t: 9223372036854775807 is returned as it is, while
    // 9223372036854775808 gives 0 instead of wrapping to a negative amount.
    if (value->is_uint64())
        return value->get_uint64() <= uint64_t(INT64_MAX) ? int64_t(value->get_uint64()) : 0;
    if (value->is_double()) {
        // The size test covers both signs: -250.0 gives -250, while 1e16 is whole and finite but
        // too large and gives 0. The bound lies below 2^53 (about 9.007e15), up to which a double
        // holds every integer, and it also keeps the cast in range; casting a double outside
        // int64_t is undefined.
        const double d = value->get_double();
        // Whole values only, and only where an int64 holds them exactly.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15)
            return int64_t(d);
        return 0;
    }
    // Text that does not parse gives an empty optional, which becomes 0, so a caller cannot tell
    // it from a genuine "0".
    if (value->is_string())
        return jsonio::parseWholeNumber(jsonio::toQString(value->get_string())).value_or(0);
    // Null, booleans, lists and maps end here.
    return 0;
}

} // namespace customer_detail

namespace customer_detail_reading {
namespace {

using customer_detail::readAmount;

// The fallback is the moment of reading, so reading the same undated map twice gives two different
// dates.
QDateTime dateOrNow(const jsonio::Value* v)
{
    if (auto d = jsonio::readDateTimeValue(v))
        return *d;
    return QDateTime::currentDateTimeUtc();
}

// T is named by the caller and Read is deduced from the lambda. The results keep the order in
// which the maps are handed over.
template <typename T, typename Read>
std::vector<T> listOf(const jsonio::Object& map, std::string_view key, Read read)
{
    std::vector<T> out;
    for (const jsonio::Object& element : jsonio::readMapListSkippingOthers(jsonio::find(map, key)))
        out.push_back(read(element));
    return out;
}

QString textOf(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(jsonio::find(map, key));
}

} // namespace
} // namespace customer_detail_reading

// A bad field cannot fail the record: an unusable amount becomes 0 and an unusable date becomes
// the present time.
CustomerOrderRecord CustomerOrderRecord::fromMap(const jsonio::Object& map)
{
    CustomerOrderRecord r;
    r.id = customer_detail_reading::textOf(map, "id");
    r.serialNo = customer_detail::readAmount(jsonio::find(map, "serialNo"));
    r.createdDate = customer_detail_reading::dateOrNow(jsonio::find(map, "createdDate"));
    r.currentState = customer_detail_reading::textOf(map, "currentState");
    r.channel = customer_detail_reading::textOf(map, "channel");
    r.paymentMethod = customer_detail_reading::textOf(map, "paymentMethod");
    r.amountMinor = customer_detail::readAmount(jsonio::find(map, "amountMinor"));
    return r;
}

CustomerSettlementRecord CustomerSettlementRecord::fromMap(const jsonio::Object& map)
{
    CustomerSettlementRecord r;
    r.id = customer_detail_reading::textOf(map, "id");
    r.createdDate = customer_detail_reading::dateOrNow(jsonio::find(map, "createdDate"));
    // Stored without scaling, so it must not be added to an order's amountMinor as it stands: 1500
    // here is 1500 units, while 1500 there is 15.
    r.settlementAmount = customer_detail::readAmount(jsonio::find(map, "settlementAmount"));
    r.paymentMethod = customer_detail_reading::textOf(map, "paymentMethod");
    return r;
}

CustomerDetailResponse CustomerDetailResponse::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    CustomerDetailResponse d;
    const jsonio::Value* customer = jsonio::find(map, "customer");
    // A missing customer and a null one are both accepted and leave the default CustomerInfo.
    if (customer && !customer->is_null()) {
        if (!customer->is_object()) {
            status.fail("customer", QStringLiteral("must be a map"));
            // Returning here leaves the summary, charts and credit book at their defaults, so the
            // status has to be checked before the result is used.
            return d;
        }
        // The status is not checked after this call; the rest of the response is read whatever the
        // nested read recorded.
        d.customer = CustomerInfo::fromMap(customer->get_object(), status);
    }
    // The lambda below holds this copy by reference, and the date, breakdown and loyalty lookups
    // point into it, so it has to outlive them all.
    const jsonio::Object summary = jsonio::readMapCopy(jsonio::find(map, "summary"));
    auto amount = [&summary](std::string_view key) { return customer_detail::readAmount(jsonio::find(summary, key)); };
    d.summary.totalOrderAmountMinor = amount("totalOrderAmountMinor");
    d.summary.totalPaidMinor = amount("totalPaidMinor");
    d.summary.remainingAmountMinor = amount("remainingAmountMinor");
    d.summary.orderCount = amount("orderCount");
    d.summary.posOrderCount = amount("posOrderCount");
    d.summary.onlineOrderCount = amount("onlineOrderCount");
    // Stays empty for an absent, null or unreadable date. Using dateOrNow here would give a
    // customer without orders a last order of today.
    if (const jsonio::Value* last = jsonio::find(summary, "lastOrderDate"); last && !last->is_null())
        d.summary.lastOrderDate = jsonio::readDateTimeValue(last);
    const jsonio::Object breakdown = jsonio::readMapCopy(jsonio::find(summary, "paymentBreakdown"));
    // Filled by position, so the order has to match CustomerPaymentBreakdown. All three members
    // are int64_t, and a swap would compile unnoticed.
    d.summary.paymentBreakdown = {customer_detail::readAmount(jsonio::find(breakdown, "cashMinor")),
                                  customer_detail::readAmount(jsonio::find(breakdown, "cardMinor")),
                                  customer_detail::readAmount(jsonio::find(breakdown, "bankTransferMinor"))};
    // The optional separates a customer without a loyalty map from one whose balance is 0: an
    // empty loyalty map gives a present value with available 0.
    if (const jsonio::Value* loyalty = jsonio::find(summary, "loyalty"); loyalty && loyalty->is_object())
        d.summary.loyalty = CustomerLoyaltySummary{customer_detail::readAmount(jsonio::find(loyalty->get_object(), "available"))};

    const jsonio::Object charts = jsonio::readMapCopy(jsonio::find(map, "charts"));
    d.charts.monthlyOrderTrend = customer_detail_reading::listOf<
        CustomerMonthlyOrderTrend>(charts, "monthlyOrderTrend", [](const jsonio::Object& m) {
        return CustomerMonthlyOrderTrend{customer_detail_reading::textOf(m, "month"), customer_detail::readAmount(jsonio::find(m, "amountMinor"))};
    });
    d.charts.ordersByChannel =
        customer_detail_reading::listOf<CustomerChannelStat>(charts, "ordersByChannel", [](const jsonio::Object& m) {
            return CustomerChannelStat{customer_detail_reading::textOf(m, "channel"), customer_detail::readAmount(jsonio::find(m, "amountMinor"))};
        });
    d.charts.paymentMethodSplit =
        customer_detail_reading::listOf<CustomerPaymentMethodStat>(charts, "paymentMethodSplit", [](const jsonio::Object& m) {
            return CustomerPaymentMethodStat{customer_detail_reading::textOf(m, "method"),
                                             customer_detail::readAmount(jsonio::find(m, "amountMinor"))};
        });
    // Quantity and amount are both int64_t and filled by position, so they have to stay in the
    // order the struct declares.
    d.charts.topProducts =
        customer_detail_reading::listOf<CustomerTopProductStat>(charts, "topProducts", [](const jsonio::Object& m) {
            return CustomerTopProductStat{customer_detail_reading::textOf(m, "productId"),
                                          customer_detail_reading::textOf(m, "productName"),
                                          customer_detail::readAmount(jsonio::find(m, "quantity")), customer_detail::readAmount(jsonio::find(m, "amountMinor"))};
        });
    // The credit book is looked up in the outer map, beside the summary, and stays empty unless it
    // is a map.
    if (const jsonio::Value* book = jsonio::find(map, "creditBook"); book && book->is_object())
        d.creditBook = CustomerCreditBookInfo{customer_detail::readAmount(jsonio::find(book->get_object(), "totalAmountMinor")),
                                              customer_detail::readAmount(jsonio::find(book->get_object(), "remainingAmountMinor"))};
    return d;
}
