// The back end's "expenses" area: a page of a business's expenses, their totals for the same
// filters, and reading, creating and updating one expense. An update sends a partial body built
// field by field; both list calls take a cancel token so a newer search cancels an older one.
#pragma once

#include "app/models/expense.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

struct ExpenseReportSummary {
    int64_t entries = 0;
    int64_t totalAmount = 0;

    // "entries" and "totalAmount" by the tolerant integer reading.
    static ExpenseReportSummary fromMap(const boost::json::object& map);
    // An integer as it is, another number truncated toward zero, text parsed as a whole
    // decimal number; anything else (and text that does not parse) 0.
    static int64_t readInt(const boost::json::value* value);
};

struct ExpensePayload {
    // The expense's map with "businessId" set and without "id" and "createdDate".
    static boost::json::object forCreate(const Expense& expense, const QString& businessId);
    // The texts (the note too) and the amount only when set (the server clears a note an update
    // leaves out), always the image list and posted date, and the paid date only for a paid
    // expense (null otherwise).
    static boost::json::object forUpdate(const Expense& expense, const QString& businessId);
};

class ExpenseApi {
public:
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Expense>>>
    list(remote::CancelToken cancel, boost::json::object filters, int limit, int page, QString search, QString businessId);
    // The reply data as an object; other data gives an empty object.
    static QCoro::Task<remote::ApiResult<boost::json::object>>
    reportSummary(remote::CancelToken cancel, boost::json::object filters, QString search, QString businessId);
    static QCoro::Task<remote::ApiResult<Expense>> getById(QString id);
    // An expense without an amount is refused before sending.
    static QCoro::Task<remote::ApiResult<Expense>> create(Expense expense, QString businessId);
    static QCoro::Task<remote::ApiResult<Expense>> update(QString id, Expense expense, QString businessId);
};
