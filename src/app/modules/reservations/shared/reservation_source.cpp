/*
 * Turns the back end's replies into the plain values the reservation screens work with. A method
 * builds its request, awaits it and folds a failure into what it returns: a list carries an error
 * text, a write carries a failed flag beside the server's own message, and the read of a single
 * record just gives nothing. The two booking lists share one helper for this. The object keeps no
 * state between calls, so the order in which they are made is free.
 */
#include "app/modules/reservations/shared/reservation_source.h"

#include "app/base/json/json_read.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/tables/table_api.h"

namespace reservation_rest {
namespace {

// The message is trimmed before the test, so an error that holds nothing but spaces falls back
// just like a missing one.
QString messageOf(const std::optional<remote::ApiError>& error, const QString& fallback)
{
    const QString message = error ? error->userMessage().trimmed() : QString();
    return message.isEmpty() ? fallback : message;
}

// A failed read is said in the error's own words; one that carries none in the general words
// for a failure, never as an empty list.
QString readFailure(const std::optional<remote::ApiError>& error)
{
    return messageOf(error, remote::ApiErrorResolver::fromException(nullptr));
}

// The filter is taken by value because both callers build it as a local and hand this task on
// without awaiting it. A reference would dangle as soon as they return.
QCoro::Task<ReservationSource::Rows> listed(ReservationFilter filter)
{
    auto listing = ReservationApi::list(std::move(filter));
    auto result = co_await std::move(listing);
    ReservationSource::Rows out;
    if (result.isFailure()) {
        out.error = readFailure(result.error());
        co_return out;
    }
    // A success without data leaves both rows and error empty, which reads as a list with nothing
    // in it, not as a failure.
    if (result.data())
        out.rows = *result.data();
    co_return out;
}

} // namespace
} // namespace reservation_rest

QCoro::Task<ReservationSource::Rows> RestReservationSource::businessReservations(QString businessId)
{
    ReservationFilter filter;
    filter.businessId = businessId;
    filter.view = QStringLiteral("summary");
    return reservation_rest::listed(std::move(filter));
}

QCoro::Task<ReservationSource::Rows> RestReservationSource::customerReservations(QString customerId,
                                                                                std::optional<Span> between)
{
    ReservationFilter filter;
    filter.customerId = customerId;
    // Without a span the two date limits stay as the filter starts out, and the request carries
    // the customer alone.
    if (between) {
        filter.startDate = between->from;
        filter.endDate = between->to;
    }
    return reservation_rest::listed(std::move(filter));
}

QCoro::Task<std::optional<Reservation>> RestReservationSource::load(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    auto loading = ReservationApi::getById(id);
    auto result = co_await std::move(loading);
    // A failed request and an empty reply give the same result as a blank id, so the caller learns
    // that there is no record but not why.
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return *result.data();
}

QCoro::Task<Reservation> RestReservationSource::full(Reservation listed)
{
    return ListingDetailHydrator::ensureFullReservation(std::move(listed));
}

QCoro::Task<ReservationSource::Written> RestReservationSource::create(jsonio::JsonMap record, QString key)
{
    auto creating = ReservationApi::createFromMap(std::move(record), std::move(key));
    auto result = co_await std::move(creating);
    // A success without data leaves the id empty while ok() is still true, so ok() says the write
    // went through but does not promise an id. After a failure the error may be blank, which is
    // why the flag has to be tested and not the text.
    Written out;
    if (result.isFailure()) {
        // Each screen words a failure that carries no message of its own in its own way.
        out.failed = true;
        out.error = reservation_rest::messageOf(result.error(), QString());
    } else if (result.data())
        out.id = result.data()->trimmed();
    co_return out;
}

QCoro::Task<ReservationSource::Written> RestReservationSource::update(QString id, jsonio::JsonMap changes)
{
    auto updating = ReservationApi::update(id, std::move(changes));
    auto result = co_await std::move(updating);
    Written out;
    // The id is filled in before the outcome is looked at, so a failed update still names its
    // booking. Only the flag and the error tell the two outcomes apart.
    out.id = id;
    if (result.isFailure()) {
        out.failed = true;
        out.error = reservation_rest::messageOf(result.error(), QString());
    }
    co_return out;
}

QCoro::Task<std::optional<int64_t>> RestReservationSource::availableSeats(QString productId, int64_t maxPartySize)
{
    auto asking = ReservationApi::availability(int(maxPartySize), productId);
    auto result = co_await std::move(asking);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    // `map` and `seats` point into `result`, which stays in this coroutine's frame until the
    // answer has been worked out.
    const jsonio::Object& map = result.data()->get();
    const jsonio::Value* seats = jsonio::find(map, "availableSeats");
    // The second argument says whether the reply held a value at all. A field that is missing or
    // null is thereby told apart from one whose text is merely odd or empty.
    co_return booking::seatsFromReply(jsonio::readAnyAsText(seats), seats && !seats->is_null(), maxPartySize);
}

QCoro::Task<ReservationSource::Products> RestReservationSource::reservableProducts(QString businessId, bool dealsOnly)
{
    jsonio::JsonMap filters = dealsOnly ? jsonio::JsonMap(jsonio::Object{{"isReservationDeal", true}}) : jsonio::JsonMap();
    auto listing = ProductApi::listAll(businessId, QStringLiteral("summary"), std::move(filters));
    auto counting = ReservationApi::countsByProduct(businessId);
    // Both calls are made before the first wait, so the counts need not queue behind the products.
    auto products = co_await std::move(listing);
    auto counts = co_await std::move(counting);
    Products out;
    if (products.isFailure()) {
        out.error = reservation_rest::readFailure(products.error());
        co_return out;
    }
    // The server's filter applies only with `dealsOnly`. This test runs in both cases and keeps a
    // product that is a deal or has rules: one with rules but no deal flag stays, one with neither
    // is dropped.
    if (products.data())
        for (const Product& p : products.data()->items)
            if (p.isReservationDeal || p.reservationRules)
                out.products.push_back(p);
    // A failed count is not reported as an error. The products are still returned, with `booked`
    // left empty.
    if (counts.isSuccess() && counts.data())
        out.booked = *counts.data();
    co_return out;
}

QCoro::Task<std::optional<Product>> RestReservationSource::product(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    auto reading = ProductApi::getById(id.trimmed());
    auto result = co_await std::move(reading);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return *result.data();
}

QCoro::Task<std::optional<Business>> RestReservationSource::business(QString id)
{
    if (id.trimmed().isEmpty())
        co_return std::nullopt;
    auto reading = BusinessApi::getById(id.trimmed(), false);
    auto result = co_await std::move(reading);
    if (result.isFailure() || !result.data())
        co_return std::nullopt;
    co_return *result.data();
}

QCoro::Task<ReservationSource::WorkflowUsers> RestReservationSource::workflowUsers(QString businessId, fw::CancelToken cancel)
{
    jsonio::Object query;
    query["businessId"] = jsonio::toJsonString(businessId.trimmed());
    query["superAdminDocId"] = "";
    query["receiverOwnerId"] = "";
    auto reading = CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap(std::move(query)), {}, std::move(cancel));
    auto result = co_await std::move(reading);
    WorkflowUsers out;
    if (result.isFailure()) {
        out.failed = true;
        co_return out;
    }
    // A success without data is read as an empty map, which ends in no linked users and no
    // super-admin, with `failed` still false.
    const jsonio::JsonMap data = result.data().value_or(jsonio::JsonMap());
    for (const jsonio::JsonMap& map : CheckoutPayload::readLinkedUsers(data)) {
        jsonio::ReadStatus status;
        out.linked.push_back(User::fromMap(map.get(), status));
    }
    const jsonio::JsonMap superAdmin = CheckoutPayload::readSuperAdminUser(data);
    // An empty map stands for a reply that names nobody. Without this test the optional would hold
    // a blank user instead of none.
    if (!superAdmin.get().empty()) {
        jsonio::ReadStatus status;
        out.superAdmin = User::fromMap(superAdmin.get(), status);
    }
    co_return out;
}
