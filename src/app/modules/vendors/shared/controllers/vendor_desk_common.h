// What the supplier list, the supplier account and the supplier demand desk share: the message of
// a refused task and its toast, a page of records shown as rows, and a form's save that hands on
// the record it stored. A page is read from a paged reply by listing_reply::pageOf.
#pragma once

#include "app/core/navigation/role_based_permissions.h"
#include "app/models/business.h"
#include "framework/cancel_token.h"
#include "framework/feedback.h"
#include "framework/form_group.h"
#include "framework/listing.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace vendor_desk {

inline QString refusalOf(const QString& task, const Business& business)
{
    return RoleBasedPermissions::getTaskErrorMessage(task, business).value_or(QStringLiteral("Operation not allowed"));
}

// Whether the person holds `task`; its refusal's toast when not.
inline bool allowedTask(const QString& task, const Business& business)
{
    if (RoleBasedPermissions::hasTaskPermission(task, business))
        return true;
    fw::toastError(refusalOf(task, business));
    return false;
}

// True, after the toast of its message, when the reply failed.
template <typename Reply>
bool toldFailure(const Reply& reply)
{
    if (reply.isFailure())
        fw::toastError(reply.error()->userMessage());
    return reply.isFailure();
}

// A page of the back end's records shown as rows: its failure, count and whether more follow
// carried over, each row made by `toRow` from its record and its place on the page.
template <typename Row, typename Record, typename ToRow>
fw::ListingPage<Row> rowsPageOf(const fw::ListingPage<Record>& records, ToRow toRow)
{
    fw::ListingPage<Row> page;
    page.error = records.error;
    page.total = records.total;
    page.hasMore = records.hasMore;
    int at = 0;
    for (const Record& record : records.rows)
        page.rows.push_back(toRow(record, at++));
    return page;
}

// Runs the form's save; a copy of `stored` (which the save action fills) once it saved, else none.
template <typename Record>
QCoro::Task<std::optional<Record>> savedRecord(fw::FormGroup& form, const Record& stored)
{
    auto saving = form.save();
    const fw::SaveResult result = co_await std::move(saving);
    if (!result.isSaved())
        co_return std::nullopt;
    Record saved = stored; // a copy: co_return moves from what it names
    co_return saved;
}

} // namespace vendor_desk
