/*
 * Fetches a staff member's orders and open check-in over the REST clients. Packing and delivery
 * read one list; cooking and selling read the board's and the till's lists side by side, join them
 * with role_dash::mergeOrders and keep the user's with role_dash::ownedBy. When one of those two
 * lists fails, its text goes into failures and the other list's orders are still returned.
 */
#include "app/modules/dashboard/shared/role/role_dashboard_source.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/hr/attendance_day.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/core/utils/role_scoped_order_list_fetch.h"
#include "app/modules/dashboard/shared/role/role_dashboard_logic.h"
#include "data/remote/v1/attendance/attendance_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include <boost/json.hpp>

namespace role_dash_rest {
namespace {

constexpr int kPosMaxPages = 20;
constexpr int kPosMaxOrders = 2000;

QString modeOf(const Business& business)
{
    return business.useCopiedOrdersMode ? QStringLiteral("copy") : QStringLiteral("actual");
}

QString failureText(const std::optional<QString>& failure)
{
    // A failure with blank text falls back to the resolver's text, so that the user is not left
    // with an empty message from the failure itself.
    const QString text = failure ? failure->trimmed() : QString();
    return text.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : text;
}

} // namespace
} // namespace role_dash_rest

QCoro::Task<RoleDashboardSource::Orders> RestRoleDashboardSource::orders(RoleOrdersKind kind, Business business, User user,
                                                                         QDate from, QDate to)
{
    using namespace role_dash_rest;
    Orders out;
    const QString businessId = business.id.trimmed();
    const QString me = user.id.trimmed();
    // Without a business or user there is nothing to ask for; the caller gets an empty list with
    // allFailed false, not an error.
    if (businessId.isEmpty() || me.isEmpty())
        co_return out;
    const QString mode = modeOf(business);
    if (kind == RoleOrdersKind::packaging || kind == RoleOrdersKind::delivery) {
        // Just the argument of the requested role carries the user's id; the other stays empty, so
        // the two filters are not combined.
        auto fetching = RoleScopedOrderListFetch::fetchSummaryOrders(businessId, from, to, mode, QString(),
                                                                     kind == RoleOrdersKind::packaging ? me : QString(),
                                                                     kind == RoleOrdersKind::delivery ? me : QString());
        RoleScopedOrderListFetch::Fetched fetched = co_await std::move(fetching);
        out.truncated = fetched.truncated;
        if (fetched.failure) {
            out.failures << failureText(fetched.failure);
            // There is no second list here, so one failure means nothing was read.
            out.allFailed = true;
            co_return out;
        }
        out.orders = std::move(fetched.orders);
        co_return out;
    }
    // The board's list and the till's list, asked at the same time.
    auto board = RoleScopedOrderListFetch::fetchSummaryOrders(
        businessId, from, to, mode, kind == RoleOrdersKind::preparing ? me : QString(), QString(), QString(),
        kind == RoleOrdersKind::cashier ? me : QString(), kind == RoleOrdersKind::orderTaker ? me : QString());
    jsonio::Object filters;
    for (const auto& [key, value] : BusinessDateTime::createdRangeApiParams(from, to))
        filters[key.toStdString()] = jsonio::toJsonString(value);
    // For cooking the till's list is not limited to the "pos" channel; for the two selling roles
    // it is.
    if (kind == RoleOrdersKind::preparing) {
        filters["preparingPersonId"] = jsonio::toJsonString(me);
    } else {
        filters["channel"] = "pos";
        filters[kind == RoleOrdersKind::cashier ? "cashierId" : "orderTakerPersonId"] = jsonio::toJsonString(me);
    }
    PosOrderListFilter filter{jsonio::JsonMap(std::move(filters)), true};
    auto till = PosOrderApi::listAll(businessId, std::move(filter), kPosMaxPages, kPosMaxOrders);
    // QCoro tasks start when called, so both requests are already under way; awaiting the board
    // first does not hold back the till.
    RoleScopedOrderListFetch::Fetched boardReply = co_await std::move(board);
    const auto tillReply = co_await std::move(till);

    std::vector<Order> fromBoard;
    if (boardReply.failure)
        out.failures << failureText(boardReply.failure);
    else
        fromBoard = std::move(boardReply.orders);
    std::vector<Order> fromTill;
    // A success without data is treated as a failure too; error() is read just when the reply is
    // one.
    if (tillReply.isFailure() || !tillReply.data()) {
        const QString message = tillReply.isFailure() ? tillReply.error()->userMessage().trimmed() : QString();
        out.failures << (message.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : message);
    } else {
        out.truncated = tillReply.data()->truncated;
        for (const PosOrder& pos : tillReply.data()->items)
            fromTill.push_back(PosOrderWorkflowAdapter::toClientOrderPattern(pos, business, user));
    }
    out.truncated = out.truncated || boardReply.truncated;
    // Each list adds at most one text, so two texts mean neither could be read.
    out.allFailed = out.failures.size() == 2;
    const role_dash::Person person = kind == RoleOrdersKind::preparing ? role_dash::Person::preparing
        : kind == RoleOrdersKind::cashier                              ? role_dash::Person::cashier
                                                                       : role_dash::Person::orderTaker;
    // Ownership is tested on the merged orders by the people named in them, whatever the requests
    // filtered.
    out.orders = role_dash::ownedBy(role_dash::mergeOrders(fromBoard, fromTill), person, me);
    co_return out;
}

QCoro::Task<RoleDashboardSource::CheckIn> RestRoleDashboardSource::checkIn(QString userId, QString tenantId, QString dayKey)
{
    CheckIn out;
    auto reading = attendance_day::readCurrent(userId, tenantId, dayKey);
    const attendance_day::Current current = co_await std::move(reading);
    // failed must be tested before openSince, which is empty both here and when the user is simply
    // not checked in.
    if (current.failed) {
        out.failed = true;
        co_return out;
    }
    if (current.record && current.record->isCheckedIn())
        out.openSince = current.record->checkIn;
    co_return out;
}
