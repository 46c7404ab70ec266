// ExpenseManageCore: what the expense screens share - the list's filters turned into the
// "expenses" calls, the period presets, the rights of each action, the category labels and the
// save of one expense.
//
// The period's days are the business's calendar days: a day runs from 00:00:00.000 to
// 23:59:59.999 in the business's zone and "today" is the business's date, so an expense posted in
// the first minute of a day, or before five in the morning at UTC+5, is listed under its own day.
// Requests always name the default business of the session; the back end checks it and the
// caller's rights again.
#pragma once

#include "app/models/date_range_filter.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"
#include "data/remote/v1/expenses/expense_api.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <boost/json/object.hpp>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>


// The period presets of the list, in menu order.
enum class ExpenseDatePreset { today, oneWeek, oneMonth, sixMonths, custom };

class ExpenseManageCore {
public:
    // Tab keys: "00" all, "01" pending, "02" paid.
    static QString statusQueryForTabId(const QString& tab);
    // "startDate", "endDate" (UTC ISO-8601 with milliseconds) and, for a status tab, "status".
    static boost::json::object buildListExtraFilters(const DateRangeFilter& period, const QString& tab);
    // The default business of the session; empty when there is none.
    static QString resolveTenantId();
    // The business's zone; the machine's when the session names no business.
    static QTimeZone zone();

    // The preset's period around `now`: "Today" is the business's today; "1 Week" and "1 Month"
    // are the last 7 and 30 calendar days, today included; "6 Months" the last 181 days.
    // `custom` has no preset and gives today.
    static DateRangeFilter presetRange(ExpenseDatePreset preset, const QDateTime& now, const QTimeZone& zone);
    static QString presetLabel(ExpenseDatePreset preset);

    // None when allowed, else the message to show ("Operation not allowed" when the task has none).
    static std::optional<QString> viewPermissionError();
    // Creating or updating, and marking as paid too when `status` is "paid".
    static std::optional<QString> savePermissionError(bool create, const QString& status);

    // The label of the category `code`, "Unknown" when no category has it.
    static QString categoryLabel(const QString& code, const std::vector<DropDown>& categories);
    // "CASH", "CREDIT_CARD" or "BANK_TRANSFER"; any other stored method reads "CASH".
    static QString paymentUiKeyFromExpense(const Expense& expense);
    static void applyPaymentMethodFromUiKey(Expense& expense, const QString& key);

    // One page (from 1) of the business's expenses of the period and tab, and their summary.
    static QCoro::Task<remote::ApiResult<remote::PaginatedList<Expense>>>
    fetchExpensePage(remote::CancelToken token, DateRangeFilter period, int rowsPerPage, int page, QString search, QString tab);
    static QCoro::Task<remote::ApiResult<ExpenseReportSummary>> expenseReportSummary(remote::CancelToken token,
                                                                                   DateRangeFilter period, QString search,
                                                                                   QString tab);
    // Creates or updates the expense under the default business.
    static QCoro::Task<remote::ApiResult<Expense>> saveExpense(Expense expense, bool create);
};
