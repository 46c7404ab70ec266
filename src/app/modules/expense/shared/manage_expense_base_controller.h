// ManageExpenseBaseController: the expense list both sizes show. The business's expenses of a
// period, a page at a time, by status tab and search, with the period's total. A failed load
// shows its failure and an empty list, never zero figures presented as an empty period.
#pragma once

#include "app/core/navigation/refreshable.h"
#include "app/models/date_range_filter.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/expense/shared/expense_manage_core.h"
#include "framework/async.h"
#include "framework/listing.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <utility>
#include <vector>

namespace fw {
class Navigator;
}

class ManageExpenseBaseController : public BaseController, public Refreshable {
public:
    explicit ManageExpenseBaseController(fw::Navigator* navigator);
    ~ManageExpenseBaseController() override;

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
    QCoro::Task<void> reloadList();
    // What is typed in the search box: the list follows once typing has paused for 450 ms, so a
    // word typed letter by letter is one load, not one per letter.
    void onSearchQueryChanged(const QString& text);
    // Empties the search box and drops a search still waiting, without loading again: the list
    // keeps what it shows until its next load, which reads the empty box.
    void clearSearchText();

protected:
    fw::Navigator* m_navigator;

private:
    QCoro::Task<fw::ListingPage<Expense>> fetch(fw::ListingQuery query, fw::CancelToken token);

    fw::Debouncer m_searchDebounce{fw::Millis(450)};
    QString m_typedSearch;
};
