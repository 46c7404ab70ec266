/*
 * Drives the expense list: it keeps the period, the preset and the typed search, and loads a page
 * of expenses together with the summary totals. The listing object hands page, tab and search to
 * fetch in its query, but fetch reads the period from this controller. A new period must therefore
 * be set before reloadList is called. prepareExpenseListForScreen checks the view right before it
 * loads, and refreshScreen takes the same path.
 */
#include "app/modules/expense/shared/manage_expense_base_controller.h"

#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/report_period.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/modules/base/listing_reply.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

ManageExpenseBaseController::ManageExpenseBaseController(fw::Navigator* navigator)
    : expenses(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
               {.pageSize = 10, .tab = QStringLiteral("00"), .clearOnFailure = true, .tag = QStringLiteral("expenses.load")}),
      period(ExpenseManageCore::presetRange(ExpenseDatePreset::oneMonth, fw::Clock::instance().now(), ExpenseManageCore::zone())),
      expenseCategories(DropDownData::getExpenseCategoriesDropDown()),
      m_navigator(navigator)
{
}

ManageExpenseBaseController::~ManageExpenseBaseController() = default;

std::vector<std::pair<QString, QString>> ManageExpenseBaseController::expenseTabs()
{
    return {{QStringLiteral("00"), QStringLiteral("All")}, {QStringLiteral("01"), QStringLiteral("Pending")},
            {QStringLiteral("02"), QStringLiteral("Paid")}};
}

// Both ends are turned into the business's zone before formatting. At UTC+5 a period starting on 1
// March begins at 19:00 UTC on 28 February and would otherwise show the wrong day.
QString ManageExpenseBaseController::periodText() const
{
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    const QTimeZone zone = ExpenseManageCore::zone();
    return period().start.toTimeZone(zone).toString(pattern) + QStringLiteral(" \u2014 ")
           + period().end.toTimeZone(zone).toString(pattern);
}

QCoro::Task<bool> ManageExpenseBaseController::prepareExpenseListForScreen()
{
    // On refusal the user is told and taken back, and the list is not loaded. False tells the
    // caller that the screen did not open.
    if (const auto refused = ExpenseManageCore::viewPermissionError()) {
        fw::toastError(*refused);
        auto back = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(back));
        co_return false;
    }
    // Opening or refreshing returns to the one-month preset, counted from the present moment, so a
    // screen left open past midnight moves on to the new day.
    datePreset.set(ExpenseDatePreset::oneMonth);
    period.set(ExpenseManageCore::presetRange(ExpenseDatePreset::oneMonth, fw::Clock::instance().now(), ExpenseManageCore::zone()));
    auto load = reloadList();
    co_await fw::guarded(lifeToken(), std::move(load));
    co_return true;
}

QCoro::Task<void> ManageExpenseBaseController::refreshScreen()
{
    auto opening = prepareExpenseListForScreen();
    co_await fw::guarded(lifeToken(), std::move(opening));
}

// Not a coroutine itself: it hands on the listing's own task, which the caller must await or
// spawn.
QCoro::Task<void> ManageExpenseBaseController::reloadList()
{
    return expenses.reload();
}

// The text is kept in a member and read when the debounce fires, so the search uses the latest
// text typed.
void ManageExpenseBaseController::onSearchQueryChanged(const QString& text)
{
    m_typedSearch = text;
    m_searchDebounce.run([this] { expenses.setSearch(m_typedSearch); });
}

void ManageExpenseBaseController::clearSearchText()
{
    // Cancelled first, so a search still waiting cannot fire after the text is cleared.
    m_searchDebounce.cancel();
    m_typedSearch.clear();
    expenses.search.set(QString());
}

// `custom` has no range of its own and is ignored here; applyCustomRange is what sets it.
void ManageExpenseBaseController::applyDatePreset(ExpenseDatePreset preset)
{
    if (preset == ExpenseDatePreset::custom)
        return;
    datePreset.set(preset);
    period.set(ExpenseManageCore::presetRange(preset, fw::Clock::instance().now(), ExpenseManageCore::zone()));
    // Another period has other pages: a page past its end would read as "No Record Found".
    expenses.page.set(0);
    fw::spawn(reloadList(), QStringLiteral("expenses.load"));
}

bool ManageExpenseBaseController::applyCustomRange(const QDate& first, const QDate& last)
{
    // Checked before anything changes, so a refused range leaves the period and list as they were.
    // The same day twice is accepted as a one-day period.
    if (!first.isValid() || !last.isValid() || last < first) {
        fw::toastError(fw::text("textEndDateMustBeAfterStart"));
        return false;
    }
    const QTimeZone zone = ExpenseManageCore::zone();
    period.set(report_period::customDays(first, last, zone));
    datePreset.set(ExpenseDatePreset::custom);
    // Back to the first page before the reload, as the new period may have fewer pages than the
    // one shown.
    expenses.page.set(0);
    fw::spawn(reloadList(), QStringLiteral("expenses.load"));
    return true;
}

QCoro::Task<void> ManageExpenseBaseController::pickCustomDateRangeAndApply()
{
    const QTimeZone zone = ExpenseManageCore::zone();
    const QDateTime now = fw::Clock::instance().now();
    const int offsetHours = zone.offsetFromUtc(now) / 3600;
    auto picking = kit::pickAppDateRange(m_navigator, offsetHours, QDate(2020, 1, 1).startOfDay(zone), now.addDays(1095),
                                         period().end, period().start);
    const std::optional<kit::DateRange> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!picked)
        co_return;
    // The picked moments are read back as days with the same whole-hour offset that was given to
    // the picker.
    const int offset = offsetHours * 3600;
    applyCustomRange(picked->start.toOffsetFromUtc(offset).date(), picked->end.toOffsetFromUtc(offset).date());
}

QCoro::Task<fw::ListingPage<Expense>> ManageExpenseBaseController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    // Copied once, so the page and the summary cover the same period even if the user picks
    // another during the wait.
    const DateRangeFilter range = period();
    // The page and its total travel together, under the same token.
    auto pageRequest = ExpenseManageCore::fetchExpensePage(token, range, query.pageSize, query.page + 1, query.search, query.tab);
    auto summaryRequest = ExpenseManageCore::expenseReportSummary(token, range, query.search, query.tab);
    // QCoro tasks start when created, so both requests are already under way and awaiting them in
    // turn does not run them one after the other.
    const auto pageReply = co_await std::move(pageRequest);
    const auto summaryReply = co_await std::move(summaryRequest);
    fw::ListingPage<Expense> page;
    // Asked before any member is touched after the waits, so a cancelled load changes neither the
    // totals nor the error shown.
    if (token.isCancelled())
        co_return page;
    // One failure is enough to fail the load. If both calls fail, the summary's error is the one
    // reported, so a single toast appears.
    const auto failed = summaryReply.isFailure() ? summaryReply.error() : pageReply.error();
    if (failed) {
        // A request reported as cancelled is no error to the user: no toast, and the totals stay
        // as they are.
        if (failed->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return page;
        // The totals are emptied so that those of an earlier load do not stand beside an error.
        summaryTotalAmount.set(0);
        summaryEntryCount.set(0);
        page.error = failed->userMessage().isEmpty() ? fw::text("Error While requesting") : failed->userMessage();
        fw::toastError(page.error);
        co_return page;
    }
    const ExpenseReportSummary summary = summaryReply.data().value_or(ExpenseReportSummary{});
    summaryTotalAmount.set(summary.totalAmount);
    summaryEntryCount.set(summary.entries);
    if (const auto& list = pageReply.data())
        listing_reply::fill(page, *list);
    co_return page;
}
