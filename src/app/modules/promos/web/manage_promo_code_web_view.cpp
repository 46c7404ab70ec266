/*
 * Builds the promo desk: a table of promo codes on one side and the form on the other, both driven
 * by the same controller. A tapped row goes to the controller's updatePromoCode, the controller's
 * rightPanelActive says whether the form counts as open, and save, clear and product picking go
 * back to the controller. The callbacks hold it as a plain pointer, so it must outlive the widgets
 * built here.
 */
#include "app/modules/promos/web/manage_promo_code_web_view.h"

#include "app/custom_widgets/layout/detail_panel.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/promos/shared/manage_promo_code_web_controller.h"
#include "app/modules/promos/shared/promo_listing_tabs.h"
#include "app/modules/promos/web/promo_form_view.h"
#include "app/theme/theme_tokens.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace promo_desk_view {

using PromoDeskC = ManagePromoCodeWebController;
using grid::TableDesignUtil;
namespace promoCard = kit::listing_card;

// Ties the row's "View" action to its handler: the table hands this id back when the action is
// used.
const QString kUsageAction = QStringLiteral("usage");

// The first entry with the key wins. An unknown key gives an empty text, so a misspelt key shows
// as a blank cell and raises no error.
QString cellOf(const PromoManageCore::Row& row, const QString& key)
{
    for (const auto& [k, v] : row)
        if (k == key)
            return v;
    return {};
}

// The keys here must match both those of the controller's tableRow and those of the table's
// columns, in the columns' order. Status is added after the loop because it has a cell builder of
// its own.
grid::DataGridRow promoDeskRow(const PromoDeskC* c, const PromoCode& promo)
{
    const PromoManageCore::Row texts = c->tableRow(promo);
    grid::DataGridRow row;
    for (const char* key : {"code", "discount", "startDate", "expiryDate", "maxNumberOfOrders", "minOrderAmount",
                            "maxOrderCountForSameUser"})
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QString::fromLatin1(key), cellOf(texts, QString::fromLatin1(key))));
    row.cells.push_back(TableDesignUtil::activeInActiveStatusGridCell(QStringLiteral("status"), cellOf(texts, QStringLiteral("status"))));
    return row;
}

// Sets up the list's search, tabs, table and paging, all reading the controller's state through
// callbacks, so the panel shows the values current at each call and not those at build time.
QWidget* promoListPanel(PromoDeskC* c, QWidget* parent)
{
    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("promos"), QStringLiteral("Promo Codes"), {}, QStringLiteral("promoListPanel"));
    o.searchPlaceholder = fw::text("textSearch");
    o.onSearch = [c](const QString& text) {
        // The box's text is stored before the filter runs, so the controller's searchBox and the
        // query agree.
        c->searchBox.set(text);
        c->filterPromoListByQuery(text);
    };
    o.searchText = &c->searchBox;
    // The action is a plain callback and reload is a coroutine, so spawn starts it without
    // waiting; the taps on rows below do the same.
    o.actions = {{QStringLiteral("\u27F3 ") + fw::text("textRestart"), QStringLiteral("promosRefresh"),
                  [c] { fw::spawn(c->promos.reload(), QStringLiteral("promos.load")); }}};
    setPromoListingTabs(o, c);
    o.onTab = [c](const QString& id) { c->onPromoTabClicked(id); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->promos.tab); };
    o.centreTabs = true;
    // Pills in the tabs' place while a page loads, and no tabs while the last reply counted no
    // promo code (a tab or search without a match, a failure).
    o.tabsSkeletonWhileLoading = true;
    // While loading this is true whatever the total. Once loaded, a total of 12 keeps the tabs and
    // a total of 0 hides them.
    o.tabsShown = [c] { return c->promos.loading.value() || c->promos.total.value() > 0; };
    // A failed load has had its toast and emptied the list: the table's place shows the empty
    // view, not the failure.
    o.error = [] { return QString(); };

    kit::ListingTable table;
    table.objectName = QStringLiteral("promoTable");
    // The codes' table keeps its columns' design widths: stretched to fill a wider panel, and
    // scrolled sideways when the panel beside the form is narrower than all nine.
    table.columns = {{QStringLiteral("code"), QStringLiteral("Code"), 180},
                     {QStringLiteral("discount"), QStringLiteral("Discount"), 150},
                     {QStringLiteral("startDate"), QStringLiteral("Start Date"), 120},
                     {QStringLiteral("expiryDate"), QStringLiteral("Expiry Date"), 120},
                     {QStringLiteral("maxNumberOfOrders"), QStringLiteral("Total Orders Using Promo"), 250},
                     {QStringLiteral("minOrderAmount"), QStringLiteral("Min Order Amount"), 180},
                     {QStringLiteral("maxOrderCountForSameUser"), QStringLiteral("Max Orders/User"), 200},
                     {QStringLiteral("status"), QStringLiteral("Status"), 150}};
    table.rowCount = [c] { return int(c->promos.rows.value().size()); };
    // The index is not checked here, so it must be below rowCount, which reads the same rows.
    table.rowAt = [c](int i) { return promoDeskRow(c, c->promos.rows.value()[size_t(i)]); };
    table.loading = &c->promos.loading;
    // The rows are read afresh at the tap and the index is checked against them, since a reload
    // may have left fewer rows than were drawn.
    table.onRowTap = [c](int row) {
        const auto& rows = c->promos.rows.value();
        if (row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->updatePromoCode(rows[size_t(row)]), QStringLiteral("promos.open"));
    };
    // The usage figures open from the row's own "View", never from a tap elsewhere on the row.
    table.rowActions = [](int) { return std::vector<kit::ListingRowAction>{{kUsageAction, grid::ActionIcon::View, QStringLiteral("View")}}; };
    // Both the action's id and the row's range must fit before the usage figures open; anything
    // else is ignored.
    table.onRowAction = [c](int row, const QString& id) {
        const auto& rows = c->promos.rows.value();
        if (id == kUsageAction && row >= 0 && size_t(row) < rows.size())
            fw::spawn(c->showPromoUsageStats(rows[size_t(row)]), QStringLiteral("promos.usage"));
    };
    table.actionsTitle = QStringLiteral("Usage");
    // The eight columns above add up to 1350, so this one brings the table to 1470 in all.
    table.actionsWidth = 120;
    table.watch = [c](fw::Region& rows) { rows.watch(c->promos.rows).watch(c->promos.total); };
    table.pages = kit::listingTablePages(c->promos);
    o.table = std::move(table);
    kit::followListing(o, c->promos);
    // The table has its pages through table.pages, so the page's own pager stays empty. Clearing
    // it after followListing overrides whatever that call may have put there.
    o.pager = {};
    return kit::listingPage(std::move(o), parent);
}

} // namespace promo_desk_view

// The list is built straight away, while the form is built inside the detail panel's body
// callback. What must last longer than the form's widgets therefore belongs in the controller.
void buildScreen(ManagePromoCodeWebView& view)
{
    promo_desk_view::PromoDeskC* c = view.controller();
    kit::DetailPanelSetup d;
    d.objectName = QStringLiteral("promoSplit");
    d.list = promo_desk_view::promoListPanel(c, &view);
    // The shares are 9 to 4: of 1300 pixels, about 900 go to the list and 400 to the form, gaps
    // aside.
    d.listShare = 9;
    d.detailShare = 4;
    d.body = [c](QVBoxLayout* into, QWidget* holder) {
        promo_widgets::PromoFormViewSetup f;
        f.title = QStringLiteral("Add/Update Promo");
        f.save = [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("promos.save")); };
        f.clear = [c] { c->clearPromoData(); };
        f.selectProducts = [c] { fw::spawn(c->selectProducts(), QStringLiteral("promos.products")); };
        // The stretch of 1 lets the form take the free height of the panel.
        into->addWidget(promo_widgets::promoFormView(c, std::move(f), holder), 1);
    };
    // The detail follows both whether the promo is new and whether the person may edit it. The
    // second is held by shared pointer, hence the dereference.
    d.watch = [c](fw::Region& detail) { detail.watch(c->isCreate).watch(*c->canEditPromoForm); };
    // This and watchSelection must use the same value: one answers whether the form is open, the
    // other follows its changes.
    d.hasSelection = [c] { return c->rightPanelActive.value(); };
    d.watchSelection = [c](fw::Region& choice) { choice.watch(c->rightPanelActive); };
    // Does the same as the form's own clear, so both ways leave the controller in the same state.
    d.onClear = [c] { c->clearPromoData(); };
    kit::fillPage(&view, kit::detailPanel(std::move(d), &view), kit::pageInset());
}
