/*
 * Checks the usage limits of a promo code and records an order's use of it, working on two stored
 * documents: one for a business, code and customer together, and one for a business and code.
 * Checking reads them one after the other and stops at the first refusal. Recording reads both at
 * once, changes them in memory and sends both back in one batch, so nothing is written when either
 * of them cannot be read. Reported failures are logged and come back as a refusal from the check
 * and as false from the recording.
 */
#include "app/core/services/promo_usage_service.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/timestamp_utils.h"
#include "app/models/promo_code.h"
#include "data/remote/mongo/mongo_api_operations.h"
#include "data/remote/source/batch_operation_remote_data_source.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <boost/json.hpp>

namespace promo_usage_detail {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The time is taken from fw::Clock, so the stored times follow the clock the program runs on,
// including one that has been replaced.
boost::json::string nowText()
{
    return boost::json::string(utf8(TimestampUtils::convertToDateTimeToMap(fw::Clock::instance().now())));
}

// Makes one entry of a batch without its content; the caller sets "data" before adding the entry
// to the list.
boost::json::object operation(const char* type, const QString& collection, const QString& documentId)
{
    boost::json::object op;
    op["type"] = type;
    op["collection"] = utf8(collection);
    op["documentId"] = utf8(documentId);
    return op;
}

void warnInvalid(const QString& why)
{
    qCWarning(lcBusiness).noquote() << "Error validating promo usage: " + why;
}

// Whether the count a usage document keeps (`count` of its record) has reached `limit`; a missing
// document counts none. A failed read or a document that does not read answers the invalid code,
// so a limit is never taken as unreached on a read that did not work.
template <typename Record>
QCoro::Task<std::optional<PromoValidationResult>> limitReached(QString collection, QString documentId, int64_t Record::*count,
                                                               int64_t limit, QString refusal)
{
    // An empty optional means that this limit does not refuse the code; a value is a finished
    // refusal the caller can return as it is. The texts are taken by value because they have to
    // last across the await.
    auto reading = MongoApiOperations::instance().getDocumentRaw(collection, documentId);
    auto read = co_await std::move(reading);
    if (read.isFailure()) {
        warnInvalid(read.error()->toString());
        co_return PromoValidationResult{false, TranslationKeys::textInvalidPromoCode()};
    }
    if (!read.data())
        co_return std::nullopt;
    jsonio::ReadStatus status;
    const Record record = Record::fromMap(*read.data(), status);
    if (!status.ok()) {
        warnInvalid(status.message());
        co_return PromoValidationResult{false, TranslationKeys::textInvalidPromoCode()};
    }
    // The count holds uses already made, hence >= and not >. With a limit of 3, a count of 2
    // passes and allows the third use, while a count of 3 is refused.
    if (record.*count >= limit)
        co_return PromoValidationResult{false, refusal};
    co_return std::nullopt;
}

} // namespace promo_usage_detail

PromoUsageService& PromoUsageService::instance()
{
    static PromoUsageService service;
    return service;
}

QCoro::Task<PromoValidationResult> PromoUsageService::validatePromoUsage(QString businessId, QString promoCode, PromoCode promo,
                                                                         QString customerId)
{
    using promo_usage_detail::limitReached;
    // Only -1 switches the per-customer limit off.
    if (promo.maxOrderCountForSameUser != -1) {
        // With a limit of 0, a customer who has no tracking document yet still passes, because the
        // limit is compared only once a document exists.
        auto checking = limitReached<PromoUsageTracking>(kTrackingCollection,
                                                         PromoUsageTracking::documentId(businessId, promoCode, customerId),
                                                         &PromoUsageTracking::usageCount, promo.maxOrderCountForSameUser,
                                                         TranslationKeys::textUserPromoLimitExceeded());
        // The customer's own limit comes first, so its message is the one shown when both limits
        // are reached, and the totals are then not read at all.
        if (std::optional<PromoValidationResult> refused = co_await std::move(checking))
            co_return *refused;
    }
    // The total limit is always in force: a code without uses has no totals document and passes;
    // once one exists, a limit of 0 (a code's value when it carries none) refuses it.
    {
        auto checking = limitReached<PromoTotals>(kTotalsCollection, PromoTotals::documentId(businessId, promoCode),
                                                  &PromoTotals::totalUsageCount, promo.totalOrderUsingPromo,
                                                  TranslationKeys::textPromocodeLimitExceed());
        if (std::optional<PromoValidationResult> refused = co_await std::move(checking))
            co_return *refused;
    }
    // Passing reserves nothing: the counts change only in updatePromoUsage, which has to be called
    // for the order separately.
    co_return PromoValidationResult{true, QString()};
}

QCoro::Task<bool> PromoUsageService::updatePromoUsage(QString businessId, QString orderId, QString promoCode, QString customerId)
{
    using namespace promo_usage_detail;
    const QString trackingId = PromoUsageTracking::documentId(businessId, promoCode, customerId);
    const QString totalsId = PromoTotals::documentId(businessId, promoCode);
    // The order matters, because the answers are told apart by position alone: tracking at 0,
    // totals at 1.
    QList<MongoDocRequest> requests{{kTrackingCollection, trackingId}, {kTotalsCollection, totalsId}};
    auto reading = MongoApiOperations::instance().getDocumentsParallelRaw(std::move(requests));
    auto read = co_await std::move(reading);
    // The size is checked because both positions are read below. A document that does not exist is
    // an empty entry in the list, not a missing one, so a first use still gives two.
    if (read.isFailure() || !read.data() || read.data()->size() != 2) {
        qCWarning(lcBusiness).noquote() << "Error updating promo usage: "
                + (read.isFailure() ? read.error()->toString() : QStringLiteral("documents not read"));
        co_return false;
    }
    const MongoApiOperations::MaybeDoc tracking = read.data()->at(0);
    const MongoApiOperations::MaybeDoc totals = read.data()->at(1);

    boost::json::array operations;
    if (!tracking) {
        boost::json::object op = operation("set", kTrackingCollection, trackingId);
        // The count and the list of orders start in step: one use and one order id.
        op["data"] = boost::json::object{
            {"userId", utf8(customerId)},     {"promoCode", utf8(promoCode)},
            {"businessId", utf8(businessId)}, {"usageCount", 1},
            {"lastUsedAt", nowText()},        {"orderIds", boost::json::array{boost::json::string(utf8(orderId))}}};
        operations.push_back(std::move(op));
    } else {
        jsonio::ReadStatus status;
        const PromoUsageTracking usage = PromoUsageTracking::fromMap(*tracking, status);
        // A stored record that does not read stops the update. Going on would write a partly read
        // record over the stored one and lose what it held.
        if (!status.ok()) {
            qCWarning(lcBusiness).noquote() << "Error updating promo usage: " + status.message();
            co_return false;
        }
        // The whole record is written back; an order already counted for this customer leaves
        // it as it was.
        PromoUsageTracking updated = usage;
        updated.addOrderUsage(orderId);
        boost::json::object op = operation("set", kTrackingCollection, trackingId);
        op["data"] = updated.toMap();
        operations.push_back(std::move(op));
    }
    // Decided separately from the tracking document, since either can exist without the other
    // being there: a customer's first use of a code that others have used creates a tracking
    // record but updates existing totals.
    if (!totals) {
        boost::json::object op = operation("set", kTotalsCollection, totalsId);
        op["data"] = boost::json::object{{"promoCode", utf8(promoCode)},
                                         {"businessId", utf8(businessId)},
                                         {"totalUsageCount", 1},
                                         {"lastUpdatedAt", nowText()}};
        operations.push_back(std::move(op));
    } else {
        jsonio::ReadStatus status;
        PromoTotals counted = PromoTotals::fromMap(*totals, status);
        // The tracking operation prepared above exists only in the local list, so returning here
        // drops it unsent and the two documents do not drift apart.
        if (!status.ok()) {
            qCWarning(lcBusiness).noquote() << "Error updating promo usage: " + status.message();
            co_return false;
        }
        counted.incrementTotal();
        boost::json::object op = operation("set", kTotalsCollection, totalsId);
        op["data"] = counted.toMap();
        operations.push_back(std::move(op));
    }

    // This is the first write of the method; every earlier return leaves the stored counts
    // untouched. Tracking goes first in the list, then the totals.
    boost::json::object batch{{"operations", std::move(operations)}};
    // A local of the coroutine, so it lives in the coroutine's frame and outlasts the awaited
    // call.
    BatchOperationRemoteDataSource source;
    auto sending = source.executeBatchOperation(std::move(batch), false);
    const remote::ApiResult<boost::json::object> reply = co_await std::move(sending);
    // Nothing is retried here; false tells the caller that the use was not confirmed as recorded.
    if (reply.isFailure()) {
        qCWarning(lcBusiness).noquote() << "Error updating promo usage: " + reply.error()->message();
        co_return false;
    }
    qCDebug(lcBusiness).noquote() << "Promo usage updated successfully for order: " + orderId;
    co_return true;
}
