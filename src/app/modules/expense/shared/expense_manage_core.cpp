/*
 * Turns the expense screens' choices into calls to ExpenseApi and into permission answers. It
 * keeps no state: the business and its zone are looked up in the session on each call, so a change
 * of default business counts from the next call. The list and its summary go through the same
 * filter builder and tenant lookup, so equal arguments describe the same set of expenses.
 * Permission methods return a message to show, and an empty optional means allowed.
 */
#include "app/modules/expense/shared/expense_manage_core.h"
#include "app/base/json/json_read.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_write.h"
#include "app/base/json/json_read.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/report_period.h"
#include "app/models/business.h"

#include <boost/json.hpp>

namespace {

const QString kCoreExpensePending = QStringLiteral("pending");
const QString kCoreExpensePaid = QStringLiteral("paid");

// Midnight on 1 March 2025 at UTC+5 becomes "2025-02-28T19:00:00.000Z".
QString expenseUtcText(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

std::optional<QString> expenseRefusal(const QString& task, const Business& business)
{
    if (RoleBasedPermissions::hasTaskPermission(task, business))
        return std::nullopt;
    return RoleBasedPermissions::getTaskErrorMessage(task, business).value_or(QStringLiteral("Operation not allowed"));
}

} // namespace

// "00" and any unknown key give an empty string, which buildListExtraFilters takes as no status
// filter.
QString ExpenseManageCore::statusQueryForTabId(const QString& tab)
{
    if (tab == QLatin1String("01"))
        return kCoreExpensePending;
    if (tab == QLatin1String("02"))
        return kCoreExpensePaid;
    return {};
}

boost::json::object ExpenseManageCore::buildListExtraFilters(const DateRangeFilter& period, const QString& tab)
{
    boost::json::object filters;
    filters["startDate"] = jsonio::toJsonString(expenseUtcText(period.start));
    filters["endDate"] = jsonio::toJsonString(expenseUtcText(period.end));
    const QString status = statusQueryForTabId(tab);
    // The key is left out altogether, not sent empty, when all statuses are wanted.
    if (!status.isEmpty())
        filters["status"] = jsonio::toJsonString(status);
    return filters;
}

QString ExpenseManageCore::resolveTenantId()
{
    return session_view::defaultBusinessId().trimmed();
}

QTimeZone ExpenseManageCore::zone()
{
    return BusinessDateTime::defaultBusinessZone();
}

// `now` is first turned into a date in `zone`, and the days are counted on that date, so a change
// of clocks does not shift the borders.
DateRangeFilter ExpenseManageCore::presetRange(ExpenseDatePreset preset, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = report_period::dateIn(now, zone);
    const auto lastDays = [&](int days) {
        // Today is one of the days counted, hence 1 - days: for 7 days on 10 March the start is
        // addDays(-6), 4 March, and 4 to 10 March is seven days.
        return DateRangeFilter{report_period::startOfDay(today.addDays(1 - days), zone), report_period::endOfDay(today, zone),
                               DateRangeKind::custom};
    };
    switch (preset) {
    case ExpenseDatePreset::oneWeek: return lastDays(7);
    case ExpenseDatePreset::oneMonth: return lastDays(30);
    // 180 days before today's start, in calendar days.
    case ExpenseDatePreset::sixMonths: return lastDays(181);
    case ExpenseDatePreset::today:
    case ExpenseDatePreset::custom: break;
    }
    return report_period::daily(today, zone);
}

QString ExpenseManageCore::presetLabel(ExpenseDatePreset preset)
{
    switch (preset) {
    case ExpenseDatePreset::today: return QStringLiteral("Today");
    case ExpenseDatePreset::oneWeek: return QStringLiteral("1 Week");
    case ExpenseDatePreset::oneMonth: return QStringLiteral("1 Month");
    case ExpenseDatePreset::sixMonths: return QStringLiteral("6 Months");
    case ExpenseDatePreset::custom: break;
    }
    return QStringLiteral("Custom");
}

std::optional<QString> ExpenseManageCore::viewPermissionError()
{
    return expenseRefusal(QStringLiteral("EXPENSE_VIEW"), session_view::defaultBusinessOrEmpty());
}

// The right to create or update is asked first and its refusal wins. A "paid" status needs the
// second right on top, for new and existing expenses alike. Both questions use the same copy of
// the business.
std::optional<QString> ExpenseManageCore::savePermissionError(bool create, const QString& status)
{
    const Business business = session_view::defaultBusinessOrEmpty();
    if (auto refused = expenseRefusal(create ? QStringLiteral("EXPENSE_CREATE") : QStringLiteral("EXPENSE_UPDATE"), business))
        return refused;
    if (status == kCoreExpensePaid)
        return expenseRefusal(QStringLiteral("EXPENSE_MARK_AS_PAID"), business);
    return std::nullopt;
}

// Codes must match exactly, upper and lower case included; if two categories share an id, the
// first one's label is used.
QString ExpenseManageCore::categoryLabel(const QString& code, const std::vector<DropDown>& categories)
{
    for (const DropDown& category : categories)
        if (category.id == code)
            return category.label;
    return QStringLiteral("Unknown");
}

// Spaces and letter case in the stored method are forgiven: " bank_transfer " gives
// "BANK_TRANSFER".
QString ExpenseManageCore::paymentUiKeyFromExpense(const Expense& expense)
{
    const QString method = expense.paymentMethod.trimmed().toUpper();
    if (method == QLatin1String("CREDIT_CARD") || method == QLatin1String("BANK_TRANSFER"))
        return method;
    return QStringLiteral("CASH");
}

// Takes only the three exact keys; any other key leaves the expense's method unchanged.
void ExpenseManageCore::applyPaymentMethodFromUiKey(Expense& expense, const QString& key)
{
    if (key == QLatin1String("CASH") || key == QLatin1String("CREDIT_CARD") || key == QLatin1String("BANK_TRANSFER"))
        expense.paymentMethod = key;
}

// The arguments are taken by value, so the coroutine owns them while it is suspended and the
// caller's copies may go.
QCoro::Task<remote::ApiResult<remote::PaginatedList<Expense>>>
ExpenseManageCore::fetchExpensePage(remote::CancelToken token, DateRangeFilter period, int rowsPerPage, int page, QString search,
                                    QString tab)
{
    // Out-of-range paging is corrected, not refused: fewer than 1 row becomes 10 and a page below
    // 1 becomes 1.
    auto request = ExpenseApi::list(std::move(token), buildListExtraFilters(period, tab), rowsPerPage < 1 ? 10 : rowsPerPage,
                                    page < 1 ? 1 : page, search.trimmed(), resolveTenantId());
    co_return co_await std::move(request);
}

QCoro::Task<remote::ApiResult<ExpenseReportSummary>>
ExpenseManageCore::expenseReportSummary(remote::CancelToken token, DateRangeFilter period, QString search, QString tab)
{
    auto request = ExpenseApi::reportSummary(std::move(token), buildListExtraFilters(period, tab), search.trimmed(),
                                             resolveTenantId());
    const remote::ApiResult<boost::json::object> reply = co_await std::move(request);
    if (reply.isFailure())
        co_return remote::ApiResult<ExpenseReportSummary>::failure(*reply.error());
    const boost::json::object data = reply.data().value_or(boost::json::object{});
    // The totals may sit under this key or directly in the reply. A missing key reads the reply
    // itself; a key holding something other than an object, such as null, gives an empty summary.
    // `map` points into `data`, which must therefore outlive it.
    const boost::json::value* inner = data.if_contains("ExpenseReportSummary");
    const boost::json::object* map = inner ? inner->if_object() : &data;
    co_return remote::ApiResult<ExpenseReportSummary>::success(map ? ExpenseReportSummary::fromMap(*map) : ExpenseReportSummary{});
}

// Works on its own copy, so the business id written here does not show in the caller's expense.
// Whatever business the expense named before is replaced by the session's.
QCoro::Task<remote::ApiResult<Expense>> ExpenseManageCore::saveExpense(Expense expense, bool create)
{
    const QString business = resolveTenantId();
    expense.businessId = business;
    if (create) {
        auto request = ExpenseApi::create(std::move(expense), business);
        co_return co_await std::move(request);
    }
    // Copied before the call because the order in which arguments are evaluated is not fixed:
    // expense.id beside std::move(expense) could be read after the move.
    const QString id = expense.id;
    auto request = ExpenseApi::update(id, std::move(expense), business);
    co_return co_await std::move(request);
}
