/*
 * Keeps a single note of a refund as JSON text under one storage key and later turns it into a
 * sentence for the screen. `remember` writes the note, and `settle` reads it back through
 * `pending`, has `outcome` look its order up in the loaded lists, and calls `forget` once there is
 * a text. Since there is one key, a second `remember` replaces the first note.
 */
#include "app/modules/refund/shared/refund_in_flight.h"

#include "app/base/json/json_read.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/refund/shared/refund_flow_logic.h"

#include <boost/json.hpp>

namespace {

const QString kKey = QStringLiteral("refund_in_flight");

} // namespace

namespace refund_in_flight {

QCoro::Task<void> remember(RefundInFlight note)
{
    // Without the box (a test without storage) there is nowhere to keep the note.
    if (!HiveService::isInitialized())
        co_return;
    const boost::json::object map{
        {"orderId", note.orderId.toStdString()}, {"businessId", note.businessId.toStdString()}, {"orderNo", note.orderNo}};
    HiveService::putString(kKey, QString::fromStdString(boost::json::serialize(map)));
    co_await HiveService::flush();
}

void forget()
{
    if (HiveService::isInitialized())
        HiveService::remove(kKey);
}

std::optional<RefundInFlight> pending()
{
    if (!HiveService::isInitialized())
        return std::nullopt;
    const std::optional<QString> stored = HiveService::getString(kKey);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    // With an error code passed in, damaged text is reported here instead of thrown, and counts as
    // no note.
    boost::system::error_code error;
    const boost::json::value parsed = boost::json::parse(stored->toStdString(), error);
    if (error || !parsed.is_object())
        return std::nullopt;
    const boost::json::object& map = parsed.get_object();
    RefundInFlight note;
    note.orderId = jsonio::readTrimmedText(jsonio::find(map, "orderId"));
    note.businessId = jsonio::readTrimmedText(jsonio::find(map, "businessId"));
    note.orderNo = jsonio::coerceToInt(jsonio::find(map, "orderNo"));
    // An empty id would match any order whose `sourceOrderId` is empty, so such a note is dropped
    // here.
    if (note.orderId.isEmpty())
        return std::nullopt;
    return note;
}

std::optional<QString> outcome(const RefundInFlight& note, const QString& businessId, const std::vector<Order>& orders)
{
    // Only the argument is trimmed: the note's own ids must come trimmed, as `pending` reads them.
    if (note.businessId != businessId.trimmed())
        return std::nullopt;
    for (const Order& o : orders) {
        // Either id may match, and the first matching order settles the text.
        if (o.id.trimmed() != note.orderId && o.sourceOrderId.trimmed() != note.orderId)
            continue;
        // A noted number of 42 is shown as 42; with 0 the order's `serialNo` stands in.
        const QString number = AppUtils::formatOrderNumberWithHash(note.orderNo > 0 ? note.orderNo : o.serialNo);
        if (RefundFlowConstants::isAlreadyRefundedOrder(o))
            return QStringLiteral("The refund of order %1 was taken before the program closed. It is refunded once; "
                                  "there is nothing more to do.")
                .arg(number);
        return QStringLiteral("The refund of order %1 did not reach the server before the program closed. Nothing was "
                              "refunded; it can be done again now.")
            .arg(number);
    }
    return std::nullopt;
}

std::optional<QString> settle(const QString& businessId, const std::vector<Order>& orders)
{
    const std::optional<RefundInFlight> note = pending();
    if (!note)
        return std::nullopt;
    std::optional<QString> told = outcome(*note, businessId, orders);
    // Crossed out before the text is returned, so a second call finds no note and the caller must
    // show this one.
    if (told)
        forget();
    return told;
}

} // namespace refund_in_flight
