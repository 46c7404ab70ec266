// ManageExpenseController: the expense desk. On the left the business's expenses of a period
// (ManageExpenseBaseController); on the right the form (ExpenseFormMixin) that adds a new expense
// or edits a tapped one and marks it as paid.
//
// Each save checks its rights first (creating or updating, and marking as paid for a paid
// expense) and sends nothing when refused; the back end checks them again. A paid expense opens
// read-only and its Save is not offered, so nothing is sent for it.
#pragma once

#include "app/modules/expense/shared/expense_form_mixin.h"
#include "app/modules/expense/shared/manage_expense_base_controller.h"

#include <memory>
#include <vector>

class ControllerDialogs;

class ManageExpenseController : public ManageExpenseBaseController, public ExpenseFormMixin {
public:
    ManageExpenseController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator);
    ~ManageExpenseController() override;

    fw::Rx<bool> rightPanelActive{false};
    // What the table shows for an expense: type, description, amount, pending date, paid date and
    // status texts.
    std::vector<QString> displayRow(const Expense& expense) const;

    // Opens the expense in the form: its full record when it can be read, else the row's own.
    QCoro::Task<void> updateExpense(Expense expense);
    // Back to a new, empty expense.
    void clearExpenseData();
    QCoro::Task<void> checkFromCollection();

protected:
    void onReady() override;
    QCoro::Task<void> expenseFormOnSaveSuccess(bool created) override;

private:
    int m_openSeq = 0; // the latest row opened; an older one's late record is dropped
};
