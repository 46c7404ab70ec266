/*
 * Builds the phone's stock list and its movements list, both by filling a ListingPageOptions with
 * callbacks and handing it to kit::listingPage. The callbacks read the controller's observable
 * values at the moment they run, so a redraw shows the current state, and the user's actions go
 * back as calls on the controller. Taps on a stock card and on "History" meet in openMovements,
 * which passes the choice on as route arguments. The page callbacks hold a plain controller
 * pointer and count on the view keeping the controller alive, while the filter sheet holds a
 * shared one.
 */
#include "app/modules/inventory/mobile/views/manage_inventory_view.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/inventory/inventory_stock_status_util.h"
#include "app/custom_widgets/cards/inventory_cards.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The keys and value types must match what the movements route reads: "fetchAll" as a bool and
// "inventory_data" as an InventoryInfoData. A value stored under another type would not be found
// there. Without a root navigator the tap does nothing, and the route's result is not awaited.
void openMovements(fw::ArgMap args)
{
    if (fw::Navigator* n = fw::Navigator::root())
        (void)n->toNamed(Routes::INVENTORY_INGREDENTS_S2, std::any(std::move(args)));
}

// One stock card: the kit's item card inside a tap area; a tap opens the item's movements.
QWidget* stockCard(const InventoryInfoData& row, QWidget* holder)
{
    // The row is copied into the closure: `row` refers into the controller's list, which a later
    // load can replace while the card still stands.
    QWidget* box = card::tapArea(QStringLiteral("stockCard_") + row.productId, customSizeScaler(12), [tapped = row] {
        fw::ArgMap args;
        args[QStringLiteral("fetchAll")] = false;
        args[QStringLiteral("inventory_data")] = tapped;
        openMovements(std::move(args));
    }, holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(customInventoryItemButton(row, box));
    card::passClicks(box);
    return box;
}

// The placeholder while a list loads: fifteen card-shaped rows.
QWidget* cardsSkeleton(const QString& name, QWidget* parent)
{
    auto* column = new QWidget(parent);
    column->setObjectName(name);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    for (int i = 0; i < 15; ++i)
        v->addWidget(new ShimmerListRow(column, true));
    // The stretch takes the height left over, so the placeholder rows are not pulled apart on a
    // tall screen.
    v->addStretch(1);
    return column;
}

// Gives both pages the same margins. A layout constructed on a widget is installed on it and owned
// by it, so the returned pointer must not be deleted.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    return root;
}

} // namespace

void buildScreen(ManageInventoryView& view)
{
    view.setObjectName(QStringLiteral("ManageInventoryView"));
    InventoryListingController* c = view.controller();
    // Going back is an asynchronous task, so the click only starts it through fw::spawn, under a
    // name of its own.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("inventory"), QStringLiteral("Inventory"), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.manage.back"));
    });
    // "History" sends fetchAll without an item, which the route's binding turns into a request for
    // the movements of all items.
    o.actions = {{QStringLiteral("🕘 History"), QStringLiteral("historyAction"),
                  [] {
                      fw::ArgMap args;
                      args[QStringLiteral("fetchAll")] = true;
                      openMovements(std::move(args));
                  }},
                 {QStringLiteral("+ Add More"), QStringLiteral("addMoreAction"),
                  [c] { fw::spawn(c->addNewInventory(), QStringLiteral("inventory.manage.add")); }}};
    o.searchBinding = &c->search;
    o.onSearch = [c](const QString& t) { c->filter(t); };
    o.tabsSkeletonWhileLoading = true;
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const auto& [id, label] : InventoryStockTab::tabs())
            tabs.push_back({id, label});
        return tabs;
    };
    // The controller keeps a filter key while the strip works with tab ids, so the key is
    // translated to its tab on each read; `first` is the id.
    o.selectedTab = [c] { return InventoryStockTab::tabDefForFilterKey(c->stockFilter()).first; };
    o.onTab = [c](const QString& id) { c->onTabClicked(id); };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.error = [c] { return c->loadError.value(); };
    o.isEmpty = [c] { return c->rows.value().empty(); };
    o.skeleton = [](QWidget* parent) { return cardsSkeleton(QStringLiteral("stockListSkeleton"), parent); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const InventoryInfoData& row : c->rows.value())
            into->addWidget(stockCard(row, holder));
    };
    // Pages count from zero inside and the text from one. With 20 rows a page, page 1 holding 7
    // rows and 27 in total, it reads "21–27 of 27": 20 * 1 + 1, then 20 * 1 + 7.
    o.pager = [c] {
        const int total = c->totalRows.value();
        kit::ListingPager p;
        // Hidden during a load, after an error and for an empty list, where the range text would
        // start at 1 with nothing to count.
        p.shown = !c->isLoading.value() && total > 0 && c->loadError.value().isEmpty();
        const int size = c->effectiveRowsPerPage();
        p.page = c->page.value();
        // At least one page, so the pager never gets a count of zero.
        p.pages = std::max(c->totalPages.value(), 1);
        const int count = int(c->rows.value().size());
        p.range = QStringLiteral("%1\u2013%2 of %3").arg(size * p.page + 1).arg(std::min(size * p.page + count, total)).arg(total);
        return p;
    };
    // A page tap during a load is dropped, so page requests do not overlap.
    o.onPage = [c](int page) {
        if (!c->isLoading.value())
            c->setPage(page);
    };
    // A change in one of these four redraws the body. Something a callback above reads without its
    // being watched here shows only at the next such redraw, so a new source of content belongs in
    // this list.
    o.watchBody = [c](fw::Region& body) { body.watch(c->isLoading).watch(c->rows).watch(c->loadError).watch(c->totalRows); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->selectedTab); };
    pageLayout(&view)->addWidget(kit::listingPage(std::move(o), &view));
}

InventoryMovementsView::InventoryMovementsView(std::shared_ptr<InventoryMovementsController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("InventoryMovementsView"), parent)
{
    // The constructor's argument was moved to the base class, so the controller has to be reached
    // through m_controller from here on.
    InventoryMovementsController* c = m_controller.get();
    // The title is read once, here; the bar does not follow a later change of screenTitle through
    // this call.
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("movements"), c->screenTitle.value(), [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("inventory.movements.back"));
    });
    o.actions = {{QStringLiteral("⚲ Filter"), QStringLiteral("movementsFilter"), [this] { showFilter(); }}};
    o.onSearch = [c](const QString& t) { c->onSearchChanged(t); };
    // The kit's search box, turning while a fetch runs.
    o.searchBinding = &c->searchBox;
    o.skeleton = [](QWidget* parent) { return cardsSkeleton(QStringLiteral("movementsSkeleton"), parent); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        // Read once per fill, so the cards of one redraw agree on the business's hour offset.
        const int offset = BusinessDateTime::offsetHoursForBusiness();
        for (const InventoryHistory& h : c->rows.value())
            into->addWidget(customInventoryIngredientButton(h, offset, holder));
        // A short list keeps its cards' own height at the top.
        into->addStretch(1);
    };
    // Pages of a chosen size, hidden while a search narrows what was fetched.
    o.pages = kit::ListingTablePages{&c->page,
                                     &c->rowsPerPage,
                                     [c] { return c->pageCount(); },
                                     [c](int rows) { c->setRowsPerPage(rows); },
                                     [c](int index) { c->setPage(index); },
                                     [c] { return c->showsPager(); }};
    // A phone's width: the bar's icons alone.
    o.compactPages = true;
    // Has to run before the next line moves the options away. This constructor sets no loading,
    // empty or error callback itself; the controller's listing is joined to the options here.
    kit::followListing(o, c->listing);
    pageLayout(this)->addWidget(kit::listingPage(std::move(o), this));
}

InventoryMovementsView::~InventoryMovementsView() = default;

// "Apply filters" from the bottom: the range's tile, whose dialog picks days from 180 days back to
// today; Confirm refuses an end before the start and keeps the sheet, else fetches the range.
// What is searched goes first.
void InventoryMovementsView::showFilter()
{
    m_controller->searchBox.text.set(QString());
    const int offsetHours = BusinessDateTime::offsetHoursForBusiness();
    // Working copies: the tile changes these two, and the controller learns the range only on
    // Confirm, so Cancel leaves it untouched. They are shared because the sheet's body and its
    // confirm action both use them after this function has returned.
    auto from = std::make_shared<fw::Rx<QDateTime>>(m_controller->fromDate.value());
    auto to = std::make_shared<fw::Rx<QDateTime>>(m_controller->toDate.value());
    kit::SheetCore core;
    core.title = QStringLiteral("Apply filters");
    core.names = QStringLiteral("movementsFilter");
    core.placement = kit::SheetPlacement::Bottom;
    core.body = [from, to, offsetHours](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        kit::DateRangeFilterTileSetup tile{.from = from,
                                           .to = to,
                                           .offsetHours = offsetHours,
                                           .bounds =
                                               [] {
                                                   // Worked out when the tile asks, so a sheet left
                                                   // open past midnight UTC can get the new day. Opened
                                                   // on 30 June of a year without a leap day, the range
                                                   // runs from 1 January 00:00:00 to 30 June 23:59:59,
                                                   // which takes in the whole of today.
                                                   const QDateTime now = fw::Clock::instance().now().toUTC();
                                                   return std::pair{
                                                       QDateTime(now.date().addDays(-180), QTime(0, 0), QTimeZone::utc()),
                                                       QDateTime(now.date(), QTime(23, 59, 59), QTimeZone::utc())};
                                               },
                                           .objectName = QStringLiteral("movementsFilterPeriod"),
                                           .task = QStringLiteral("inventory.movements.filterPeriod")};
        return kit::dateRangeFilterTile(std::move(tile), parent);
    };
    core.primaryText = QStringLiteral("Confirm");
    core.busyText = QStringLiteral("Confirm");
    core.secondaryText = QStringLiteral("Cancel");
    // The closure shares ownership of the controller and leaves `this` out, so confirming does not
    // depend on the view still being there.
    std::shared_ptr<InventoryMovementsController> keep = m_controller;
    // An empty optional means refused and keeps the sheet; a value lets it close. The picked
    // instants are turned into business dates before applyRange sees them.
    core.primary = [keep, from, to]() -> QCoro::Task<std::optional<std::any>> {
        // The range's days as the business counts them.
        if (!keep->applyRange(BusinessDateTime::dateOf(from->value()), BusinessDateTime::dateOf(to->value())))
            co_return std::nullopt;
        // The value only signals success: the result of openSheetRoute is dropped below, so
        // nothing here reads it.
        co_return std::optional<std::any>(std::any(true));
    };
    (void)kit::openSheetRoute(std::move(core));
}
