/*
 * Ties the expense list to the form: a tapped row's full record is read and put into the form, and
 * a successful save empties the form and then loads the list again. Opening and clearing share one
 * counter, so the latest of them decides what the form holds. Awaited work runs under the
 * controller's life token.
 */
#include "app/modules/expense/shared/manage_expense_controller.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/async.h"
#include "framework/ui_text.h"

ManageExpenseController::ManageExpenseController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator)
    : ManageExpenseBaseController(navigator),
      ExpenseFormMixin(*this, std::move(dialogs), true)
{
}

ManageExpenseController::~ManageExpenseController() = default;

void ManageExpenseController::onReady()
{
    BaseController::onReady();
    fw::spawn(prepareExpenseListForScreen(), QStringLiteral("expenses.open"));
}

std::vector<QString> ManageExpenseController::displayRow(const Expense& e) const
{
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    const bool paid = e.status == QLatin1String("paid");
    // The order is fixed: the desk's table reads these texts by position, 0 to 5, with the status
    // last.
    return {ExpenseManageCore::categoryLabel(e.categoryCode, expenseCategories),
            e.name,
            AppUtils::getAmountWithCurrency(QString::number(e.hasAmount() ? e.amount : 0)),
            e.postedDate.isValid() ? BusinessDateTime::formatDateTime(e.postedDate, pattern) : QStringLiteral("\u2014"),
            paid && e.paidDate ? BusinessDateTime::formatDateTime(*e.paidDate, pattern) : QStringLiteral("\u2014"),
            e.status};
}

void ManageExpenseController::clearExpenseData()
{
    // Clearing raises the counter too: a record still being read for an earlier tap then fails the
    // comparison in updateExpense and cannot refill the emptied form.
    ++m_openSeq;
    setWorkingExpense(Expense::empty());
    rightPanelActive.set(false);
    expenseFormSetValues();
}

QCoro::Task<void> ManageExpenseController::updateExpense(Expense expense)
{
    // Tap A takes 1, tap B takes 2; if A's record arrives last, 1 no longer matches 2 and it is
    // dropped.
    const int seq = ++m_openSeq;
    auto hydrate = ListingDetailHydrator::ensureFullExpense(std::move(expense));
    Expense full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    if (seq != m_openSeq)
        co_return;
    setWorkingExpense(std::move(full));
    rightPanelActive.set(true);
    expenseFormSetValues();
}

QCoro::Task<void> ManageExpenseController::checkFromCollection()
{
    return expenseFormSave();
}

QCoro::Task<void> ManageExpenseController::expenseFormOnSaveSuccess(bool created)
{
    auto shown = expenseFormShowSaved(created);
    co_await fw::guarded(lifeToken(), std::move(shown));
    clearExpenseData();
    auto load = reloadList();
    co_await fw::guarded(lifeToken(), std::move(load));
}
