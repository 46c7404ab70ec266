// ManageExpenseController: the expense desk. On the left the business's expenses of a period, a
// page at a time, by status tab and search, with the period's total; on the right the form that
// adds a new expense or edits a tapped one and marks it as paid.
//
// Each save checks its rights first (creating or updating, and marking as paid for a paid
// expense) and sends nothing when refused; the back end checks them again. A paid expense opens
// read-only and its Save is not offered, so nothing is sent for it. A failed load shows its
// failure and an empty list, never zero figures presented as an empty period.
#pragma once

#include "app/models/date_range_filter.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "app/modules/base/base_controller.h"
#include "app/core/navigation/refreshable.h"
#include "app/modules/expense/shared/expense_manage_core.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class ControllerDialogs;

namespace fw {
class Navigator;
}

class ManageExpenseController : public BaseController, public Refreshable {
public:
    ManageExpenseController(std::shared_ptr<ControllerDialogs> dialogs, fw::Navigator* navigator);
    ~ManageExpenseController() override;

    // ---- the list ----
    fw::Listing<Expense> expenses;
    fw::Rx<qint64> summaryTotalAmount{0};
    fw::Rx<qint64> summaryEntryCount{0};
    fw::Rx<DateRangeFilter> period;
    fw::Rx<ExpenseDatePreset> datePreset{ExpenseDatePreset::oneMonth};
    std::vector<DropDown> expenseCategories;

    // The status tabs: key and label.
    static std::vector<std::pair<QString, QString>> expenseTabs();
    // "dd-MM-yyyy — dd-MM-yyyy" of the period in the business's zone.
    QString periodText() const;

    // Checks the view right (a refusal: toast and back), then loads the first page of "1 Month".
    QCoro::Task<bool> prepareExpenseListForScreen();
    QCoro::Task<void> refreshScreen() override;
    // A preset other than custom: its period, from the first page.
    void applyDatePreset(ExpenseDatePreset preset);
    // Whole days of the business picked in the range dialog; a range ending before it starts is
    // refused and the period stays as it was.
    bool applyCustomRange(const QDate& first, const QDate& last);
    QCoro::Task<void> pickCustomDateRangeAndApply();

    // ---- the form ----
    fw::FormField category;
    fw::FormField description;
    fw::FormField amount;
    fw::FormField postedDate; // the business's day, "yyyy-MM-dd"
    fw::FormField status;
    fw::FormField paidDate;
    fw::FormField notes;
    fw::FormGroup form;
    fw::Rx<QString> paymentMethodKey{QStringLiteral("CASH")};
    fw::Rx<bool> isPaidSelected{false};
    // Shared with the form's Save action: busy while saving, offered only while editable.
    std::shared_ptr<fw::Rx<bool>> isFormEditable = std::make_shared<fw::Rx<bool>>(true);
    std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);
    fw::Rx<bool> rightPanelActive{false};
    fw::Rx<bool> isCreateMode{true};
    // What the table shows for the expense at `row` of the page: type, description, amount,
    // pending date, paid date and status texts.
    std::vector<QString> displayRow(const Expense& expense) const;

    // Opens the expense in the form: its full record when it can be read, else the row's own.
    QCoro::Task<void> updateExpense(Expense expense);
    // Back to a new, empty expense.
    void clearExpenseData();
    void onPaymentMethodChosen(const QString& key);
    // Validates, checks the rights, saves; on success says so, clears the form and reloads.
    QCoro::Task<void> checkFromCollection();

protected:
    void onReady() override;

private:
    QCoro::Task<fw::ListingPage<Expense>> fetch(fw::ListingQuery query, fw::CancelToken token);
    void expenseFormSetValues();
    bool expenseFormValidate();
    QCoro::Task<void> expenseFormOnSaveSuccess(bool created);
    QCoro::Task<void> reloadList();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    fw::Navigator* m_navigator;
    Expense m_working;
    QDateTime m_paidChosenAt; // when "Paid" was chosen for an expense with no paid date
    fw::SubscriptionBag m_watch;
};
