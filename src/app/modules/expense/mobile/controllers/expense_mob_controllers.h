// The phone's expense screens: the list of expense cards (ManageExpenseMobController), from which
// a new expense or a tapped one opens on a form screen of its own (CreateUpdateExpenseMobController).
// The form screen hands back {"result": true} after a save, and the list then loads again; backing
// out of the form leaves the list as it was.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/expense/shared/expense_form_mixin.h"
#include "app/modules/expense/shared/manage_expense_base_controller.h"

#include <QtGui/QColor>

#include <any>
#include <memory>

class ControllerDialogs;

// The colours and text of an expense card's status pill.
struct ExpenseStatusPill {
    QColor stateBackgroundColor;
    QColor stateDotColor;
    QColor stateTextColor;
    QString currentState;
};

class ManageExpenseMobController : public ManageExpenseBaseController {
public:
    explicit ManageExpenseMobController(fw::Navigator* navigator);
    ~ManageExpenseMobController() override;

    // The form for a new expense (with the right to create one; else a toast), then a reload when
    // it saved.
    QCoro::Task<void> addNewExpense();
    // The form for the card's expense, with its full record when it can be read.
    QCoro::Task<void> updateExpense(Expense expense);
    static ExpenseStatusPill getExpenseStatusPill(const Expense& expense);
    // The card's lines: amount and name; category and pending date; the paid date of a paid one.
    QStringList cardLines(const Expense& expense) const;
    // Whether a form screen's result says it saved.
    static bool savedResult(const std::any& result);

protected:
    void onReady() override;

private:
    QCoro::Task<void> openForm(std::any arguments);
};

class CreateUpdateExpenseMobController : public BaseController, public ExpenseFormMixin {
public:
    // `expense`: the one to edit, or none for a new one.
    CreateUpdateExpenseMobController(std::shared_ptr<ControllerDialogs> dialogs, std::optional<Expense> expense);
    ~CreateUpdateExpenseMobController() override;

    QCoro::Task<void> checkFromCollection();

protected:
    QCoro::Task<void> expenseFormOnSaveSuccess(bool created) override;
};
