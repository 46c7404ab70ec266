/*
 * Builds the desktop stock-in screen: an editable product grid on the left and, beside it, the
 * list of products given a quantity. A typed cell goes through the grid source to the controller,
 * whose changed rows come back and refresh both halves, so neither half updates the other
 * directly. Previewing first has the controller validate the items, then opens the review dialog,
 * which does the saving. Observed flags drive the rest: loading swaps placeholders for tabs,
 * saving spins the button, saved closes the review and finished leaves the screen.
 */
#include "app/modules/inventory/web/views/stock_in_web_view.h"
#include "app/custom_widgets/layout/web_split_panel_layout.h"

#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/controls/shimmer_tab_loader.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/text/cut_lines.h"

#include "app/base/decimal.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/trailing_symbol_delegate.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/shared/views/stock_in_expiry_picker.h"
#include "app/modules/inventory/web/views/stock_in_preview_dialog.h"
#include "app/modules/inventory/web/views/supplier_demand_picker_dialog.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/layout_clearing.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/custom_widgets/images/product_cached_network_image.h"
#include "app/custom_widgets/visuals/plain_looks.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>

namespace {

// A tap on a row's expiry cell reports this followed by the row's product id.
const QString kExpiryAction = QStringLiteral("expiry:");

// The expiry cells end with a calendar symbol: they open the calendar, no editor.
void showCalendarInExpiryCells(grid::DataTableArea* table, std::vector<grid::GridColumn> columns)
{
    // The columns arrive as a copy, so the found entry can be changed here and the whole set
    // handed back to the table at the end.
    const auto expiry = std::find_if(columns.begin(), columns.end(),
                                     [](const grid::GridColumn& col) { return col.columnName == QLatin1String("expiryDate"); });
    // The controller decides which columns exist. Without an expiry column the table keeps the set
    // it was built with.
    if (expiry == columns.end())
        return;
    // The new delegate is built around the table's own one, which still reports the taps. The
    // constructor listens to that inner delegate for the expiry action.
    grid::GridCellDelegate* cells = table->cellDelegate();
    auto* calendar = new grid::TrailingSymbolDelegate(cells, MaterialIcon::calendarToday, {}, table);
    // The delegate goes by position, so the columns given here must be in the order the table
    // shows them.
    table->table()->setItemDelegateForColumn(int(expiry - columns.begin()), calendar);
    // The column never narrows so far that a shown day, or the hint, runs under the symbol.
    qreal widest = 0;
    // Day 28 exists in every month, so adding 0 to 11 months gives the same day each time and no
    // date is moved to a month's end. Measuring twelve samples finds the widest month, whichever
    // it is in the current font.
    const QDate sample(2040, 1, 28);
    QStringList shown{QStringLiteral("Select date")};
    for (int month = 0; month < 12; ++month)
        shown << stock_in::expiryCellText(sample.addMonths(month).toString(Qt::ISODate));
    for (const QString& text : shown)
        widest = std::max(widest, cells->naturalWidth(grid::GridCell{expiry->columnName, grid::InputCell{.value = text}}));
    // Only ever raises the minimum. If the widest text took 92 and the symbol 24, a minimum of 100
    // would become 116, while one of 130 would stay.
    expiry->least = std::max(expiry->least, widest + calendar->symbolRoom());
    // Moving the columns away ends the use of the iterator into them, so this has to be the last
    // step.
    table->setColumns(std::move(columns));
}

} // namespace

// The grid's rows, built only when painted; typed cells go back to the controller.
class StockInGridSource : public grid::DataGridSource {
public:
    // Keeps a plain pointer and owns nothing. The view that creates the source holds the
    // controller in its base class, which outlives the view's own members.
    explicit StockInGridSource(StockInController* controller) : m_controller(controller) {}
    // Reads the controller's current rows and keeps no copy, so the grid must be told through
    // notifyChanged whenever they are replaced.
    int rowCount() const override { return int(m_controller->visibleRows.value().size()); }
    // Walks the controller's columns and adds one cell for each known key. The table's columns
    // come from the same list, so cells and headers match by position. A key without a branch here
    // would add no cell and shift the following ones to the left, so a new column needs its own
    // branch.
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const StockInGridRow& r = m_controller->visibleRows.value()[size_t(index)];
        // Without this right the selling price is still shown, but its cell is not editable.
        const bool prices = m_controller->mayChangeSellingPrices();
        // The quantity, cost, total and batch cells share this permissive rule, which leaves
        // judging the text to the controller. The selling price cell is made without it and keeps
        // the default rule.
        grid::InputRule money{grid::InputRule::Kind::Any, 0};
        grid::DataGridRow row;
        for (const auto& col : m_controller->columns()) {
            const QString& k = col.key;
            if (k == QLatin1String("image"))
                row.cells.push_back(TableDesignUtil::networkImageDataGridCell(k, r.image));
            else if (k == QLatin1String("name"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, r.name));
            else if (k == QLatin1String("productCode"))
                row.cells.push_back(
                    TableDesignUtil::normalDataGridCellStart(k, r.productCode.isEmpty() ? QStringLiteral("—") : r.productCode));
            else if (k == QLatin1String("availableQty"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, r.availableQty));
            else if (k == QLatin1String("unit"))
                row.cells.push_back(TableDesignUtil::normalDataGridCellStart(k, r.unit));
            else if (k == QLatin1String("addNewQty"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(
                    // Any keystroke is taken: the controller reads what was typed, letters as 0
                    // and more than the cap as the cap.
                    k, r.quantity > 0 ? QString::number(r.quantity) : QString(), QStringLiteral("Qty"), money));
            else if (k == QLatin1String("purchaseUnitCost"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.unitCost, QStringLiteral("Unit cost"), money));
            else if (k == QLatin1String("totalPrice"))
                row.cells.push_back(TableDesignUtil::inputDataGridCell(k, r.totalCost, QStringLiteral("Total"), money));
            else if (k == QLatin1String("newProductPrice")) {
                grid::GridCell cell = TableDesignUtil::inputDataGridCell(k, r.sellingPrice, QStringLiteral("Selling"));
                // The builder returns a general cell, and the editable flag belongs to its input
                // variant. std::get throws if the cell holds another kind, so this works only on
                // cells made by inputDataGridCell.
                std::get<grid::InputCell>(cell.content).editable = prices;
                row.cells.push_back(cell);
            } else if (k == QLatin1String("batchNumber")) {
                // A product that takes no batch gets the dash as its hint and a locked cell, so
                // the column stays in place for every row.
                grid::GridCell cell = TableDesignUtil::inputDataGridCell(
                    k, r.batchNumber, r.takesBatch ? QStringLiteral("Batch") : QStringLiteral("—"), money);
                std::get<grid::InputCell>(cell.content).editable = r.takesBatch;
                row.cells.push_back(cell);
            } else if (k == QLatin1String("expiryDate"))
                // Picked from a calendar, never typed: a typed day could be read as another.
                row.cells.push_back(grid::GridCell{k,
                                                   grid::InputCell{.value = stock_in::expiryCellText(r.expiry),
                                                                   .hint = QStringLiteral("Select date"),
                                                                   .editable = false,
                                                                   .tapActionId = kExpiryAction + r.productId}});
        }
        return row;
    }
    // Turns the row's position into a product id, since a position means something only for the
    // rows visible now. The id is copied first, because storing the cell may replace those rows
    // and a reference into them would dangle. The controller's answer goes back to the grid
    // unchanged.
    bool submitCell(int index, const QString& columnName, const QString& text) override
    {
        const QString id = m_controller->visibleRows.value()[size_t(index)].productId;
        return m_controller->setCell(id, columnName, text);
    }

private:
    StockInController* m_controller;
};

// Builds the left side from top to bottom, then the table, the details panel and the split that
// holds both. The subscriptions follow at the end, because their handlers use the source, the
// strips and the details list.
StockInWebView::StockInWebView(std::shared_ptr<StockInController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("StockInWebView"), parent)
{
    StockInController* c = m_controller.get();
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("stockInGridPanel"));
    auto* root = new QVBoxLayout(left);
    root->setContentsMargins(20, 16, 20, 12);
    root->setSpacing(10);
    // The product-type tabs stand at the bar's right end, once the products are in.
    QWidget* typeTabs =
        kit::listingTabs(kit::ListingTabs{.prefix = QStringLiteral("stockInTypeTab_"),
                                          .tabs =
                                              [] {
                                                  // These tabs have no ids of their own, so their
                                                  // position serves as one: the third tab is "2", and
                                                  // onTab turns that back into the index 2.
                                                  std::vector<kit::ListingTab> tabs;
                                                  const QStringList& labels = StockInController::productTypeTabLabels();
                                                  for (int i = 0; i < labels.size(); ++i)
                                                      tabs.push_back({QString::number(i), labels[i]});
                                                  return tabs;
                                              },
                                          .selected = [c] { return QString::number(c->productTypeIndex.value()); },
                                          .onTab = [c](const QString& id) { c->selectProductTypeTab(id.toInt()); },
                                          .watch = [c](fw::Region& tabs) { tabs.watch(c->productTypeIndex); }},
                         this);
    typeTabs->setObjectName(QStringLiteral("stockInTypeTabs"));
    CustomAppBarOptions barOptions;
    barOptions.actions = {typeTabs};
    // Back goes through the controller, which can decide what happens to the entries before the
    // screen is left.
    auto* bar = new CustomAppBarCustom([c] { fw::spawn(c->handleBackClicked(), QStringLiteral("stockIn.back")); },
                                       QStringLiteral("Add New Inventory"), std::move(barOptions), this);
    bar->setObjectName(QStringLiteral("stockInAppBar"));
    root->addWidget(bar);

    // The box shows the controller's search text, so a category tap that empties it empties the box.
    kit::SearchFieldOptions searchOptions;
    searchOptions.name = QStringLiteral("stockInSearch");
    searchOptions.inputName = QStringLiteral("stockInSearchField");
    searchOptions.hintText = QStringLiteral("Search...");
    // Gives the field its first state only. Later changes of the loading flag reach it through
    // showStrips.
    searchOptions.isLoading = c->isLoading.value();
    searchOptions.onChanged = [c](const QString& t) { c->filter(t); };
    auto* search = new kit::CustomSearchField(&c->search, std::move(searchOptions), this);
    root->addWidget(search);
    root->addWidget(buildDemandBar());
    QWidget* categoryTabs = kit::listingTabs(
        kit::ListingTabs{
            .prefix = QStringLiteral("stockInCategoryTab_"),
            .tabs =
                [c] {
                    // The list is asked for again when the selected tab, the product type or the
                    // loading flag changes, so the strip follows the products as they arrive and
                    // as the type is switched.
                    std::vector<kit::ListingTab> tabs;
                    for (const SubCategory& tab : c->tabs())
                        tabs.push_back({tab.id, tab.name});
                    return tabs;
                },
            .selected = [c] { return c->selectedTabId.value(); },
            .onTab = [c](const QString& id) { c->selectTab(id); },
            .watch = [c](fw::Region& tabs) { tabs.watch(c->selectedTabId).watch(c->productTypeIndex).watch(c->isLoading); }},
        this);
    categoryTabs->setObjectName(QStringLiteral("stockInCategoryTabs"));
    root->addWidget(categoryTabs);
    // Takes the place of the category strip during loading. showStrips never shows the two
    // together.
    QWidget* categoryShimmer = buildShimmerTabLoader(15, this);
    root->addWidget(categoryShimmer);

    // The table gets a plain pointer to this source, so it must exist before the table and stay
    // with the view.
    m_source = std::make_unique<StockInGridSource>(c);
    grid::DataTableAreaOptions options;
    // The same list that rowAt walks, in the same order, which keeps headers, widths and cells
    // together. Only the name column gets the extra flag.
    for (const auto& col : c->columns()) {
        options.widths.push_back({col.key, col.baseWidth});
        options.columns.push_back(grid::normalGridColumn(col.key, col.label, col.key == QLatin1String("name")));
    }
    options.outerPadding = grid::listingTableOuterPadding();
    options.showVerticalScrollbar = true;
    // Eleven columns at their design widths are wider than the grid's nine parts of a 1280-wide
    // window beside the side menu: they keep those widths, every header whole, and the grid
    // scrolls sideways to them.
    options.showHorizontalScrollbar = true;
    auto* emptyGrid = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), this);
    emptyGrid->setObjectName(QStringLiteral("stockInGridEmpty"));
    options.emptyWidget = emptyGrid;
    // The options are passed without being moved, because their columns are needed once more on
    // the call that prepares the expiry cells.
    m_table = new grid::DataTableArea(m_source.get(), c->isLoading, options, this);
    m_table->setObjectName(QStringLiteral("stockInGrid"));
    showCalendarInExpiryCells(m_table, options.columns);
    root->addWidget(m_table, 1);
    // The grid takes nine parts of the width and the products given a quantity four, beside it;
    // below 720 they are two steps, the grid with Next under it and the list with Back.
    m_detailsPanel = buildDetailsPanel();
    WebSplitPanelOptions splitOptions;
    splitOptions.primaryFlex = 9;
    splitOptions.secondaryFlex = 4;
    splitOptions.narrowBreakpoint = kStepsBelowWidth;
    splitOptions.measureWindow = true;
    auto* split = new WebSplitPanelLayout(left, m_detailsPanel, splitOptions, this);
    split->setObjectName(QStringLiteral("stockInSplit"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(split);

    connect(m_table->cellDelegate(), &grid::GridCellDelegate::actionTriggered, this,
            [this](const QModelIndex&, const QString& action) {
                // The signal carries the action text of whichever cell was tapped, so others are
                // let through here. For "expiry:p42" the prefix is cut off and "p42" is the
                // product whose date is picked.
                if (!action.startsWith(kExpiryAction))
                    return;
                fw::spawn(stock_in::pickExpiry(m_controller, action.mid(kExpiryAction.size())), QStringLiteral("stockIn.expiry"));
            });
    // A typed quantity reaches the details list this way: setCell changes the controller, the rows
    // change, and both the grid and the list are read again from it.
    m_bindings += c->visibleRows.subscribe([this](const auto&) {
        m_source->notifyChanged();
        refreshDetails();
    });
    m_bindings += c->visibleRows.onChange([this](const auto&) {
        m_source->notifyChanged();
        refreshDetails();
    });
    // While saving the button spins and takes no taps.
    m_bindings += c->isSaving.subscribe([this](bool saving) { m_saving->set(saving); });
    // No category bar for raw materials, placeholders while loading, none while it would hold
    // only "All".
    auto showStrips = [c, typeTabs, categoryTabs, categoryShimmer, search](auto&&...) {
        // While loading, the type tabs are hidden and the shimmer holds the category strip's
        // place. Afterwards a strip of one tab stays hidden and a strip of two or more appears.
        // When the controller hides the category bar, neither the strip nor its shimmer shows.
        const bool loading = c->isLoading.value();
        typeTabs->setVisible(!loading);
        search->setLoading(loading);
        categoryShimmer->setVisible(loading && !c->shouldHideCategoryBar());
        categoryTabs->setVisible(!loading && !c->shouldHideCategoryBar() && c->tabs().size() > 1);
    };
    // The handler ignores its arguments and reads the controller itself, so one lambda serves a
    // flag, an index and the plain call below.
    m_bindings += c->isLoading.subscribe(showStrips);
    m_bindings += c->productTypeIndex.subscribe(showStrips);
    showStrips(); // the screen opens loading
    // A stored delivery closes the review; the success dialog's Continue then leaves this screen.
    m_bindings += c->saved.subscribe([this](bool saved) {
        // The handle refers to the review opened last. isOpen covers the case where the dialog has
        // already closed itself on the same flag or the user has dismissed it.
        if (saved && m_preview.isOpen())
            m_preview.close();
    });
    m_bindings += c->finished.subscribe([](bool finished) {
        if (!finished)
            return;
        // Leaves only if there is a navigator with a screen to return to, and hands true back as
        // the result of this one.
        if (fw::Navigator* navigator = fw::Navigator::root(); navigator && navigator->canPop())
            navigator->back(std::any(true));
    });
}

// Defined here, where StockInGridSource is a complete type, as a unique_ptr must see the full type
// to delete it.
StockInWebView::~StockInWebView() = default;

// Builds the fixed frame once: title, column header, scroll area and button. The rows are left to
// refreshDetails, which needs the m_detailsList set here, so the panel must be built before the
// rows are subscribed to.
QWidget* StockInWebView::buildDetailsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("stockInDetailsPanel"));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(16, 16, 20, 12);
    v->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("New Inventory Details"), panel);
    title->setObjectName(QStringLiteral("stockInDetailsTitle"));
    QFont tf = title->font();
    tf.setPixelSize(20);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    v->addWidget(title);

    auto* box = new QFrame(panel);
    box->setObjectName(QStringLiteral("stockInDetailsBox"));
    kit::outlineBox(box, AppColors::instance().borderSoft, 8);
    auto* bv = new QVBoxLayout(box);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(0);
    auto* header = new QWidget(box);
    header->setObjectName(QStringLiteral("stockInDetailsHeader"));
    auto* hh = new QHBoxLayout(header);
    hh->setContentsMargins(12, 10, 12, 10);
    // The 2 to 1 shares and the side margins of 12 are repeated in each row of refreshDetails.
    // Change them together, or the headings no longer stand over their columns.
    for (const auto& [text, parts] : {std::pair{QStringLiteral("Product"), 2}, std::pair{QStringLiteral("Quantity"), 1}}) {
        auto* label = new QLabel(text, header);
        QFont f = label->font();
        f.setWeight(QFont::DemiBold);
        label->setFont(f);
        hh->addWidget(label, parts);
    }
    bv->addWidget(header);
    auto* scroll = new QScrollArea(box);
    // Lets the list take the width of the viewport, without which the names would not wrap to the
    // panel and the rows' shares would have no width to divide.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_detailsList = new QWidget(scroll);
    m_detailsList->setObjectName(QStringLiteral("stockInDetailsList"));
    auto* list = new QVBoxLayout(m_detailsList);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    scroll->setWidget(m_detailsList);
    bv->addWidget(scroll, 1);
    v->addWidget(box, 1);

    CustomButtonOptions look = actionButtonLook(true);
    // The button watches this flag, and the constructor's subscription copies the controller's
    // saving state into it.
    look.isLoading = m_saving;
    StockInController* c = m_controller.get();
    m_save = new CustomButtonNew(
        QStringLiteral("\u2611  Preview and Save"),
        [this, c] {
            // Holds even if a tap arrives before the button has turned to its spinning state.
            if (c->isSaving.value())
                return;
            // Checks the items alone, so a faulty line is reported here and no review opens. The
            // supplier and the documents are entered in the review and are checked when it saves.
            if (const auto refusal = c->validateItems()) {
                fw::toastError(*refusal);
                return;
            }
            // The handle is kept so that the saved subscription can close the review later.
            m_preview = StockInPreviewDialog::show(m_controller);
        },
        std::move(look), panel);
    m_save->setObjectName(QStringLiteral("previewAndSaveButton"));
    v->addWidget(m_save);
    return panel;
}

// Rebuilds the list from the controller's preview lines instead of patching it, so a quantity set
// back to nothing removes its row without any special case.
void StockInWebView::refreshDetails()
{
    // There is nothing to fill until the details panel has been built.
    if (!m_detailsList)
        return;
    // Relies on buildDetailsPanel having given the list a vertical box layout; the cast does not
    // check it.
    auto* list = static_cast<QVBoxLayout*>(m_detailsList->layout());
    // The old rows go once the event loop is back; until then they must not show or be found.
    for (QWidget* old : m_detailsList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        old->hide();
        // The new rows take the same numbered names, starting again at 0. With the old names left
        // in place, a lookup could find a row that is about to be deleted.
        old->setObjectName(QString());
    }
    kit_layout::clearLayout(list);
    const std::vector<StockInPreviewLine> lines = m_controller->previewLines();
    // The placeholder takes the full height itself, so this branch returns before the closing
    // stretch is added.
    if (lines.empty()) {
        auto* empty = new CustomNoRecord(CustomNoRecord::defaultTitle(), CustomNoRecord::defaultSubtitle(), m_detailsList);
        empty->setObjectName(QStringLiteral("stockInDetailsEmpty"));
        list->addWidget(empty, 1);
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const StockInPreviewLine& line = lines[i];
        // Rules stand between rows only, so three products have two of them and the first row has
        // none above it.
        if (i > 0) {
            auto* rule = new QFrame(m_detailsList);
            rule->setFrameShape(QFrame::HLine);
            rule->setFixedHeight(1);
            kit::paintRule(rule, AppColors::instance().borderSoft);
            list->addWidget(rule);
        }
        auto* row = new QWidget(m_detailsList);
        row->setObjectName(QStringLiteral("stockInDetailsRow_%1").arg(i));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 8, 12, 8);
        auto* product = new QHBoxLayout;
        ProductCachedNetworkImage::Options image;
        image.imageUrl = line.image;
        image.width = 35;
        image.height = 35;
        product->addWidget(new ProductCachedNetworkImage(image, row));
        auto* name = new QLabel(line.productName, row);
        name->setObjectName(QStringLiteral("stockInDetailsName_%1").arg(i));
        // Product names are data, so characters that look like markup must show as they were
        // entered.
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        kit::showCutToLines(name, line.productName, 2);
        product->addWidget(name, 1);
        h->addLayout(product, 2);
        auto* vrule = new QFrame(row);
        vrule->setFrameShape(QFrame::VLine);
        vrule->setFixedWidth(1);
        kit::paintRule(vrule, AppColors::instance().borderSoft);
        h->addWidget(vrule);
        auto* quantity = new QLabel(QString::number(line.quantity), row);
        quantity->setObjectName(QStringLiteral("stockInDetailsQuantity_%1").arg(i));
        h->addWidget(quantity, 1);
        list->addWidget(row);
    }
    // Collects the spare height below the last row; otherwise a few rows would be spread over the
    // whole panel.
    list->addStretch(1);
}

// Builds the bar once with empty texts and lets one function dress it for either state: an offer
// to import from a demand, or the linked demand with Unlink and Change.
QWidget* StockInWebView::buildDemandBar()
{
    StockInController* c = m_controller.get();
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("demandLinkBar"));
    // No way to pick a demand: no bar that offers one.
    bar->setVisible(c->offersSupplierDemands());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto* icon = new QLabel(QStringLiteral("🔗"), bar);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QLabel(bar);
    title->setObjectName(QStringLiteral("demandLinkText"));
    title->setTextFormat(Qt::PlainText);
    auto* hint = new QLabel(QStringLiteral("Products loaded \u2014 add unit/total cost and save"), bar);
    hint->setTextFormat(Qt::PlainText);
    hint->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(AppColors::instance().shade600.name()));
    texts->addWidget(title);
    texts->addWidget(hint);
    row->addLayout(texts, 1);
    auto* unlink = new QPushButton(QStringLiteral("Unlink"), bar);
    unlink->setObjectName(QStringLiteral("unlinkDemandButton"));
    unlink->setFlat(true);
    auto* pick = new QPushButton(bar);
    pick->setObjectName(QStringLiteral("selectDemandButton"));
    pick->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:6px;padding:6px 14px;background:transparent;}"
                       "QPushButton:disabled{color:%2;}")
            .arg(AppColors::primary().name(), AppColors::instance().shade600.name()));
    row->addWidget(unlink);
    row->addWidget(pick);
    // Picking runs asynchronously and returns nothing to the bar. The result shows up as a changed
    // demand id or number, which redraws it. Unlinking is a direct call and is seen the same way.
    connect(pick, &QPushButton::clicked, this,
            [c] { fw::spawn(c->openSupplierDemandPicker(), QStringLiteral("stockIn.demand")); });
    connect(unlink, &QPushButton::clicked, this, [c] { c->unlinkSupplierDemand(); });
    auto show = [bar, title, hint, unlink, pick, icon, c](auto&&...) {
        const bool linked = c->hasLinkedSupplierDemand();
        title->setText(linked ? QStringLiteral("Linked demand: ") + c->linkedDemandNumber.value()
                              : QStringLiteral("Import products from a supplier demand"));
        hint->setVisible(linked);
        unlink->setVisible(linked);
        pick->setText(linked ? QStringLiteral("Change") : QStringLiteral("📋  Select demand"));
        // A demand brings products into the grid, so none can be picked while the products are
        // still loading.
        pick->setEnabled(!c->isLoading.value());
        QColor tint = AppColors::primary();
        // Dark surfaces need a stronger tint for it to be seen. The alpha is kept by writing the
        // colour in its HexArgb form. The selector names the bar, so its labels, which are frames
        // too, get no border of their own.
        tint.setAlphaF(AppColors::instance().builtDark ? 0.22 : 0.08);
        bar->setStyleSheet(linked ? QStringLiteral("#demandLinkBar{background:%1;border:1px solid %2;border-radius:8px;}")
                                        .arg(tint.name(QColor::HexArgb), AppColors::primary().name())
                                  : QStringLiteral("#demandLinkBar{background:%1;border:1px solid %2;border-radius:8px;}")
                                        .arg(AppColors::instance().cardSurface.name(), AppColors::instance().borderSoft.name()));
        // An empty style sheet takes the primary colour off again after unlinking.
        icon->setStyleSheet(linked ? QStringLiteral("color:%1").arg(AppColors::primary().name()) : QString());
    };
    // The id and the number are separate values and may change one after the other, so both redraw
    // the bar and it ends up showing the latest pair. The direct call below gives it its first
    // look.
    m_bindings += c->linkedDemandId.subscribe(show);
    m_bindings += c->linkedDemandNumber.subscribe(show);
    m_bindings += c->isLoading.subscribe(show);
    show();
    return bar;
}
