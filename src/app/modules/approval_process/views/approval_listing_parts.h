// Pieces the approval listings share: the tick column's mark, the hint over a tickable tab, the
// actions that approve, tick every row and clear the ticks (shown on a tickable tab only), the
// search and the status tabs with their counts, the table over the shown rows with its pager, the row actions' steps and the business
// filter beside the search.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "app/models/drop_down.h"
#include "app/custom_widgets/tables/grid_cell.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/region.h"
#include "framework/rx.h"
#include "framework/ui_text.h"

#include <functional>
#include <memory>
#include <vector>

namespace approval_view {

// The tick box of a row in the "Select" column (which stands only while rows can be ticked). A
// click on the box, or beside it, is the row's tap, which flips the row's tick.
grid::GridCell tickCell(bool ticked);

// "ⓘ Select items using checkboxes for batch approval." while `tickable` says so, redrawn when the
// tab changes; object name <names>Hint.
QWidget* tickHint(const QString& names, const fw::Rx<QString>& tab, std::function<bool()> tickable, QWidget* parent);

// A line of help `text` while `shown` says so, redrawn when what `watch` watches changes; object
// name <names>Hint.
QWidget* hintLine(const QString& names, const QString& text, std::function<bool()> shown, std::function<void(fw::Region&)> watch,
                  QWidget* parent);

struct TickActions {
    QString names; // <names>Approve, <names>CheckAll, <names>Clear
    std::function<bool()> tickable;
    std::function<int()> ticked;
    std::function<void()> approve;
    std::function<void()> tickAll;
    std::function<void()> clear;
};
std::vector<kit::ListingAction> tickActions(TickActions a);

// The listing's status tabs, each under the label with its count the controller gives it.
template <typename Controller, typename Tab>
std::vector<kit::ListingTab> statusTabs(const Controller* c, const std::vector<Tab>& tabs)
{
    std::vector<kit::ListingTab> out;
    for (const Tab& tab : tabs)
        out.push_back({tab.key, c->tabLabel(tab)});
    return out;
}

// The search field's text, following the controller's search (a tab change or a load that clears
// it shows in the field); the page holds it as long as it shows the field.
struct FollowedSearch {
    fw::FormField field;
    fw::Subscription following;
};

// The search over the controller's rows (the kit's search field, "Search...", each edit filtering
// them, its busy mark turning while the controller loads) and its status tabs, each under its
// label with its count; the tab chosen goes to `onTab`. The page must hold what this returns.
template <typename Controller, typename Tabs>
[[nodiscard]] std::shared_ptr<FollowedSearch> searchAndStatusTabs(kit::ListingPageOptions& o, Controller* c,
                                                                  Tabs (Controller::*tabsOf)() const,
                                                                  std::function<void(const QString&)> onTab)
{
    auto search = std::make_shared<FollowedSearch>();
    search->field.text.set(c->searchText.value());
    fw::FormField* field = &search->field;
    search->following = c->searchText.subscribe([field](const QString& text) {
        if (field->text.value() != text)
            field->text.set(text);
    });
    o.searchPlaceholder = fw::text("Search...");
    o.searchBinding = field;
    o.onSearch = [c](const QString& q) { c->filterList(q); };
    o.tabs = [c, tabsOf] { return statusTabs(c, (c->*tabsOf)()); };
    o.selectedTab = [c] { return c->selectedTab.value(); };
    o.onTab = std::move(onTab);
    return search;
}

// The table's pager over the rows the controller pages itself (its page, rows per page and count
// of pages).
template <typename Controller>
kit::ListingTablePages clientPager(Controller* c)
{
    return kit::ListingTablePages{&c->page, &c->rowsPerPage, [c] { return c->totalPages(); },
                                  [c](int rows) { c->setRowsPerPage(rows); }};
}

// The table over the rows the controller shows (a page of them, which it pages itself): the
// skeleton while it loads, each row drawn by `rowOf`, a tapped row (from 0) handed to it.
template <typename Controller, typename RowOf>
void showShownRows(kit::ListingTable& table, Controller* c, RowOf rowOf)
{
    table.loading = &c->isLoading;
    table.rowCount = [c] { return int(c->shownRows().size()); };
    table.rowAt = [c, rowOf](int i) {
        const auto rows = c->shownRows();
        return rowOf(rows[size_t(i)]);
    };
    table.onRowTap = [c](int i) { c->handleTapOnRow(i); };
    table.pages = clientPager(c);
}

// Rows that answer a tap or a held press only on the tab where they are ticked (the one waiting
// for approval).
template <typename Controller>
void tickOnPendingTab(kit::ListingTable& table, Controller* c)
{
    table.onRowTap = [c](int i) {
        if (c->isPendingForApprovalTab())
            c->handleTapOnRow(i);
    };
    table.onRowLongPress = [c](int i) {
        if (c->isPendingForApprovalTab())
            c->handleLongPressOnRow(i);
    };
}

// A row action of a listing: the controller's step on the row's record, started under `tag`.
template <typename Controller>
struct RowStep {
    QString action;
    QCoro::Task<void> (Controller::*step)(QString recordId);
    QString tag;
};

// The table's handler of a row action: the step listed for the action, started on the record of
// the shown row tapped (its `id`); a row no longer shown or an action not listed does nothing.
template <typename Controller, typename Row>
std::function<void(int, const QString&)> rowSteps(Controller* c, QString Row::*id, std::vector<RowStep<Controller>> steps)
{
    return [c, id, steps = std::move(steps)](int i, const QString& action) {
        const std::vector<Row> rows = c->shownRows();
        if (i < 0 || size_t(i) >= rows.size())
            return;
        for (const RowStep<Controller>& s : steps)
            if (s.action == action) {
                fw::spawn((c->*s.step)(rows[size_t(i)].*id), s.tag);
                return;
            }
    };
}

// "🏢 <the chosen business> ▾" beside the search, opening the business picker; redrawn when the
// choice changes; object name <names>Business.
QWidget* businessFilter(const QString& names, const fw::Rx<DropDown>& chosen, std::function<void()> open, QWidget* parent);

} // namespace approval_view
