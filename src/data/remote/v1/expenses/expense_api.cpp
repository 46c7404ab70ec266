/*
 * Turns expense calls into requests through one shared resource description and decodes the
 * replies into Expense records. The ExpenseApi methods build a query or a body, attach guards for
 * input that must not be blank, and hand back the task without awaiting it. Bodies come from
 * ExpensePayload: create sends the record's whole map, update picks its fields one by one. Totals
 * take two steps: reportSummary answers the raw data object, from which
 * ExpenseReportSummary::fromMap can read the two figures.
 */
#include "data/remote/v1/expenses/expense_api.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/v1/expenses/expense_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

// Shared by the page, read, create and update calls. reportSummary builds its own operation
// instead, because its reply holds totals and not an Expense.
const area::Resource<Expense> kExpensesResource{"expenses", "expenses", expense_paths::expenseById,
                                                area::recordDecoder<Expense>("expense", &Expense::fromMap)};

} // namespace

// Boost.JSON stores a number as one of three kinds, so each kind needs its own branch: 1500 is
// held as an integer and 1500.75 as a double, and both come out as 1500.
int64_t ExpenseReportSummary::readInt(const boost::json::value* value)
{
    // if_contains gives null for an absent key, so a summary that lacks a figure reads as 0 and
    // does not fail.
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return int64_t(value->get_uint64());
    if (value->is_double())
        return jsonio::readStrictNumberTruncated(value).value_or(0);
    // The text "250" gives 250; "n/a" does not parse and gives 0.
    if (value->is_string())
        return jsonio::parseWholeNumber(jsonio::toQString(value->get_string())).value_or(0);
    return 0;
}

ExpenseReportSummary ExpenseReportSummary::fromMap(const boost::json::object& map)
{
    // The values are positional and both int64_t, so they must follow the declaration order of the
    // fields; a swap would still compile.
    return ExpenseReportSummary{readInt(map.if_contains("entries")), readInt(map.if_contains("totalAmount"))};
}

// A field added to Expense::toMap reaches create by itself, while forUpdate has to be extended by
// hand.
boost::json::object ExpensePayload::forCreate(const Expense& expense, const QString& businessId)
{
    return area::newRecordBody(expense.toMap(), "businessId", businessId);
}

boost::json::object ExpensePayload::forUpdate(const Expense& expense, const QString& businessId)
{
    boost::json::object body;
    body["businessId"] = jsonio::toJsonString(businessId.trimmed());
    // A blank text stays out; the server clears a note an update leaves out, so an emptied
    // note still clears.
    area::putTrimmedIfSet(body, "name", expense.name);
    area::putTrimmedIfSet(body, "notes", expense.notes);
    area::putTrimmedIfSet(body, "status", expense.status);
    area::putTrimmedIfSet(body, "paymentMethod", expense.paymentMethod);
    area::putTrimmedIfSet(body, "categoryCode", expense.categoryCode);
    // An update without an amount is still sent, just without the key; create refuses such an
    // expense.
    if (expense.hasAmount())
        body["amount"] = expense.amount;
    // Written without a check, so an emptied list goes out too and the removal of the last image
    // reaches the server.
    body["imageUrls"] = jsonio::textList(expense.imageUrls);
    body["postedDate"] = jsonio::timestampValue(expense.postedDate);
    // Both branches write the key. An expense moved from paid to another status sends null
    // explicitly, and so does a paid one that has no date.
    if (expense.status == QLatin1String("paid") && expense.paidDate)
        body["paidDate"] = jsonio::timestampValue(*expense.paidDate);
    else
        body["paidDate"] = nullptr;
    return body;
}

QCoro::Task<ApiResult<PaginatedList<Expense>>> ExpenseApi::list(CancelToken cancel, boost::json::object filters, int limit,
                                                                int page, QString search, QString businessId)
{
    area::ListQuery q = area::pageQuery(businessId, page, limit, search, QStringLiteral("summary"));
    q.sortBy = QStringLiteral("postedDate");
    return kExpensesResource.page(q, area::pageDecoder<Expense>({"Expenses"}, area::Paging::Flexible, &Expense::fromMap),
                                  {.filters = filters, .cancel = cancel, .blankBusiness = area::Guards::tenantIdEmpty()});
}

QCoro::Task<ApiResult<boost::json::object>> ExpenseApi::reportSummary(CancelToken cancel, boost::json::object filters,
                                                                      QString search, QString businessId)
{
    const QString business = businessId.trimmed();
    auto op = area::businessOperation<boost::json::object>(QStringLiteral("expenses.reportSummary"),
                                                           QStringLiteral("expenses/report-summary"), business,
                                                           area::Guards::tenantIdEmpty());
    op.cancel = cancel;
    // A search of spaces only counts as no search and adds no query item.
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    area::mergeFilters(op.query, filters);
    op.decode = &area::dataObject;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Expense>> ExpenseApi::getById(QString id)
{
    const QString expenseId = id.trimmed();
    return kExpensesResource.getOne(expenseId, area::Guards::validationId(QStringLiteral("Invalid expense id.")), true);
}

QCoro::Task<ApiResult<Expense>> ExpenseApi::create(Expense expense, QString businessId)
{
    const QString business = businessId.trimmed();
    // The body is built before the guards are attached, so it can already hold the -1; the amount
    // guard below must be in place before the operation runs.
    auto op = kExpensesResource.create(ExpensePayload::forCreate(expense, business));
    op.showLoading = true;
    area::require(op, business, area::Guards::businessIdRequired());
    // The record's map writes a missing amount as -1: sent, it would store an expense of -1.
    area::requireThat(op, expense.hasAmount(),
                      area::Guards::local("VALIDATION_ERROR", "amount is required", "Please enter the expense amount."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<Expense>> ExpenseApi::update(QString id, Expense expense, QString businessId)
{
    const QString expenseId = id.trimmed();
    // The same trimmed id goes to the operation and into the body, so the two cannot name
    // different businesses.
    const QString business = businessId.trimmed();
    return kExpensesResource.updateFor(expenseId, business, ExpensePayload::forUpdate(expense, business), true);
}
