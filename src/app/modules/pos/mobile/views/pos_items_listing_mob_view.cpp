/*
 * Draws the phone screen where items are picked for a sale and keeps it in step with the
 * controller's observable values. The constructor builds the widgets from top to bottom, then ties
 * small refresh methods to those values: showMode() for list or grid, rebuildChips() for
 * categories, refreshBottomBar() for the total, restyle() for the theme. Taps and typing go the
 * other way, as calls on the controller, and their effects come back through the subscriptions.
 * The page number and page size live in the view itself. The refresh methods use widgets made by
 * the build methods, so building has to come first.
 */
#include "app/modules/pos/mobile/views/pos_items_listing_mob_view.h"
#include "app/modules/pos/mobile/widgets/pos_mob_cart_buttons.h"
#include "app/custom_widgets/menus/popup_menu.h"

#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/controls/sideways_scroll.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/bottom_bar.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/theme/material_icon.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_slot.h"
#include "app/modules/pos/item_listings/widgets/pos_held_orders_overlay.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/widgets/pos_mob_catalogue_list.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_tile_model.h"
#include "app/modules/pos/shared/widgets/pos_widget_parts.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The colour becomes part of the pixmap, so an icon made here keeps it until the icon is made
// again; restyle() and paintSegments() do that. The pixmap is drawn for the pixel ratio of the
// widget passed in, which must not be null.
QIcon glyph(MaterialIcon icon, int size, const QColor& colour, const QWidget* on)
{
    return QIcon(materialicons::pixmap(icon, size, colour, on->devicePixelRatioF()));
}

} // namespace

PosItemsListingMobView::PosItemsListingMobView(std::shared_ptr<PosItemsListingMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("posMobCatalogue"), parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The handlers below hold this plain pointer, while the view's shared m_controller keeps the
    // controller alive. The connections use the view as their context, so Qt drops them when the
    // view goes.
    PosItemsListingMobController* c = m_controller.get();
    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("posMobMenuButton"));
    m_menuButton->setToolTip(QStringLiteral("More"));
    m_menuButton->setAutoRaise(true);
    kitlooks::bareIconButton(m_menuButton);
    // The button owns the menu and deletes it with itself; m_menu is a plain pointer to it.
    m_menu = new QMenu(m_menuButton);
    m_menu->setObjectName(QStringLiteral("posMobMenu"));
    kitlooks::touchMenu(m_menu);
    QAction* selected = m_selectedAction = m_menu->addAction(QStringLiteral("Selected Items"));
    selected->setObjectName(QStringLiteral("selected_items"));
    // The call is handed to fw::spawn to run as a task, so the menu's signal handler does not wait
    // for it to finish.
    connect(selected, &QAction::triggered, this, [c] { fw::spawn(c->handleNextClick(), QStringLiteral("posMob.selected")); });
    m_menu->addSeparator();
    QAction* held = m_heldAction = m_menu->addAction(QStringLiteral("Previous held orders"));
    held->setObjectName(QStringLiteral("previous_holded_orders"));
    connect(held, &QAction::triggered, this,
            [c] { fw::spawn(c->handlePreviousHeldOrdersClick(), QStringLiteral("posMob.heldOrders")); });
    m_menu->addSeparator();
    QAction* sync = m_syncAction = m_menu->addAction(QStringLiteral("Refresh"));
    sync->setObjectName(QStringLiteral("sync_products"));
    connect(sync, &QAction::triggered, this, [c] { fw::spawn(c->forceSyncPosCatalog(), QStringLiteral("posMob.refresh")); });
    // The menu opens under the button, right-aligned with it, so it stays inside a phone's width.
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        kit::popupInWindow(m_menu, m_menuButton, m_menuButton->rect(), {kit::MenuEdge::Right, 8});
    });

    CustomAppBarOptions bar;
    bar.actions = {m_menuButton};
    column->addWidget(new CustomAppBarCustom([c] { c->dialogs().leaveScreen(); }, QStringLiteral("Select products"), bar, this));


    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(15, 10, 15, 0);
    bodyColumn->setSpacing(10);
    // buildSearchRow() also sets m_listSegment and m_gridSegment, which restyle() and showMode()
    // need at the end of the constructor, so this call has to stay ahead of them.
    bodyColumn->addWidget(buildSearchRow());

    kit::SearchFieldOptions categories;
    categories.name = QStringLiteral("pos_category_search_field_mob");
    categories.hintText = QStringLiteral("Categories");
    categories.height = 42;
    // The chips follow when filteredSubCategoryTabs changes. The page number is left alone, since
    // this text narrows the categories and not the products.
    categories.onChanged = [c](const QString& text) { c->filterCategoryList(text); };
    auto* categorySearch = new kit::CustomSearchField(&c->categoryFilterField, categories, body);
    categorySearch->setObjectName(QStringLiteral("pos_category_search_field_mob"));
    m_bindings += c->isLoading.subscribe([categorySearch](bool loading) { categorySearch->setLoading(loading); });
    // The subscription handles later changes; this call gives the field its state as the screen
    // opens, when a load may already be running.
    categorySearch->setLoading(c->isLoading.value());
    bodyColumn->addWidget(categorySearch);

    // The category chips are one row: those past the edge are reached by the wheel or a swipe.
    auto* chipScroll = new SidewaysScrollArea(body);
    chipScroll->setObjectName(QStringLiteral("posMobChipScroll"));
    chipScroll->setWidgetResizable(true);
    // The fixed height leaves some slack over the chips, whose minimum is the scaled 40. If the
    // scaler returns 44 and 40 unchanged, the area is 50 high and a chip at least 40.
    chipScroll->setFixedHeight(int(customSizeScaler(44)) + 6);
    m_chips = new QWidget(chipScroll);
    m_chips->setObjectName(QStringLiteral("posMobChips"));
    m_chipRow = new QHBoxLayout(m_chips);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(8);
    chipScroll->setRow(m_chips);
    bodyColumn->addWidget(chipScroll);

    // m_tiles owns the one tile model, and both layouts get a plain pointer to it, so it has to be
    // made before them.
    m_tiles = std::make_unique<PosCatalogueTileModel>(m_controller);
    const pos_catalogue::Actions actions = pos_catalogue::actionsOf(m_controller);
    auto* rows = new QWidget(body);
    m_rows = new QStackedLayout(rows);
    // Both layouts are built at once with the same currentPage and rowsPerPage, so changing the
    // mode is a matter of which one the stack shows.
    auto* list = new PosMobCatalogueList(m_controller, m_tiles.get(), {currentPage, rowsPerPage}, actions, rows);
    auto* grid = new PosCatalogueGrid(m_controller, m_tiles.get(), {currentPage, rowsPerPage}, actions, nullptr, rows);
    list->view()->setRoundAddButton(true);
    grid->view()->setRoundAddButton(true);
    m_list = list;
    m_grid = grid;
    m_rows->addWidget(m_list);
    m_rows->addWidget(m_grid);
    // The stretch of 1 here, and on body in the outer column, gives the spare height to the
    // products; the search fields, chips and bottom bar keep their own.
    bodyColumn->addWidget(rows, 1);
    column->addWidget(body, 1);
    column->addWidget(buildBottomBar());

    m_bindings += c->displayMode.subscribe([this](const QString&) { showMode(); });
    // The parameter is generic because the sources carry different types, such as a list of tabs,
    // a string id and a bool. The value itself is ignored: rebuildChips() reads the controller
    // afresh, so it does not matter which source fired.
    auto chips = [this](const auto&) { rebuildChips(); };
    m_bindings += c->filteredSubCategoryTabs.subscribe(chips);
    m_bindings += c->subCategoryTabs.subscribe(chips);
    m_bindings += c->selectedSubCategoryId.subscribe(chips);
    m_bindings += c->isLoading.subscribe(chips);
    // The same pattern for the bottom bar. isLoading is among its sources because the bar is
    // hidden during a load.
    auto totals = [this](const auto&) { refreshBottomBar(); };
    m_bindings += c->cartTotalText.subscribe(totals);
    m_bindings += c->cartItemCountText.subscribe(totals);
    m_bindings += c->isLoading.subscribe(totals);
    // The controller's flag decides when the held orders show. Opening and closing both go through
    // showOver(), with the view's m_heldOrders pointer passed along.
    m_bindings += c->heldOrdersOverlayOpen.subscribe([this](bool open) {
        PosHeldOrdersOverlay::showOver(m_heldOrders, open, m_controller, m_menuButton, this);
    });
    m_bindings += appThemeIsDarkMode().subscribe([this](bool) { restyle(); });
    // Besides making the icons, restyle() builds the first chips, so dropping this call would
    // leave the row empty until a subscription fires. These three calls read the current values,
    // so the screen is filled in before a change is reported.
    restyle();
    showMode();
    refreshBottomBar();
    // Left to the end, so that the widgets and subscriptions are in place when the controller gets
    // the view.
    m_controller->attachView(this);
}

// Defined here and not in the header, where PosCatalogueTileModel is just declared: the unique_ptr
// needs the complete type to delete it.
PosItemsListingMobView::~PosItemsListingMobView() = default;

// Brings the segments, the visible layout and the icon colours in line with displayMode. A value
// other than kGrid is shown as the list. setChecked() does not emit clicked(), so this cannot set
// off the segment handlers and switch the mode again.
void PosItemsListingMobView::showMode()
{
    const bool grid = m_controller->displayMode.value() == PosItemsListingMobController::kGrid;
    m_listSegment->setChecked(!grid);
    m_gridSegment->setChecked(grid);
    m_rows->setCurrentWidget(grid ? m_grid : m_list);
    paintSegments();
}

// Puts the product search and the list/grid switch in one row and stores the two segments in
// members. It also adds to m_bindings, so it is meant to run once per view.
QWidget* PosItemsListingMobView::buildSearchRow()
{
    PosItemsListingMobController* c = m_controller.get();
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    kit::SearchFieldOptions search;
    search.name = QStringLiteral("posMobProductSearch");
    search.hintText = QStringLiteral("Search...");
    // The filter runs first, then the view goes back to the first page. Without the reset, someone
    // on page index 4 whose search leaves a single page of results would still be on index 4.
    search.onChanged = [this, c](const QString& text) {
        c->filterList(text);
        currentPage.set(0);
    };
    auto* field = new kit::CustomSearchField(&c->productSearchField, search, row);
    field->setObjectName(QStringLiteral("posMobProductSearch"));
    // The busy look depends on two flags, so both subscriptions run the same check instead of
    // passing on their own value. If isLoading turns false while isRemoteSearching is still true,
    // false || true keeps the field busy.
    auto busy = [c, field] { field->setLoading(c->isLoading.value() || c->isRemoteSearching.value()); };
    m_bindings += c->isLoading.subscribe([busy](bool) { busy(); });
    m_bindings += c->isRemoteSearching.subscribe([busy](bool) { busy(); });
    busy();
    line->addWidget(field, 1);

    auto segment = [row](const QString& name, const QString& tip) {
        auto* button = new QToolButton(row);
        button->setObjectName(name);
        button->setToolTip(tip);
        // Qt flips a checkable button before it emits clicked(), so the click handlers below have
        // to set the checked state again.
        button->setCheckable(true);
        button->setFixedSize(40, 46);
        button->setIconSize(QSize(20, 20));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_listSegment = segment(QStringLiteral("posMobDisplayList"), QStringLiteral("List"));
    m_gridSegment = segment(QStringLiteral("posMobDisplayGrid"), QStringLiteral("Grid"));
    // Only the segment not shown changes the mode.
    connect(m_listSegment, &QToolButton::clicked, this, [this, c] {
        if (c->displayMode.value() != PosItemsListingMobController::kList)
            c->handleChangeDisplayMode();
        // Tapping List while the list is shown makes Qt uncheck it, and with the mode unchanged
        // showMode() does not run. This line checks it again, because the mode still equals kList.
        m_listSegment->setChecked(c->displayMode.value() == PosItemsListingMobController::kList);
    });
    connect(m_gridSegment, &QToolButton::clicked, this, [this, c] {
        if (c->displayMode.value() != PosItemsListingMobController::kGrid)
            c->handleChangeDisplayMode();
        // Reading displayMode again, instead of assuming true, also leaves Grid unchecked if the
        // controller kept the old mode.
        m_gridSegment->setChecked(c->displayMode.value() == PosItemsListingMobController::kGrid);
    });
    auto* toggle = new QWidget(row);
    toggle->setObjectName(QStringLiteral("posMobDisplayToggle"));
    auto* segments = new QHBoxLayout(toggle);
    segments->setContentsMargins(1, 1, 1, 1);
    segments->setSpacing(0);
    segments->addWidget(m_listSegment);
    segments->addWidget(m_gridSegment);
    line->addWidget(toggle);
    kitlooks::segmentedToggle(toggle, m_listSegment, m_gridSegment);
    return row;
}

// Creates the total and the Proceed button and stores them in members. The amount stays empty
// until refreshBottomBar() writes it, so that method must not run before this one.
QWidget* PosItemsListingMobView::buildBottomBar()
{
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(15, 10, 15, 10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_totalCaption = new QLabel(QStringLiteral("Total Price:"), content);
    m_totalCaption->setTextFormat(Qt::PlainText);
    m_total = new QLabel(content);
    m_total->setObjectName(QStringLiteral("posMobTotal"));
    m_total->setTextFormat(Qt::PlainText);
    QFont totalFont = m_total->font();
    totalFont.setWeight(QFont::Bold);
    // Scales the size the label already has, so 10 points become 12.
    totalFont.setPointSizeF(totalFont.pointSizeF() * 1.2);
    m_total->setFont(totalFont);
    texts->addWidget(m_totalCaption);
    texts->addWidget(m_total);
    line->addLayout(texts);
    line->addStretch(1);

    m_proceed = new PosMobProceedButton(QStringLiteral("posMobProceed"), content);
    // The tints are passed as functions and not as colours, so the shade can be read again later;
    // restyle() does not touch these two labels.
    kitlooks::tintedText(m_totalCaption, [] { return AppColors::instance().shade500; });
    kitlooks::tintedText(m_total, [] { return AppColors::instance().shade900; });
    PosItemsListingMobController* c = m_controller.get();
    connect(m_proceed, &QPushButton::clicked, this,
            [c] { fw::spawn(c->handleProceedClick(), QStringLiteral("posMob.proceed")); });
    line->addWidget(m_proceed);
    m_bottomBar = new CustomBottomContainerWithShadow(content, this);
    m_bottomBar->setObjectName(QStringLiteral("posMobBottomBar"));
    return m_bottomBar;
}

// Clears the whole row and makes it anew from the controller's values, so no chip has to be
// updated in place. Chip pointers must not be kept between calls.
void PosItemsListingMobView::rebuildChips()
{
    kit_layout::clearLayout(m_chipRow);
    PosItemsListingMobController* c = m_controller.get();
    // No tabs during a load means they have not arrived yet, so the row stays blank. The "No
    // categories found" text is for a finished load without tabs, or for tabs of which the filter
    // leaves none.
    if (c->isLoading.value() && c->subCategoryTabs.size() == 0)
        return;
    const std::vector<SubCategory> shown = c->filteredSubCategoryTabs.value();
    if (shown.empty()) {
        auto* none = new QLabel(QStringLiteral("No categories found"), m_chips);
        none->setObjectName(QStringLiteral("posMobNoCategories"));
        none->setTextFormat(Qt::PlainText);
        m_chipRow->addWidget(none);
        m_chipRow->addStretch(1);
        return;
    }
    const QString selectedId = c->selectedSubCategoryId.value();
    for (const SubCategory& category : shown) {
        const QString emoji = category.emoji.trimmed();
        // "&" would be taken for a keyboard mnemonic.
        QString name = category.name;
        // "Food & Drink" becomes "Food && Drink", which the button shows with one ampersand. The
        // change is made on a copy, so the category keeps its name.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* chip = new QPushButton(emoji.isEmpty() ? name : emoji + QStringLiteral("  ") + name, m_chips);
        chip->setObjectName(QStringLiteral("posMobChip_") + category.id);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(int(customSizeScaler(40)));
        const bool selected = category.id == selectedId;
        kitlooks::filterChip(chip, selected);
        // The click handler outlives this loop and its local list, so it needs its own copy of the
        // id.
        const QString id = category.id;
        // Another category brings other products, so the page starts again at 0, as after a
        // search. The chip's selected look changes when selectedSubCategoryId fires and the row is
        // rebuilt.
        connect(chip, &QPushButton::clicked, this, [this, c, id] {
            c->onSubCategoryClick(id);
            currentPage.set(0);
        });
        m_chipRow->addWidget(chip);
    }
    // Takes up the spare width, so a few chips stay together on the left.
    m_chipRow->addStretch(1);
}

// Hides the bar during a load but still writes the amount and the count, so both are current when
// the bar comes back.
void PosItemsListingMobView::refreshBottomBar()
{
    PosItemsListingMobController* c = m_controller.get();
    m_bottomBar->setVisible(!c->isLoading.value());
    m_total->setText(AppUtils::getAmountWithCurrency(c->cartTotalText.value()));
    m_proceed->setCount(c->cartItemCountText.value());
}

// The colour is looked up at each paint, so the update() in restyle() is enough to bring in a new
// theme's background.
void PosItemsListingMobView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), AppColors::instance().pageBackground);
}

// The shown mode gets the primary colour and the other one shade500. It runs from showMode() and
// from restyle(), since a new mode and a new theme both make the icons stale.
void PosItemsListingMobView::paintSegments()
{
    const AppColors& colours = AppColors::instance();
    const bool grid = m_controller->displayMode.value() == PosItemsListingMobController::kGrid;
    m_listSegment->setIcon(glyph(MaterialIcon::viewList, 20, grid ? colours.shade500 : AppColors::primary(), this));
    m_gridSegment->setIcon(glyph(MaterialIcon::gridView, 20, grid ? AppColors::primary() : colours.shade500, this));
}

// Renews what holds a fixed colour: the icons are pixmaps and cannot follow a theme change by
// themselves.
void PosItemsListingMobView::restyle()
{
    m_menuButton->setIcon(glyph(MaterialIcon::moreVert, 20, AppColors::primary(), this));
    m_selectedAction->setIcon(glyph(MaterialIcon::list, 18, AppColors::primary(), this));
    m_heldAction->setIcon(glyph(MaterialIcon::history, 18, AppColors::primary(), this));
    m_syncAction->setIcon(glyph(MaterialIcon::sync, 18, AppColors::primary(), this));
    paintSegments();
    // The chips are made again, so they take the new theme's font with their colours.
    rebuildChips();
    update();
}
