/*
 * Lays out the expense desk: a list panel and a form panel, both driven by one controller.
 * Controls call the controller or its listing, which change reactive values, and the regions
 * watching those values redraw from them. A tapped row goes through updateExpense, which activates
 * the form panel once the record is ready; Clear and leaving the selection both go through
 * clearExpenseData. A region's builder reads values only when it runs, so a value it shows must
 * also be watched.
 */
#include "app/modules/expense/web/manage_expense_web_view.h"

#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/expense/shared/manage_expense_controller.h"
#include "app/modules/expense/shared/widgets/expense_form_view.h"
#include "app/theme/theme_tokens.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using ExpenseDeskC = ManageExpenseController;
using grid::TableDesignUtil;
namespace expenseCard = kit::listing_card;

// Read in both directions: preset to key for the menu's selection, key to preset for a choice. The
// order here is the order of the menu, and a preset without an entry would not be offered.
const std::vector<std::pair<ExpenseDatePreset, QString>> kExpensePresetKeys = {
    {ExpenseDatePreset::today, QStringLiteral("today")},       {ExpenseDatePreset::oneWeek, QStringLiteral("oneWeek")},
    {ExpenseDatePreset::oneMonth, QStringLiteral("oneMonth")}, {ExpenseDatePreset::sixMonths, QStringLiteral("sixMonths")},
    {ExpenseDatePreset::custom, QStringLiteral("custom")},
};

QString expensePresetKey(ExpenseDatePreset preset)
{
    for (const auto& [p, key] : kExpensePresetKeys)
        if (p == preset)
            return key;
    // A preset missing from the table gives an empty key, which matches none of the menu's
    // options.
    return {};
}

grid::DataGridRow expenseDeskRow(const ExpenseDeskC* c, const Expense& e)
{
    // displayRow must give six texts in the order of the columns; they are read by index without a
    // check.
    const std::vector<QString> texts = c->displayRow(e);
    grid::DataGridRow row;
    // These names pair with the texts by position and must equal the names in the table's column
    // list: index 2 puts the third text under "amount". The sixth text, the status, is left to its
    // own cell builder below.
    const char* columns[] = {"type", "description", "amount", "date", "paidDate"};
    for (size_t i = 0; i < 5; ++i)
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(columns[i]), texts[i]));
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), texts[5]));
    return row;
}

// The period menu beside the search: off while the list loads; "Custom-" opens the range picker.
QWidget* expensePeriodMenu(ExpenseDeskC* c, QWidget* parent)
{
    kit::FilterDropdownOptions o;
    // Only the custom option carries two different texts; the others use the preset's label for
    // both.
    for (const auto& [preset, key] : kExpensePresetKeys)
        o.options.push_back({key, preset == ExpenseDatePreset::custom ? QStringLiteral("Custom-") : ExpenseManageCore::presetLabel(preset),
                             ExpenseManageCore::presetLabel(preset)});
    o.useShortLabel = true;
    o.width = 130;
    o.selectedKey = expensePresetKey(c->datePreset());
    // The chosen key is looked up in the same table that filled the menu. Keys are unique there,
    // so at most one branch runs, and an unknown key changes nothing.
    o.onChanged = [c](const QString& key) {
        for (const auto& [preset, k] : kExpensePresetKeys) {
            if (k != key)
                continue;
            // Custom has no period of its own to apply: the range comes from a dialog that has to
            // be awaited, hence the spawned task. The other presets apply at once.
            if (preset == ExpenseDatePreset::custom)
                fw::spawn(c->pickCustomDateRangeAndApply(), QStringLiteral("expenses.customRange"));
            else
                c->applyDatePreset(preset);
        }
    };
    auto* periodMenu = new kit::ProfessionalFilterDropdown(std::move(o), parent);
    periodMenu->setObjectName(QStringLiteral("expensePeriod"));
    // Read once, as the menu is built; it is the watch on loading in the list panel that rebuilds
    // the menu and so enables it again after a load.
    periodMenu->setEnabled(!c->expenses.loading());
    return periodMenu;
}

// The range the list covers, at the right on one line.
QWidget* expenseRangeBadge(ExpenseDeskC* c, QWidget* parent)
{
    QLabel* range = expenseCard::muted(QStringLiteral("\u23F1 ") + c->periodText(), theme::TextRole::Label, parent);
    range->setObjectName(QStringLiteral("expenseDateRange"));
    range->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return range;
}

QWidget* expenseListPanel(ExpenseDeskC* c, QWidget* parent)
{
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("expenses"), QStringLiteral("Manage Expenses"), {},
                                                    QStringLiteral("expenseListPanel"));
    o.searchPlaceholder = fw::text("textSearch");
    o.searchText = &c->expenses.search;
    // Typing goes through the controller, not straight to the listing, so that its 450 ms pause
    // applies.
    o.onSearch = [c](const QString& text) { c->onSearchQueryChanged(text); };
    o.actions = {{QStringLiteral("\u27F3 ") + fw::text("textRestart"), QStringLiteral("expensesRefresh"),
                  [c] { fw::spawn(c->expenses.reload(), QStringLiteral("expenses.load")); }}};
    // The period menu beside the search follows the period and the load; the range beside the
    // tabs follows the period.
    o.besideSearch = [c](QWidget* parent) -> QWidget* {
        // The menu is made without a parent because adding it to the region's layout gives it one;
        // the range badge is made the same way.
        auto* menu = new fw::Region([c](QVBoxLayout* into) { into->addWidget(expensePeriodMenu(c, nullptr)); }, parent);
        menu->watch(c->datePreset).watch(c->expenses.loading);
        return menu;
    };
    o.besideTabs = [c](QWidget* parent) {
        auto* range = new fw::Region([c](QVBoxLayout* into) { into->addWidget(expenseRangeBadge(c, nullptr)); }, parent);
        range->watch(c->period).watch(c->datePreset);
        return range;
    };
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& [key, label] : ExpenseDeskC::expenseTabs())
            tabs.push_back({key, label});
        return tabs;
    };
    o.selectedTab = [c] { return c->expenses.tab(); };
    o.onTab = [c](const QString& id) { c->expenses.setTab(id); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->expenses.tab); };
    o.tabsSkeletonWhileLoading = true;

    kit::ListingTable table;
    table.objectName = QStringLiteral("expenseTable");
    // The columns share the list panel in these proportions and widen with a wider panel.
    table.columns = {{QStringLiteral("type"), QStringLiteral("Type"), 180},
                     {QStringLiteral("description"), QStringLiteral("Description"), 230},
                     {QStringLiteral("amount"), QStringLiteral("Amount"), 140},
                     {QStringLiteral("date"), fw::text("textPendingDate"), 120},
                     {QStringLiteral("paidDate"), fw::text("textPaidDate"), 120},
                     {QStringLiteral("status"), QStringLiteral("Status"), 120}};
    // The widths add up to 910, so in a table 1820 wide Description would grow from 230 to 460.
    table.fitWidth = true;
    table.rowCount = [c] { return int(c->expenses.rows.value().size()); };
    // No bounds check here: the index must stay below what rowCount reports, and both read the
    // same rows.
    table.rowAt = [c](int i) { return expenseDeskRow(c, c->expenses.rows.value()[size_t(i)]); };
    table.loading = &c->expenses.loading;
    table.onRowTap = [c](int row) {
        const auto& rows = c->expenses.rows.value();
        // A tap may name a row the list no longer has, such as row 10 once only rows 0 to 9
        // remain; it is ignored. The expense is passed by value, so the coroutine owns its copy
        // and a reload that replaces the rows while it waits does no harm.
        if (row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->updateExpense(rows[size_t(row)]), QStringLiteral("expenses.open"));
    };
    table.watch = [c](fw::Region& rows) { rows.watch(c->expenses.rows).watch(c->expenses.total); };
    table.pages = kit::listingTablePages(c->expenses);
    o.table = std::move(table);
    // Called before the pager is emptied: in the other order, a pager set by this call would
    // remain and stand beside the table's own.
    kit::followListing(o, c->expenses);
    // The table's own pager (pages and rows per page) is the one pager under the list.
    o.pager = {};
    // The summary and the period redraw with the list they describe.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->expenses.rows).watch(c->expenses.loading).watch(c->expenses.error).watch(c->summaryTotalAmount)
            .watch(c->period);
    };
    return kit::listingPage(std::move(o), parent);
}

void expenseFormBody(ExpenseDeskC* c, QVBoxLayout* into, QWidget* holder)
{
    // No back callback is set, so the form has no back arrow here; the detail panel handles
    // leaving it.
    expense_widgets::ExpenseFormViewSetup f;
    f.title = fw::text("textAddUpdateExpense");
    // The save ends in the controller's success handler, which clears the form and reloads the
    // list, so nothing has to follow here.
    f.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("expenses.save")); };
    f.clear = [c] { c->clearExpenseData(); };
    into->addWidget(expense_widgets::expenseFormView(c, std::move(f), holder), 1);
}

} // namespace

void buildScreen(ManageExpenseWebView& view)
{
    ExpenseDeskC* c = view.controller();
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("expenseSplit");
    d.list = expenseListPanel(c, &view);
    // Side by side, the panels share the width 9 to 4: of 1300 pixels, about 900 go to the list
    // and 400 to the form.
    d.listShare = 9;
    d.detailShare = 4;
    // Run again at each redraw of the detail. The widgets are new each time, but the fields belong
    // to the controller, so the form is bound to the same ones again.
    d.body = [c](QVBoxLayout* into, QWidget* holder) { expenseFormBody(c, into, holder); };
    // The form is drawn again for another expense, and when a paid one makes it read-only.
    d.watch = [c](fw::Region& detail) { detail.watch(c->isCreateMode).watch(*c->isFormEditable); };
    // This turns true only after the tapped expense has been read, so the panel does not switch to
    // a form still holding the previous one.
    d.hasSelection = [c] { return c->rightPanelActive.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->rightPanelActive); };
    // The same path as the form's Clear, so leaving the panel also drops a record still on its
    // way.
    d.onClear = [c] { c->clearExpenseData(); };
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view), kit::pageInset());
}
