/*
 * Lays out the product list by filling one set of listing options and one table description with
 * callbacks, then handing them to the listing page. The controller holds the products, filters,
 * loading state and threshold drafts; the view adds the table's page and page size. User actions
 * go to the controller, mostly as spawned tasks, and its observable values bring the page up to
 * date. Rows are looked up by position in the controller's shown list, while actions and edits are
 * passed on by product id.
 */
#include "app/modules/products_listing/web/views/products_listing_web_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"
#include "app/modules/products_listing/web/views/low_inventory_alert_variations_popup.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"
#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/modules/products_listing/web/widgets/product_card_grid_skeleton.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {
// Links the clickable threshold cell made in productRow to its branch in onRowAction; it is not
// among the actions listed by rowActions.
const QString kVariationAction = QStringLiteral("variationAlerts");
const QString kVariationHint = QStringLiteral("Alert when stock reaches this quantity (optional)");
} // namespace

namespace {

// These keys are given out in rowActions and compared in onRowAction, so a new action needs an
// entry in both.
const QString kProductCost = QStringLiteral("cost");
const QString kProductEdit = QStringLiteral("edit");
const QString kProductRemove = QStringLiteral("delete");

// The product of a row of the table's page.
const ViewProduct& productOnPage(const ProductsListingController& c, int page, int perPage, int row)
{
    // Pages count from zero: page 2 with 10 per page and row 3 is product 23 of the shown list.
    // There is no range check here, so the row must lie below what rowCount answers for that page.
    return c.shownAt(size_t(page * perPage + row));
}

// Builds the cells of one row in the order of the table's columns and under the same conditions:
// category is left out for raw items, and the threshold cell is there when its column is. Change
// this together with the column list in the constructor.
grid::DataGridRow productRow(ProductsListingController& c, const ViewProduct& p)
{
    using grid::TableDesignUtil;
    // A type code other than these three leaves the cell empty.
    const QString type = p.productType == QLatin1String("CP") ? QStringLiteral("Composite Product")
        : p.productType == QLatin1String("RM")                ? QStringLiteral("Raw Items")
        : p.productType == QLatin1String("G")                 ? QStringLiteral("General")
                                                              : QString();
    grid::DataGridRow row;
    row.cells.push_back(TableDesignUtil::networkImageDataGridCell(TableDesignUtil::kImageColumn, p.image, {}, true));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), p.name));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("description"), p.displayDescription()));
    if (c.kind != ListingKind::rawItems)
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("category"), p.categoryName));
    row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("type"), type));
    if (c.showLowInventoryAlertColumn()) {
        // The shown entry lacks the variations, so the full product is looked up by id. If it is
        // not found, the row is treated as one without variants and gets the editable cell.
        const Product* product = c.getProductById(p.id);
        const bool variants = product && product->hasCatalogVariations();
        // A product with variants takes its thresholds from the variation pop-up, one per variant.
        row.cells.push_back(
            variants ? TableDesignUtil::readonlyClickableDataGridCell(c.lowInventoryAlertDisplayTextFor(p.id), kVariationHint,
                                                                      kVariationAction, c.lowInventoryAlertTooltipFor(p.id))
                     : TableDesignUtil::inputDataGridCell(TableDesignUtil::kLowInventoryAlertColumn,
                                                          c.lowInventoryAlertDisplayTextFor(p.id), QStringLiteral("No alert")));
    }
    row.cells.push_back(TableDesignUtil::statusPillDataGridCell(
        QStringLiteral("status"), p.isAvailable ? QStringLiteral("Available") : QStringLiteral("Unavailable"),
        p.isAvailable ? QColor(0xDCFCE7) : QColor(0xFEE2E2), p.isAvailable ? QColor(0x166534) : QColor(0x991B1B)));
    return row;
}

} // namespace

// Fills the options step by step and builds the page last, because the options are moved into it.
// The callbacks run long after this returns, so they capture this and the controller pointer,
// never locals by reference.
ProductsListingWebView::ProductsListingWebView(std::shared_ptr<ProductsListingController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("ProductsListingWebView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 12);
    // The callbacks hold this plain pointer; m_controller keeps the controller alive for as long
    // as the view and its child widgets need it.
    ProductsListingController* c = m_controller.get();
    // Reads the mode at each call, so every callback that copies it follows later switches between
    // list and grid.
    const auto listMode = [c] { return c->displayMode.value() == ProductsListingController::kList; };

    kit::ListingPageOptions o =
        kit::listingOptions(QStringLiteral("product"), c->listingScreenTitle(), {}, QStringLiteral("productListing"));
    o.searchPlaceholder = QStringLiteral("Search...");
    // Every narrowing of the list starts the table again at its first page.
    o.onSearch = [this, c](const QString& text) {
        // The text is stored in the controller's field as well as used for filtering, so both hold
        // the same search.
        c->searchText.text.set(text);
        c->filterList(text);
        m_page.set(0);
    };
    // The product types beside the search, on the product list only (the raw items have one).
    if (!c->hideProductTypeTabs())
        o.besideSearch = [this, c](QWidget* parent) -> QWidget* {
            return productTypePicker(c, m_bindings, parent, [this] { m_page.set(0); });
        };
    kit::ListingAction save{QStringLiteral("Save Changes"), QStringLiteral("saveThresholdsButton"),
                            [c] { fw::spawn(c->saveLowInventoryAlertChanges(), QStringLiteral("products.listing.save")); }, true};
    // Three things are needed: the table is showing, it has the threshold column, and a change is
    // waiting. Thresholds are typed in the table, so the cards offer no save.
    save.shownWhen = [c, listMode] {
        return listMode() && c->showLowInventoryAlertColumn() && c->hasLowInventoryAlertChanges.value();
    };
    kit::ListingAction listModeAction{QStringLiteral("List"), QStringLiteral("listModeButton"), [this, c] {
                                          c->setDisplayMode(ProductsListingController::kList);
                                          m_page.set(0);
                                      }};
    listModeAction.chosen = listMode;
    kit::ListingAction gridMode{QStringLiteral("Grid"), QStringLiteral("gridModeButton"), [this, c] {
                                    c->setDisplayMode(ProductsListingController::kGrid);
                                    m_page.set(0);
                                }};
    // The negation of the list's test, so exactly one of the two mode buttons is marked at a time.
    gridMode.chosen = [listMode] { return !listMode(); };
    kit::ListingAction add{c->listingAddButtonLabel(), QStringLiteral("addProductButton"),
                           [c] { fw::spawn(c->addNewRecord(), QStringLiteral("products.listing.add")); }};
    add.shownWhen = [c] { return c->mayViewListing(); };
    kit::ListingAction menuImport{QStringLiteral("Import from Menu Image"), QStringLiteral("menuImportButton"),
                                  [c] { fw::spawn(c->openMenuImport(), QStringLiteral("products.listing.menuImport")); }};
    menuImport.shownWhen = [c] { return c->kind == ListingKind::products && c->mayViewListing(); };
    o.actions = {save,
                 listModeAction,
                 gridMode,
                 add,
                 menuImport,
                 {QStringLiteral("Refresh"), QStringLiteral("refreshButton"),
                  [c] { fw::spawn(c->refresh(), QStringLiteral("products.listing.refresh")); }}};
    // The category tabs under the search row, on the product list only, while there are shown
    // products of a type that has categories.
    if (c->kind == ListingKind::products) {
        const kit::ListingTabs categories = productCategoryTabs(c);
        o.tabs = categories.tabs;
        o.selectedTab = categories.selected;
        // The controller's own handler is copied into the callback, since categories is gone after
        // this block. It runs first, then the table goes back to its first page.
        o.onTab = [this, pick = categories.onTab](const QString& key) {
            pick(key);
            m_page.set(0);
        };
        o.watchTabs = categories.watch;
        // The row of tabs also goes away during a load, after a load error, and while the picked
        // type is RM.
        o.tabsShown = [c] {
            return !c->categoryTabs.value().empty() && !c->isLoading.value() && c->loadError.value().isEmpty()
                && c->shownCount() > 0 && c->selectedProductTypeTab.value().key != QLatin1String("RM");
        };
    }
    // A first load or a reload shows the grid's placeholder cards (the table its skeleton rows);
    // a further page loads under what is shown. A failed load is told by the controller's toast
    // and leaves what was shown; a refusal stands in the body.
    o.isLoading = [c] { return c->isLoading.value(); };
    o.skeleton = [](QWidget* parent) -> QWidget* { return product_grid::skeleton(parent); };
    o.skeletonOverRowView = true;
    o.error = [c] { return c->loadError.value(); };
    // "No Record Found" once nothing is loading and nothing is shown (no groups, no products).
    o.isEmpty = [c] { return c->categoryGroups.value().empty() && c->shownCount() == 0; };
    // Answers false during a load, so no further page is offered while isLoading is set.
    o.hasMore = [c] { return c->hasMore.value() && !c->isLoading.value(); };
    o.onMore = [c] { fw::spawn(c->loadNextPage(), QStringLiteral("products.listing.more")); };
    o.moreText = [] { return QStringLiteral("Load more products"); };

    kit::ListingTable t;
    t.objectName = QStringLiteral("productTable");
    // Raw items all sit under one category of their own: no category column, and the name and
    // description take its room.
    const bool rawItems = c->kind == ListingKind::rawItems;
    // Raw items get 220 and 240 for name and description instead of 180 and 200, which hands them
    // 80 of the missing category column's 140.
    t.columns = {{grid::TableDesignUtil::kImageColumn, QStringLiteral("Image"), 80},
                 {QStringLiteral("name"), QStringLiteral("Name"), rawItems ? 220 : 180},
                 {QStringLiteral("description"), QStringLiteral("Description"), rawItems ? 240 : 200}};
    if (!rawItems)
        t.columns.push_back({QStringLiteral("category"), QStringLiteral("Category"), 140});
    t.columns.push_back({QStringLiteral("type"), QStringLiteral("Type"), 110});
    // Thresholds are kept only where the business tracks its stock.
    if (c->showLowInventoryAlertColumn())
        t.columns.push_back({grid::TableDesignUtil::kLowInventoryAlertColumn, QStringLiteral("Low Alert"), 130});
    t.columns.push_back({QStringLiteral("status"), QStringLiteral("Status"), 110});
    // The number of rows on the current page. With 23 products and 10 per page, page 2 has 3 rows;
    // page 3 would give -7, which is raised to 0. The page size is kept at 1 or more because
    // std::clamp needs an upper bound that is not below the lower one.
    t.rowCount = [this, c] {
        const int perPage = std::max(1, m_rowsPerPage.value());
        return std::clamp(int(c->shownCount()) - m_page.value() * perPage, 0, perPage);
    };
    t.rowAt = [this, c](int row) {
        return productRow(*c, productOnPage(*c, m_page.value(), std::max(1, m_rowsPerPage.value()), row));
    };
    // A composite product offers its cost breakdown where the others offer Edit; a click on a card
    // makes the same choice.
    t.rowActions = [this, c](int row) {
        const ViewProduct& p = productOnPage(*c, m_page.value(), std::max(1, m_rowsPerPage.value()), row);
        std::vector<kit::ListingRowAction> actions;
        if (p.productType == QLatin1String("CP"))
            actions.push_back({kProductCost, grid::ActionIcon::View, QStringLiteral("Cost breakdown")});
        else
            actions.push_back({kProductEdit, grid::ActionIcon::Edit, QStringLiteral("Edit")});
        // The controller asks for the confirmation and checks the delete right.
        if (ProductsListingController::offersDelete())
            actions.push_back({kProductRemove, grid::ActionIcon::Delete, QStringLiteral("Delete")});
        return actions;
    };
    t.actionsTitle = QString();
    t.actionsWidth = 120;
    // Beside the side menu the design widths are wider than the list's room: the table fits them
    // to it rather than hide the actions behind a sideways scroll.
    t.fitWidth = true;
    // The id is copied out before a task starts, because the product is a reference into the shown
    // list and the task may change that list. An action matching none of the keys does nothing.
    t.onRowAction = [this, c](int row, const QString& action) {
        const QString id = productOnPage(*c, m_page.value(), std::max(1, m_rowsPerPage.value()), row).id;
        if (action == kProductCost)
            fw::spawn(c->openCompositeCostForProduct(id), QStringLiteral("products.listing.cost"));
        else if (action == kProductEdit)
            fw::spawn(c->openProductById(id), QStringLiteral("products.listing.open"));
        else if (action == kProductRemove)
            fw::spawn(c->deleteProduct(id), QStringLiteral("products.listing.delete"));
        else if (action == kVariationAction)
            fw::spawn(c->openVariationLowAlertEditor(id), QStringLiteral("products.listing.variationAlerts"));
    };
    // Answers true for the threshold column and false for the rest. The text is filed under the
    // product's id, not the row, so a draft still belongs to its product after paging or
    // filtering.
    t.onCellEdit = [this, c](int row, const QString& column, const QString& text) {
        if (column != grid::TableDesignUtil::kLowInventoryAlertColumn)
            return false;
        c->setLowInventoryAlertText(productOnPage(*c, m_page.value(), std::max(1, m_rowsPerPage.value()), row).id, text);
        return true;
    };
    // The table gets the address of the controller's own value, and below those of the view's page
    // figures, so all of them must outlive the table. The destructor sees to that.
    t.loading = &c->isLoading;
    t.pages = kit::ListingTablePages{&m_page, &m_rowsPerPage,
                                     [this, c] {
                                         const int total = int(c->shownCount());
                                         // Rounds up: 23 products at 10 per page make 32 / 10 = 3
                                         // pages, 20 make 2, and none make 0.
                                         return (total + m_rowsPerPage.value() - 1) / std::max(1, m_rowsPerPage.value());
                                     },
                                     [this](int perPage) {
                                         // A page number means other products once the size
                                         // changes: page 2 starts at product 20 with 10 per page,
                                         // but at 100 with 50. So the table starts again at the
                                         // first page.
                                         m_rowsPerPage.set(perPage);
                                         m_page.set(0);
                                     }};
    // The values whose change must refresh the rows. Draft thresholds reach productRow through
    // plain calls that cannot be watched, so alertDraftRevision stands for them here.
    t.watch = [this, c](fw::Region& rows) {
        rows.watch(c->categoryGroups)
            .watch(c->alertDraftRevision)
            .watch(c->hasLowInventoryAlertChanges)
            .watch(m_page)
            .watch(m_rowsPerPage);
    };
    o.table = std::move(t);

    // The cards: every shown product under its category, painted.
    o.rowView = [this, c](QWidget* parent) -> QWidget* {
        // Remembered so the subscription at the end of the constructor can give the cards new
        // groups. It uses the pointer as it is, so the grid must exist before the groups next
        // change.
        m_grid = new ProductCardGrid(parent);
        // The groups and the product list are set together, here and in the subscription. The list
        // goes by address, so it has to stay in the controller while the cards use it.
        m_grid->setGroups(c->categoryGroups.value(), &c->tabViewProducts());
        // With the grid as context the connection ends together with it.
        connect(m_grid, &QListView::clicked, m_grid, [c](const QModelIndex& index) {
            const QString id = index.data(ProductCardModel::ProductIdRole).toString();
            // An item that carries no product id opens nothing.
            if (id.isEmpty())
                return;
            if (index.data(ProductCardModel::TypeRole).toString() == QLatin1String("CP"))
                fw::spawn(c->openCompositeCostForProduct(id), QStringLiteral("products.listing.cost"));
            else
                fw::spawn(c->openProductById(id), QStringLiteral("products.listing.open"));
        });
        return m_grid;
    };
    o.showRowView = [listMode] { return !listMode(); };
    // The values read by the body's callbacks: loading, error, mode, further pages and groups. The
    // pending-changes flag is here for the Save Changes button.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading)
            .watch(c->loadError)
            .watch(c->displayMode)
            .watch(c->hasMore)
            .watch(c->hasLowInventoryAlertChanges)
            .watch(c->categoryGroups);
    };
    root->addWidget(kit::listingPage(std::move(o), this));

    // Runs on each change of the groups, in either mode, so the hidden view is up to date when the
    // user switches to it.
    m_bindings += c->categoryGroups.subscribe([this](const std::vector<CategoryGroup>& groups) {
        m_grid->setGroups(groups, &m_controller->tabViewProducts());
        // A shorter list never leaves the table on a page past its end.
        m_page.set(listing::clampPage(m_page.value(), int(m_controller->shownCount()), m_rowsPerPage.value()));
    });
}

// C++ destroys this class's members before the QWidget base deletes the children, which would
// leave the table and pager pointing at page figures already gone. So the children are deleted
// here by hand. The subscriptions are dropped first, as their callback reaches the grid through
// m_grid. Direct children are enough: each deletes its own, and listing deeper ones would delete
// them twice.
ProductsListingWebView::~ProductsListingWebView()
{
    // The page (its table and pager read the view's page figures) goes before them.
    m_bindings.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Builds the view for a route with the controller found in the route's context. It is made without
// a parent, so the caller has to take it over.
QWidget* ProductsListingWebView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<ProductsListingController>();
    return new ProductsListingWebView(controller);
}
