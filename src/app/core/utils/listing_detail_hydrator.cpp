#include "app/core/utils/listing_detail_hydrator.h"

#include "app/core/session/app_config_store.h"
#include "app/base/json/json_read.h"
#include "app/models/business.h"
#include "app/models/customer_info.h"
#include "app/models/expense.h"
#include "app/models/product.h"
#include "app/models/promo_code.h"
#include "app/models/reservation.h"
#include "app/models/restaurant_table.h"
#include "app/models/shipping_address.h"
#include "app/models/vendor_info.h"
#include "data/remote/v1/business/business_paths.h"
#include "data/remote/v1/customers/customer_api.h"
#include "data/remote/v1/customers/customer_paths.h"
#include "data/remote/v1/expenses/expense_api.h"
#include "data/remote/v1/expenses/expense_paths.h"
#include "data/remote/v1/products/product_paths.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "data/remote/v1/suppliers/supplier_paths.h"
#include "data/remote/v1/tables/table_api.h"
#include "data/remote/v1/tables/table_paths.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "framework/feedback.h"

#include <functional>
#include <stdexcept>
#include <type_traits>

using remote::ApiResult;
using remote::HttpRequest;
using remote::V1ApiInvoker;

namespace {

template <typename T>
using RecordReader = std::function<T(const jsonio::Object&)>;

// A record reader over a fromMap that reports through a ReadStatus: a record that does not read
// is a failed call, so the caller keeps its row.
template <typename T>
RecordReader<T> strictReader()
{
    return [](const jsonio::Object& map) {
        jsonio::ReadStatus status;
        T record = [&] {
            if constexpr (std::is_same_v<T, Business>)
                return Business::fromMap(map, status, AppConfigStore::businessDefaults());
            else
                return T::fromMap(map, status);
        }();
        if (!status.ok())
            throw std::runtime_error(status.message().toStdString());
        return record;
    };
}

// GET of one record by its path; nothing on any failure (no path, an error reply, a reply that
// does not read, an exception on the way).
template <typename T>
QCoro::Task<std::optional<T>> fetchRecord(std::optional<QString> path, QString operation, bool showLoading)
{
    if (!path)
        co_return std::nullopt;
    HttpRequest request;
    request.path = *path;
    V1ApiInvoker::Parser<T> parser = [read = strictReader<T>()](const boost::json::value& data, const boost::json::value&) {
        if (!data.is_object())
            throw std::runtime_error("record reply is not an object");
        return read(data.as_object());
    };
    std::optional<T> out;
    try {
        ApiResult<T> result =
            co_await V1ApiInvoker::invoke<T>(std::move(request), std::move(parser), std::move(operation), showLoading);
        if (result.isSuccess() && result.data())
            out = std::move(*result.data());
    } catch (const std::exception&) {
        out.reset();
    }
    co_return out;
}

// The common walk of every hydrator that keeps its row on failure.
template <typename T>
QCoro::Task<T> hydrate(T row, IdPath pathFor, QString operation, bool showLoading, QString warnKind)
{
    const QString id = row.id.trimmed();
    if (id.isEmpty())
        co_return row;
    std::optional<T> full = co_await fetchRecord<T>(pathFor(id), std::move(operation), showLoading);
    if (full) {
        T record = std::move(*full);
        co_return record;
    }
    if (!warnKind.isEmpty())
        ListingDetailHydrator::warnLoadFailed(warnKind);
    co_return row;
}

// The same walk over an area's own getById, which reads the record out of its envelope: a reply
// without the row's id is no record, so the row's own is kept rather than an empty form that
// would be saved as a new record. Without a `warnKind` the failure is silent.
template <typename T>
QCoro::Task<T> hydrateByApi(T row, QCoro::Task<ApiResult<T>> (*getById)(QString), QString warnKind)
{
    const QString id = row.id.trimmed();
    if (id.isEmpty())
        co_return row;
    const ApiResult<T> reply = co_await getById(id);
    if (reply.isSuccess() && reply.data() && reply.data()->id.trimmed() == id)
        co_return *reply.data();
    if (!warnKind.isEmpty())
        ListingDetailHydrator::warnLoadFailed(warnKind);
    co_return row;
}

QString customerId(const jsonio::Object& row)
{
    const jsonio::Value* id = jsonio::find(row, "id");
    if (!jsonio::isSet(id))
        id = jsonio::find(row, "_id");
    return jsonio::readAnyAsText(id).trimmed();
}

} // namespace

void ListingDetailHydrator::warnLoadFailed(const QString& kind)
{
    fw::toastError(QStringLiteral("Could not load full ") + kind
                   + QStringLiteral(" details. Please check your connection and try again."));
}

QCoro::Task<Reservation> ListingDetailHydrator::ensureFullReservation(Reservation row)
{
    // The reservation API reads the booking out of its "reservation" envelope, without the
    // loader; a failure is silent for a booking.
    return hydrateByApi<Reservation>(std::move(row), &ReservationApi::getById, QString());
}

QCoro::Task<RestaurantTable> ListingDetailHydrator::ensureFullRestaurantTable(RestaurantTable row)
{
    return hydrate<RestaurantTable>(std::move(row), table_paths::restaurantTableById,
                                    QStringLiteral("restaurant-tables.getById"), true, QStringLiteral("table"));
}

QCoro::Task<std::optional<Business>> ListingDetailHydrator::tryEnsureFullBusiness(Business row)
{
    const QString id = row.id.trimmed();
    if (id.isEmpty()) {
        std::optional<Business> same(std::move(row));
        co_return same;
    }
    std::optional<QString> path = business_paths::businessById(id);
    QString operation = QStringLiteral("businesses.getById");
    std::optional<Business> full = co_await fetchRecord<Business>(std::move(path), std::move(operation), true);
    if (!full)
        warnLoadFailed(QStringLiteral("business"));
    co_return full;
}

QCoro::Task<VendorInfo> ListingDetailHydrator::ensureFullVendor(VendorInfo row)
{
    return hydrate<VendorInfo>(std::move(row), supplier_paths::vendorById, QStringLiteral("vendors.getById"), true,
                               QStringLiteral("vendor"));
}

QCoro::Task<jsonio::Object> ListingDetailHydrator::ensureFullCustomer(jsonio::Object row)
{
    // The customer API reads the record (bare or in its "customer" envelope) behind the loader; a
    // reply that names another customer is no record of this one, so the row is kept.
    const QString id = customerId(row);
    if (id.isEmpty())
        co_return row;
    const remote::ApiResult<CustomerInfo> reply = co_await CustomerApi::getById(id);
    if (reply.isSuccess() && reply.data() && reply.data()->id.trimmed() == id)
        co_return reply.data()->toMap();
    warnLoadFailed(QStringLiteral("customer"));
    co_return row;
}

QCoro::Task<Expense> ListingDetailHydrator::ensureFullExpense(Expense row)
{
    // The expense API reads the record out of its "expense" envelope.
    return hydrateByApi<Expense>(std::move(row), &ExpenseApi::getById, QStringLiteral("expense"));
}

QCoro::Task<PromoCode> ListingDetailHydrator::ensureFullPromoCode(PromoCode row)
{
    // The promo code API reads the record out of its "promoCode" envelope.
    return hydrateByApi<PromoCode>(std::move(row), &PromoCodeApi::getById, QStringLiteral("promo"));
}

QCoro::Task<ShippingAddress> ListingDetailHydrator::ensureFullShippingAddress(ShippingAddress row)
{
    return hydrate<ShippingAddress>(std::move(row), customer_paths::shippingAddressById,
                                    QStringLiteral("shipping-addresses.getById"), true, QStringLiteral("address"));
}

QCoro::Task<Product> ProductDetailHydrator::ensureFull(Product row, bool showLoading)
{
    auto pathFor = product_paths::productById;
    return hydrate<Product>(std::move(row), pathFor, QStringLiteral("products.get"), showLoading, QString());
}
