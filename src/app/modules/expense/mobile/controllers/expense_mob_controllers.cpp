/*
 * Runs the phone's expense list and its form as two controllers that talk only through navigation.
 * The list opens the form's route, with an expense or without one, and waits for the result; the
 * form saves through its mixin and goes back with a map that says so. The list loads again only on
 * that answer. Waits go through fw::guarded with the controller's life token, since a screen can
 * close while one is pending.
 */
#include "app/modules/expense/mobile/controllers/expense_mob_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/theme/expense_status_colors.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

namespace {

// The form's route in expense_feature.cpp reads its argument under the same text, so the two must
// change together.
const QString kExpenseArg = QStringLiteral("expense_management");
// Written by the form after a save and read by savedResult.
const QString kResultKey = QStringLiteral("result");

} // namespace

// ---- the list ---------------------------------------------------------------------------------

ManageExpenseMobController::ManageExpenseMobController(fw::Navigator* navigator) : ManageExpenseBaseController(navigator) {}

ManageExpenseMobController::~ManageExpenseMobController() = default;

void ManageExpenseMobController::onReady()
{
    BaseController::onReady();
    // Started without waiting, so the screen is ready before its expenses have arrived.
    fw::spawn(prepareExpenseListForScreen(), QStringLiteral("expenses.open"));
}

bool ManageExpenseMobController::savedResult(const std::any& result)
{
    // A result without the key, as after leaving the form unsaved, counts as not saved.
    return fw::argValue<bool>(result, kResultKey).value_or(false);
}

QCoro::Task<void> ManageExpenseMobController::openForm(std::any arguments)
{
    // Without a navigator there is no form to open, and the call ends quietly.
    if (!m_navigator)
        co_return;
    auto opening = m_navigator->toNamed(Routes::CREATE_UPDATE_EXPENSE_MOB, std::move(arguments));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opening));
    if (savedResult(result)) {
        auto load = reloadList();
        co_await fw::guarded(lifeToken(), std::move(load));
    }
}

QCoro::Task<void> ManageExpenseMobController::addNewExpense()
{
    // Checked before navigating, so a user without the right gets the reason and never sees the
    // form.
    if (const auto refused = ExpenseManageCore::savePermissionError(true, QString())) {
        fw::toastError(*refused);
        co_return;
    }
    // No arguments means no expense, and the form starts from Expense::empty().
    auto open = openForm({});
    co_await fw::guarded(lifeToken(), std::move(open));
}

// The expense is taken by value because the caller's copy may be gone by the time the coroutine
// resumes. The form opens only after the wait for the full record.
QCoro::Task<void> ManageExpenseMobController::updateExpense(Expense expense)
{
    clearSearchText();
    auto hydrate = ListingDetailHydrator::ensureFullExpense(std::move(expense));
    Expense full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    auto open = openForm(fw::ArgMap{{kExpenseArg, std::any(std::move(full))}});
    co_await fw::guarded(lifeToken(), std::move(open));
}

ExpenseStatusPill ManageExpenseMobController::getExpenseStatusPill(const Expense& expense)
{
    // Only the exact text "paid" counts; an empty or unknown status shows as pending.
    if (expense.status == QLatin1String("paid"))
        return {expense_status_colors::paidTint(), expense_status_colors::paidInk(), expense_status_colors::paidInk(),
                QStringLiteral("Paid")};
    return {expense_status_colors::pendingTint(), expense_status_colors::pendingDot(), expense_status_colors::pendingInk(),
            QStringLiteral("Pending")};
}

QStringList ManageExpenseMobController::cardLines(const Expense& e) const
{
    const QString pattern = QStringLiteral("dd MMM yy");
    QStringList lines;
    lines << AppUtils::getAmountWithCurrency(QString::number(e.hasAmount() ? e.amount : 0)) + QStringLiteral(", ") + e.name;
    lines << ExpenseManageCore::categoryLabel(e.categoryCode, expenseCategories) + QStringLiteral(", ")
                 + fw::text("textPendingDate") + QStringLiteral(": ")
                 + (e.postedDate.isValid() ? BusinessDateTime::formatDateTime(e.postedDate, pattern) : QStringLiteral("\u2014"));
    // The third line needs both the status and a date: a paid expense without a paid date has two
    // lines, like a pending one.
    if (e.status == QLatin1String("paid") && e.paidDate)
        lines << fw::text("textPaidDate") + QStringLiteral(": ") + BusinessDateTime::formatDateTime(*e.paidDate, pattern);
    return lines;
}

// ---- the form screen --------------------------------------------------------------------------

CreateUpdateExpenseMobController::CreateUpdateExpenseMobController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                   std::optional<Expense> expense)
    : ExpenseFormMixin(*this, std::move(dialogs), false)
{
    // The working expense is set before the form's values, for a new expense as well as an edited
    // one.
    setWorkingExpense(expense.value_or(Expense::empty()));
    expenseFormSetValues();
}

CreateUpdateExpenseMobController::~CreateUpdateExpenseMobController() = default;

QCoro::Task<void> CreateUpdateExpenseMobController::checkFromCollection()
{
    return expenseFormSave();
}

// The order matters: the saved message is awaited first, then the screen goes back. Leaving
// without the result would keep the list from loading again.
QCoro::Task<void> CreateUpdateExpenseMobController::expenseFormOnSaveSuccess(bool created)
{
    auto shown = expenseFormShowSaved(created);
    co_await fw::guarded(lifeToken(), std::move(shown));
    auto back = handleBackClicked(std::any(fw::ArgMap{{kResultKey, std::any(true)}}));
    co_await fw::guarded(lifeToken(), std::move(back));
}
