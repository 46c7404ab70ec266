#include "app/modules/expense/shared/manage_expense_controller.h"

#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/utils/report_period.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"

namespace {

const QString kDeskRequired = QStringLiteral("This field is required");
const QString kDeskStatusPaid = QStringLiteral("paid");
const QString kDeskStatusPending = QStringLiteral("pending");
constexpr qint64 kDeskMaxAmount = 112233445555;

QString expenseDayText(const QDateTime& moment, const QTimeZone& zone)
{
    return moment.isValid() ? report_period::dateIn(moment, zone).toString(Qt::ISODate) : QString();
}

// The picked day of the business at the time of day `keep` has there, so an expense keeps the
// moment it was posted when only its day changes.
QDateTime expenseOnDay(const QString& day, const QDateTime& keep, const QTimeZone& zone)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return keep;
    const QTime time = keep.isValid() ? keep.toTimeZone(zone).time() : QTime(12, 0);
    return QDateTime(date, time, zone).toUTC();
}

} // namespace

ManageExpenseController::ManageExpenseController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : expenses(this, [this](fw::ListingQuery q, fw::CancelToken t) { return fetch(std::move(q), std::move(t)); },
               {.pageSize = 10, .tab = QStringLiteral("00"), .clearOnFailure = true, .tag = QStringLiteral("expenses.load")}),
      period(ExpenseManageCore::presetRange(ExpenseDatePreset::oneMonth, fw::Clock::instance().now(), ExpenseManageCore::zone())),
      m_dialogs(std::move(dialogs)),
      m_navigator(navigator),
      m_working(Expense::empty())
{
    expenseCategories = DropDownData::getExpenseCategoriesDropDown();
    std::vector<fw::FormField::Choice> categoryChoices;
    for (const DropDown& c : expenseCategories)
        categoryChoices.push_back({c.id, c.label});
    category.setChoices(std::move(categoryChoices), kDeskRequired);
    category.setRequired(true, kDeskRequired);
    description.setRequired(true, kDeskRequired);
    description.addFormatter(fw::formatters::maxLength(1000));
    amount.setRequired(true, kDeskRequired);
    amount.addFormatter(fw::formatters::digitsOnly());
    amount.addValidator(fw::validators::wholeNumber(0, kDeskMaxAmount, QStringLiteral("Enter a whole amount")));
    postedDate.setRequired(true, kDeskRequired);
    status.setChoices({{kDeskStatusPending, QStringLiteral("Pending")}, {kDeskStatusPaid, QStringLiteral("Paid")}}, kDeskRequired);
    status.setRequired(true, kDeskRequired);
    paidDate.setRequired(true, kDeskRequired);
    notes.addFormatter(fw::formatters::maxLength(250));
    for (fw::FormField* f : {&category, &description, &amount, &postedDate, &status, &paidDate, &notes})
        form.add(*f);
    // The paid date is asked, and judged, only for a paid expense.
    form.showWhen(paidDate, [this] { return isPaidSelected.value(); });
    m_watch += status.text.subscribe([this](const QString& chosen) {
        const bool paid = chosen == kDeskStatusPaid;
        if (paid && paidDate.text.value().isEmpty()) {
            // "Paid" chosen with no paid date yet: it was paid now.
            m_paidChosenAt = fw::Clock::instance().now().toUTC();
            paidDate.text.set(expenseDayText(m_paidChosenAt, ExpenseManageCore::zone()));
        }
        isPaidSelected.set(paid);
        form.updateVisibility();
    });
    expenseFormSetValues();
}

ManageExpenseController::~ManageExpenseController() = default;

std::vector<std::pair<QString, QString>> ManageExpenseController::expenseTabs()
{
    return {{QStringLiteral("00"), QStringLiteral("All")}, {QStringLiteral("01"), QStringLiteral("Pending")},
            {QStringLiteral("02"), QStringLiteral("Paid")}};
}

QString ManageExpenseController::periodText() const
{
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    const QTimeZone zone = ExpenseManageCore::zone();
    return period().start.toTimeZone(zone).toString(pattern) + QStringLiteral(" \u2014 ")
           + period().end.toTimeZone(zone).toString(pattern);
}

void ManageExpenseController::onReady()
{
    BaseController::onReady();
    fw::spawn(prepareExpenseListForScreen(), QStringLiteral("expenses.open"));
}

QCoro::Task<bool> ManageExpenseController::prepareExpenseListForScreen()
{
    if (const auto refused = ExpenseManageCore::viewPermissionError()) {
        fw::toastError(*refused);
        auto back = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(back));
        co_return false;
    }
    datePreset.set(ExpenseDatePreset::oneMonth);
    period.set(ExpenseManageCore::presetRange(ExpenseDatePreset::oneMonth, fw::Clock::instance().now(), ExpenseManageCore::zone()));
    auto load = reloadList();
    co_await fw::guarded(lifeToken(), std::move(load));
    co_return true;
}

QCoro::Task<void> ManageExpenseController::refreshScreen()
{
    auto opening = prepareExpenseListForScreen();
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<void> ManageExpenseController::reloadList()
{
    return expenses.reload();
}

void ManageExpenseController::applyDatePreset(ExpenseDatePreset preset)
{
    if (preset == ExpenseDatePreset::custom)
        return;
    datePreset.set(preset);
    period.set(ExpenseManageCore::presetRange(preset, fw::Clock::instance().now(), ExpenseManageCore::zone()));
    // Another period has other pages: a page past its end would read as "No Record Found".
    expenses.page.set(0);
    fw::spawn(reloadList(), QStringLiteral("expenses.load"));
}

bool ManageExpenseController::applyCustomRange(const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first) {
        fw::toastError(fw::text("textEndDateMustBeAfterStart"));
        return false;
    }
    const QTimeZone zone = ExpenseManageCore::zone();
    period.set(report_period::customDays(first, last, zone));
    datePreset.set(ExpenseDatePreset::custom);
    expenses.page.set(0);
    fw::spawn(reloadList(), QStringLiteral("expenses.load"));
    return true;
}

QCoro::Task<void> ManageExpenseController::pickCustomDateRangeAndApply()
{
    const QTimeZone zone = ExpenseManageCore::zone();
    const QDateTime now = fw::Clock::instance().now();
    const int offsetHours = zone.offsetFromUtc(now) / 3600;
    auto picking = kit::pickAppDateRange(m_navigator, offsetHours, QDate(2020, 1, 1).startOfDay(zone), now.addDays(1095),
                                         period().end, period().start);
    const std::optional<kit::DateRange> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    if (!picked)
        co_return;
    const int offset = offsetHours * 3600;
    applyCustomRange(picked->start.toOffsetFromUtc(offset).date(), picked->end.toOffsetFromUtc(offset).date());
}

QCoro::Task<fw::ListingPage<Expense>> ManageExpenseController::fetch(fw::ListingQuery query, fw::CancelToken token)
{
    const DateRangeFilter range = period();
    // The page and its total travel together, under the same token.
    auto pageRequest = ExpenseManageCore::fetchExpensePage(token, range, query.pageSize, query.page + 1, query.search, query.tab);
    auto summaryRequest = ExpenseManageCore::expenseReportSummary(token, range, query.search, query.tab);
    const auto pageReply = co_await std::move(pageRequest);
    const auto summaryReply = co_await std::move(summaryRequest);
    fw::ListingPage<Expense> page;
    if (token.isCancelled())
        co_return page;
    const auto failed = summaryReply.isFailure() ? summaryReply.error() : pageReply.error();
    if (failed) {
        if (failed->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return page;
        summaryTotalAmount.set(0);
        summaryEntryCount.set(0);
        page.error = failed->userMessage().isEmpty() ? fw::text("Error While requesting") : failed->userMessage();
        fw::toastError(page.error);
        co_return page;
    }
    const ExpenseReportSummary summary = summaryReply.data().value_or(ExpenseReportSummary{});
    summaryTotalAmount.set(summary.totalAmount);
    summaryEntryCount.set(summary.entries);
    if (const auto& list = pageReply.data()) {
        page.rows.assign(list->items.begin(), list->items.end());
        page.total = list->pagination ? list->pagination->total : int(page.rows.size());
        page.hasMore = list->pagination && list->pagination->hasNext;
    }
    co_return page;
}

std::vector<QString> ManageExpenseController::displayRow(const Expense& e) const
{
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    const bool paid = e.status == kDeskStatusPaid;
    return {ExpenseManageCore::categoryLabel(e.categoryCode, expenseCategories),
            e.name,
            AppUtils::getAmountWithCurrency(QString::number(e.hasAmount() ? e.amount : 0)),
            e.postedDate.isValid() ? BusinessDateTime::formatDateTime(e.postedDate, pattern) : QStringLiteral("\u2014"),
            paid && e.paidDate ? BusinessDateTime::formatDateTime(*e.paidDate, pattern) : QStringLiteral("\u2014"),
            e.status};
}

// ---- the form ---------------------------------------------------------------------------------

void ManageExpenseController::expenseFormSetValues()
{
    const QTimeZone zone = ExpenseManageCore::zone();
    const bool paid = m_working.status == kDeskStatusPaid;
    form.clearErrors();
    category.text.set(m_working.categoryCode);
    description.text.set(m_working.name);
    notes.text.set(m_working.notes);
    amount.text.set(m_working.hasAmount() ? QString::number(m_working.amount) : QString());
    postedDate.text.set(expenseDayText(m_working.postedDate.isValid() ? m_working.postedDate : fw::Clock::instance().now(), zone));
    paidDate.text.set(paid && m_working.paidDate ? expenseDayText(*m_working.paidDate, zone) : QString());
    status.text.set(m_working.status == kDeskStatusPaid || m_working.status == kDeskStatusPending ? m_working.status : QString());
    paymentMethodKey.set(ExpenseManageCore::paymentUiKeyFromExpense(m_working));
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, paymentMethodKey());
    // A paid expense is settled: shown whole, changed nowhere.
    isFormEditable->set(!paid);
    for (fw::FormField* f : {&category, &description, &amount, &postedDate, &status, &paidDate, &notes})
        f->enabled.set(!paid);
    isPaidSelected.set(paid);
    form.updateVisibility();
    form.clearErrors();
}

void ManageExpenseController::onPaymentMethodChosen(const QString& key)
{
    if (!isFormEditable->value())
        return;
    paymentMethodKey.set(key);
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, key);
}

void ManageExpenseController::clearExpenseData()
{
    m_working = Expense::empty();
    m_paidChosenAt = {};
    isCreateMode.set(true);
    rightPanelActive.set(false);
    expenseFormSetValues();
}

QCoro::Task<void> ManageExpenseController::updateExpense(Expense expense)
{
    auto hydrate = ListingDetailHydrator::ensureFullExpense(std::move(expense));
    Expense full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    m_working = std::move(full);
    m_paidChosenAt = {};
    isCreateMode.set(m_working.id.trimmed().isEmpty());
    rightPanelActive.set(true);
    expenseFormSetValues();
}

bool ManageExpenseController::expenseFormValidate()
{
    if (!form.validateAll())
        return false;
    const QTimeZone zone = ExpenseManageCore::zone();
    m_working.name = description.text();
    m_working.notes = notes.text();
    m_working.amount = amount.text().toLongLong();
    m_working.categoryCode = category.text();
    m_working.postedDate = expenseOnDay(postedDate.text(), m_working.postedDate.isValid() ? m_working.postedDate
                                                                                   : fw::Clock::instance().now(), zone);
    m_working.status = status.text();
    if (isPaidSelected()) {
        const QDateTime keep = m_working.paidDate ? *m_working.paidDate
                               : m_paidChosenAt.isValid() ? m_paidChosenAt
                                                          : fw::Clock::instance().now();
        m_working.paidDate = expenseOnDay(paidDate.text(), keep, zone);
    } else {
        m_working.paidDate.reset();
    }
    ExpenseManageCore::applyPaymentMethodFromUiKey(m_working, paymentMethodKey());
    return true;
}

QCoro::Task<void> ManageExpenseController::checkFromCollection()
{
    // A paid expense is read-only: nothing to send.
    if (!isFormEditable->value() || isSaving->value())
        co_return;
    if (!expenseFormValidate()) {
        fw::toastError(fw::text("input_and_then_proceed"));
        co_return;
    }
    const bool create = isCreateMode();
    if (const auto refused = ExpenseManageCore::savePermissionError(create, m_working.status)) {
        fw::toastError(*refused);
        co_return;
    }
    if (create)
        m_working.createdDate = fw::Clock::instance().now().toUTC();
    isSaving->set(true);
    auto request = ExpenseManageCore::saveExpense(m_working, create);
    const remote::ApiResult<Expense> reply = co_await fw::guarded(lifeToken(), std::move(request));
    isSaving->set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return;
    }
    if (create && reply.data() && !reply.data()->id.isEmpty())
        m_working.id = reply.data()->id;
    DashboardRefreshBus::emit(DashboardRefreshEvent::expense);
    auto done = expenseFormOnSaveSuccess(create);
    co_await fw::guarded(lifeToken(), std::move(done));
}

QCoro::Task<void> ManageExpenseController::expenseFormOnSaveSuccess(bool created)
{
    auto shown = m_dialogs->success(fw::text("textSuccess"),
                                    created ? fw::text("textNewExpenseAdded") : fw::text("textExpenseUpdated"),
                                    fw::text("textContinue"));
    co_await fw::guarded(lifeToken(), std::move(shown));
    clearExpenseData();
    auto load = reloadList();
    co_await fw::guarded(lifeToken(), std::move(load));
}
