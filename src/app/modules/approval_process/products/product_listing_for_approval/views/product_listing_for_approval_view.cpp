/*
 * Builds the product approval listing by filling page options and a table description with lambdas
 * over one controller, then handing both to the kit's listing page. The lambdas read the
 * controller when they are called, so the page keeps no copy of the tab, the ticks or the rows,
 * and the watch functions name the values whose change redraws the tabs, the body and the rows. A
 * click on a row's action travels as a key string from the row's menu to the step listed under the
 * same key. The lambdas hold raw pointers, so the finished page is made to hold the controller and
 * the search binding.
 */
#include "app/modules/approval_process/products/product_listing_for_approval/views/product_listing_for_approval_view.h"

#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/layout/listing_back.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/approval_process/views/approval_listing_parts.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QObject>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace product_approvals_view {

using grid::TableDesignUtil;
using Controller = ProductListingForApprovalController;

// Shared by the inactive tab's "Active" button, the pending tab's "Approve" button and the step
// list, so both buttons end in handleApproveClick.
const QString kApproveAction = QStringLiteral("approve");

// Pushes the cells in the order of table.columns and under the same keys, so a new column needs a
// change in both places. The tick cell is pushed on every tab, although its column is shown only
// on the pending one.
grid::DataGridRow productRow(const approval::ViewProduct& p, bool selected)
{
    grid::DataGridRow row;
    row.cells.push_back(approval_view::tickCell(selected));
    row.cells.push_back(TableDesignUtil::networkImageDataGridCell(QStringLiteral("image"), p.image));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), p.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("description"), p.description));
    grid::TextCellOptions oneLine;
    oneLine.showInSingleLine = true;
    row.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("type"), p.productType, oneLine));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("unit"), p.unitName));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("businessName"), p.businessName));
    return row;
}

// Takes the list by value so that the coroutine's frame owns it while the rows are built. The
// option's id becomes the row's key, which is what pickApprovalBusiness later uses to find the
// option again.
QCoro::Task<kit::PickLoad> choicesOf(std::vector<DropDown> options)
{
    kit::PickLoad load;
    for (const DropDown& d : options)
        load.rows.push_back(kit::ChoiceRow{.key = d.id, .title = d.label, .subtitle = d.description});
    co_return load;
}

} // namespace product_approvals_view

// The picker answers with keys alone, so the options are kept here as well and the chosen key is
// turned back into its full DropDown.
QCoro::Task<std::optional<DropDown>> pickApprovalBusiness(std::vector<DropDown> options)
{
    kit::PickSetup setup;
    setup.title = QStringLiteral("Select Business");
    setup.name = QStringLiteral("productApprovalsBusinessPicker");
    setup.mode = kit::PickMode::Single;
    // The loader carries its own copy of the options, because the setup is moved into the picker.
    // Both strings it is called with are ignored, so it answers with the whole list each time.
    setup.load = [options](QString, QString) { return product_approvals_view::choicesOf(options); };
    auto picking = kit::pickKeys(fw::Navigator::root(), std::move(setup));
    const std::optional<kit::PickChoice> choice = co_await std::move(picking);
    // An accepted choice with no keys counts the same as closing the picker. The test must come
    // before front() is read below.
    if (!choice || choice->keys.isEmpty())
        co_return std::nullopt;
    // With options "a" and "b" and the key "b", the second option is returned. If two options
    // shared an id the first would win, and a key that matches none falls through to nothing.
    for (const DropDown& d : options)
        if (d.id == choice->keys.front())
            co_return d;
    co_return std::nullopt;
}

QWidget* productListingForApprovalPage(const fw::RouteContext& ctx)
{
    using product_approvals_view::Controller;
    // The lambdas below capture the plain pointer c; this handle is passed to kit::holding at the
    // end so that the controller lasts as long as the page that calls them.
    auto controller = ctx.find<Controller>();
    Controller* c = controller.get();
    kit::ListingPageOptions o = kit::listingBackToController(
        c, QStringLiteral("productApprovals"), QStringLiteral("All Products"), QStringLiteral("ProductListingForApprovalView"));
    // One condition serves the batch actions, the hint and the "Select" column, so they appear and
    // disappear together.
    const auto onPending = [c] { return c->isPendingForApprovalTab(); };
    o.actions = approval_view::tickActions(
        {.names = QStringLiteral("productApprovals"),
         .tickable = onPending,
         .ticked = [c] { return int(c->selectedProductIds.value().size()); },
         .approve = [c] { fw::spawn(c->handleApproveSelectedClick(), QStringLiteral("productApprovals.approve")); },
         .tickAll = [c] { c->selectAllVisible(); },
         .clear = [c] { c->clearSelection(); }});
    o.actions.push_back({.text = fw::text("Refresh"),
                         .objectName = QStringLiteral("productApprovalsRefresh"),
                         .onClick = [c] { fw::spawn(c->fetchDataFromServer(), QStringLiteral("productApprovals.refresh")); },
                         .icon = MaterialIcon::refresh});
    auto search = approval_view::searchAndStatusTabs(o, c, &Controller::productFilterTabs, [c](const QString& key) {
        fw::spawn(c->onProductTabClicked(key), QStringLiteral("productApprovals.tab"));
    });
    // The business filter: the chosen business's name, opening the picker of the tab's choices.
    o.besideSearch = [c](QWidget* parent) {
        return approval_view::businessFilter(
            QStringLiteral("productApprovals"), c->selectedBusiness,
            [c] { fw::spawn(c->openBusinessSelection(), QStringLiteral("productApprovals.business")); }, parent);
    };
    o.tabsShown = [c] { return !c->isLoading.value(); }; // no tab change while a load runs
    o.tabsSkeletonWhileLoading = true;
    o.aboveBody = [c, onPending](QWidget* parent) {
        return approval_view::tickHint(QStringLiteral("productApprovals"), c->selectedTab, onPending, parent);
    };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.isEmpty = [c] { return c->productList.value().empty(); };
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");

    kit::ListingTable table;
    table.objectName = QStringLiteral("productApprovalsTable");
    table.columns = {{.key = QStringLiteral("select"), .title = QStringLiteral("Select"), .width = 70, .shownWhen = onPending},
                     {QStringLiteral("image"), QStringLiteral("Image"), 100},
                     {QStringLiteral("name"), QStringLiteral("Product Name"), 250},
                     {QStringLiteral("description"), QStringLiteral("Description"), 400},
                     {QStringLiteral("type"), QStringLiteral("Type"), 150},
                     {QStringLiteral("unit"), QStringLiteral("Unit"), 200},
                     {QStringLiteral("businessName"), QStringLiteral("Business Name"), 200}};
    table.actionsWidth = 350;
    approval_view::showShownRows(table, c, [c](const approval::ViewProduct& p) {
        return product_approvals_view::productRow(p, c->isSelected(p.id));
    });
    // Has to follow showShownRows, which sets a tap handler that works on every tab. This call
    // replaces it with one that checks for the pending tab; in the other order, taps on the
    // remaining tabs would reach handleTapOnRow.
    approval_view::tickOnPendingTab(table, c);
    // A row's actions: approving it, or on the inactive tab making it active; deleting a live
    // product; restoring a deleted one or removing its backup for good. The password dialog is the
    // question the deletion steps ask; the kit's own confirmation would ask twice.
    table.rowActions = [c](int) {
        using grid::ButtonTone;
        std::vector<kit::ListingRowAction> actions;
        // The deleted tab returns early with its own set, so actions for live products never mix
        // with those for backups.
        if (c->isDeletedTab()) {
            actions.push_back({QStringLiteral("permanentDelete"), grid::ActionIcon::Delete, QStringLiteral("Permanently Delete"), true,
                               ButtonTone::Red});
            // The same permission guards both detail actions, but this one has its own key because
            // a backup is opened by a different step than a live product.
            if (c->canOpenProduct())
                actions.push_back({QStringLiteral("backupDetails"), grid::ActionIcon::View, QStringLiteral("View Details")});
            actions.push_back({QStringLiteral("restore"), grid::ActionIcon::Edit, QStringLiteral("Restore"), false, ButtonTone::Green});
            return actions;
        }
        // On the pending tab, with deleting and opening allowed but the business hidden, the menu
        // reads "Approve", "Delete", "View Details". A tab that is neither inactive nor pending
        // starts at "Delete".
        if (c->isInactiveTab())
            actions.push_back({product_approvals_view::kApproveAction, grid::ActionIcon::Edit, QStringLiteral("Active"), false,
                               ButtonTone::GreenWords});
        else if (c->isPendingForApprovalTab())
            actions.push_back({product_approvals_view::kApproveAction, grid::ActionIcon::Edit, QStringLiteral("Approve"), false,
                               ButtonTone::GreenWords});
        if (c->canDeleteProducts())
            actions.push_back({QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete"), true, ButtonTone::Red});
        if (c->canOpenProduct())
            actions.push_back({QStringLiteral("viewDetails"), grid::ActionIcon::View, QStringLiteral("View Details")});
        if (c->canShowBusiness())
            actions.push_back({QStringLiteral("businessDetails"), grid::ActionIcon::View, QStringLiteral("Business Details")});
        return actions;
    };
    // Each key pushed in rowActions needs an entry here, since a key without one is silently
    // ignored. The clicked index is looked up in the shown rows at that moment, and the step
    // receives that product's id.
    table.onRowAction = approval_view::rowSteps(
        c, &approval::ViewProduct::id,
        std::vector<approval_view::RowStep<Controller>>{
            {product_approvals_view::kApproveAction, &Controller::handleApproveClick, QStringLiteral("productApprovals.approveOne")},
            {QStringLiteral("delete"), &Controller::handleDeleteClick, QStringLiteral("productApprovals.delete")},
            {QStringLiteral("restore"), &Controller::handleRestoreClick, QStringLiteral("productApprovals.restore")},
            {QStringLiteral("viewDetails"), &Controller::handleFullDetailsClick, QStringLiteral("productApprovals.details")},
            {QStringLiteral("backupDetails"), &Controller::handleBackupProductDetailsClick, QStringLiteral("productApprovals.backupDetails")},
            {QStringLiteral("businessDetails"), &Controller::viewAllBusinesses, QStringLiteral("productApprovals.business")},
            {QStringLiteral("permanentDelete"), &Controller::handlePermanentlyDeleteClick, QStringLiteral("productApprovals.permanentDelete")}});
    table.actionsWorded = true;
    // The rows depend on more than the list: ticks are painted from selectedProductIds, the menu
    // and the "Select" column follow the tab, and the paging values decide which rows are shown.
    table.watch = [c](fw::Region& rows) {
        rows.watch(c->productList).watch(c->isLoading).watch(c->selectedProductIds).watch(c->selectedTab).watch(c->page).watch(c->rowsPerPage);
    };
    o.table = std::move(table);
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->productList).watch(c->isLoading).watch(c->selectedTab).watch(c->selectedProductIds);
    };
    // isLoading belongs here because tabsShown reads it.
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab).watch(c->productList).watch(c->isLoading).watch(c->selectedBusiness); };
    // The search binding is held too, since the options point into it with a raw pointer and its
    // subscription feeds the search field.
    return kit::holding(kit::holding(kit::listingPage(std::move(o), nullptr), controller), search);
}
