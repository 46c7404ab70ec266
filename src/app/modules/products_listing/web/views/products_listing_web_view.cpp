#include "app/modules/products_listing/web/views/products_listing_web_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/data_grid.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/pagination_bar.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"
#include "app/modules/products_listing/web/views/low_inventory_alert_variations_popup.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>

namespace {
const QString kVariationAction = QStringLiteral("variationAlerts");
const QString kVariationHint = QStringLiteral("Alert when stock reaches this quantity (optional)");
} // namespace

// The table mode's rows: the shown products, one page at a time.
class ProductTableSource : public grid::DataGridSource {
public:
    explicit ProductTableSource(ProductsListingController* controller) : m_controller(controller) {}
    void setPage(int page, int perPage)
    {
        m_page = page;
        m_perPage = perPage;
        notifyChanged();
    }
    int rowCount() const override
    {
        const int total = int(m_controller->shownCount());
        return std::max(0, std::min(m_perPage, total - m_page * m_perPage));
    }
    const ViewProduct& at(int index) const { return m_controller->shownAt(size_t(m_page * m_perPage + index)); }
    grid::DataGridRow rowAt(int index) const override
    {
        using grid::TableDesignUtil;
        const ViewProduct& p = at(index);
        const QString type = p.productType == QLatin1String("CP") ? QStringLiteral("Composite")
            : p.productType == QLatin1String("RM")                ? QStringLiteral("Raw Item")
                                                                  : QStringLiteral("General");
        grid::DataGridRow row;
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("name"), p.name));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("type"), type));
        row.cells.push_back(TableDesignUtil::normalDataGridCellStart(QStringLiteral("category"), p.categoryName));
        row.cells.push_back(TableDesignUtil::statusPillDataGridCell(
            QStringLiteral("status"), p.isAvailable ? QStringLiteral("Available") : QStringLiteral("Unavailable"),
            p.isAvailable ? QColor(0xDCFCE7) : QColor(0xFEE2E2), p.isAvailable ? QColor(0x166534) : QColor(0x991B1B)));
        const Product* product = m_controller->getProductById(p.id);
        const bool variants = product && product->hasCatalogVariations();
        // A product with variants takes its thresholds from the variation pop-up, one per variant.
        row.cells.push_back(variants ? TableDesignUtil::readonlyClickableDataGridCell(
                                m_controller->lowInventoryAlertDisplayTextFor(p.id), kVariationHint, kVariationAction,
                                m_controller->lowInventoryAlertTooltipFor(p.id))
                                     : TableDesignUtil::inputDataGridCell(TableDesignUtil::kLowInventoryAlertColumn,
                                                                          m_controller->lowInventoryAlertDisplayTextFor(p.id),
                                                                          QStringLiteral("No alert")));
        grid::ActionsCell actions;
        if (p.productType == QLatin1String("CP"))
            actions.actions.push_back({QStringLiteral("cost"), grid::ActionIcon::View, QStringLiteral("Cost breakdown")});
        else
            actions.actions.push_back({QStringLiteral("edit"), grid::ActionIcon::Edit, QStringLiteral("Edit")});
        // The controller asks for the confirmation and checks the delete right.
        if (ProductsListingController::offersDelete())
            actions.actions.push_back({QStringLiteral("delete"), grid::ActionIcon::Delete, QStringLiteral("Delete")});
        row.cells.push_back({QStringLiteral("action"), actions});
        return row;
    }
    bool submitCell(int index, const QString& columnName, const QString& text) override
    {
        if (columnName != grid::TableDesignUtil::kLowInventoryAlertColumn)
            return false;
        m_controller->setLowInventoryAlertText(at(index).id, text);
        return true;
    }

private:
    ProductsListingController* m_controller;
    int m_page = 0;
    int m_perPage = 10;
};

namespace {

QPushButton* listingPill(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:14px;padding:5px 14px;background:%2;color:%3;}"
                                    "QPushButton:checked{background:%4;color:white;border-color:%4;}")
                         .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name(),
                              AppColors::instance().shade800.name(), AppColors::primary().name()));
    return b;
}

} // namespace

ProductsListingWebView::ProductsListingWebView(std::shared_ptr<ProductsListingController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("ProductsListingWebView"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 12);
    root->setSpacing(10);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(m_controller->listingScreenTitle(), this);
    title->setObjectName(QStringLiteral("listingTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont tf = title->font();
    tf.setPixelSize(22);
    tf.setWeight(QFont::Bold);
    title->setFont(tf);
    head->addWidget(title);
    head->addStretch();
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("productSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search products"));
    m_search->setMinimumWidth(260);
    head->addWidget(m_search);
    m_gridButton = listingPill(QStringLiteral("Grid"), QStringLiteral("gridModeButton"), this);
    m_listButton = listingPill(QStringLiteral("List"), QStringLiteral("listModeButton"), this);
    head->addWidget(m_gridButton);
    head->addWidget(m_listButton);
    auto* add = new QPushButton(m_controller->listingAddButtonLabel(), this);
    add->setObjectName(QStringLiteral("addProductButton"));
    head->addWidget(add);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    head->addWidget(refresh);
    m_saveButton = new QPushButton(QStringLiteral("Save low stock alerts"), this);
    m_saveButton->setObjectName(QStringLiteral("saveThresholdsButton"));
    m_saveButton->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border-radius:6px;padding:6px 14px;}")
                                    .arg(AppColors::primary().name()));
    head->addWidget(m_saveButton);
    root->addLayout(head);

    if (!m_controller->hideProductTypeTabs())
        root->addWidget(kit::listingTabs(productTypeTabs(m_controller.get()), this));
    root->addWidget(kit::listingTabs(productCategoryTabs(m_controller.get()), this));

    m_stack = new QStackedWidget(this);
    m_status = new QLabel(QStringLiteral("Loading products…"), m_stack);
    m_status->setObjectName(QStringLiteral("listingStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_status);

    auto* errorPanel = new QWidget(m_stack);
    auto* errorLayout = new QVBoxLayout(errorPanel);
    errorLayout->addStretch();
    m_errorLabel = new QLabel(errorPanel);
    m_errorLabel->setObjectName(QStringLiteral("loadErrorLabel"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    errorLayout->addWidget(m_errorLabel);
    auto* retry = new QPushButton(QStringLiteral("Retry"), errorPanel);
    retry->setObjectName(QStringLiteral("retryButton"));
    errorLayout->addWidget(retry, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_stack->addWidget(errorPanel);

    m_grid = new ProductCardGrid(m_stack);
    m_stack->addWidget(m_grid);

    auto* tablePanel = new QWidget(m_stack);
    auto* tableLayout = new QVBoxLayout(tablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_tableSource = std::make_unique<ProductTableSource>(m_controller.get());
    grid::DataTableAreaOptions options;
    options.widths = {{QStringLiteral("name"), 260},
                      {QStringLiteral("type"), 120},
                      {QStringLiteral("category"), 180},
                      {QStringLiteral("status"), 130},
                      {grid::TableDesignUtil::kLowInventoryAlertColumn, 170},
                      {QStringLiteral("action"), 90}};
    options.columns = {grid::normalGridColumn(QStringLiteral("name"), QStringLiteral("Name"), true),
                       grid::normalGridColumn(QStringLiteral("type"), QStringLiteral("Type"), true),
                       grid::normalGridColumn(QStringLiteral("category"), QStringLiteral("Category"), true),
                       grid::normalGridColumn(QStringLiteral("status"), QStringLiteral("Status")),
                       grid::normalGridColumn(grid::TableDesignUtil::kLowInventoryAlertColumn, QStringLiteral("Low Stock Alert")),
                       grid::normalGridColumn(QStringLiteral("action"), QStringLiteral("Action"))};
    options.outerPadding = grid::listingTableOuterPadding();
    m_table = new grid::DataTableArea(m_tableSource.get(), m_tableLoading, options, tablePanel);
    m_table->setObjectName(QStringLiteral("productTable"));
    tableLayout->addWidget(m_table, 1);
    m_pager = new grid::QdPaginationBar(
        m_page, m_rowsPerPage,
        [this] {
            const int total = int(m_controller->shownCount());
            return (total + m_rowsPerPage.value() - 1) / std::max(1, m_rowsPerPage.value());
        },
        [this](int perPage) {
            m_rowsPerPage.set(perPage);
            m_page.set(0);
        },
        {}, tablePanel);
    tableLayout->addWidget(m_pager);
    m_stack->addWidget(tablePanel);
    root->addWidget(m_stack, 1);

    m_loadMore = new QPushButton(QStringLiteral("Load more"), this);
    m_loadMore->setObjectName(QStringLiteral("loadMoreButton"));
    root->addWidget(m_loadMore, 0, Qt::AlignHCenter);

    ProductsListingController* c = m_controller.get();
    connect(m_search, &QLineEdit::textEdited, this, [c](const QString& text) {
        c->searchText.text.set(text);
        c->filterList(text);
    });
    connect(refresh, &QPushButton::clicked, this, [c] { fw::spawn(c->refresh(), QStringLiteral("products.listing.refresh")); });
    connect(add, &QPushButton::clicked, this, [c] { fw::spawn(c->addNewRecord(), QStringLiteral("products.listing.add")); });
    connect(retry, &QPushButton::clicked, this, [c] { fw::spawn(c->refresh(), QStringLiteral("products.listing.retry")); });
    connect(m_loadMore, &QPushButton::clicked, this,
            [c] { fw::spawn(c->loadNextPage(), QStringLiteral("products.listing.more")); });
    connect(m_gridButton, &QPushButton::clicked, this, [c] { c->setDisplayMode(ProductsListingController::kGrid); });
    connect(m_listButton, &QPushButton::clicked, this, [c] { c->setDisplayMode(ProductsListingController::kList); });
    connect(m_saveButton, &QPushButton::clicked, this,
            [c] { fw::spawn(c->saveLowInventoryAlertChanges(), QStringLiteral("products.listing.save")); });
    connect(m_grid, &QListView::clicked, this, [c](const QModelIndex& index) {
        const QString id = index.data(ProductCardModel::ProductIdRole).toString();
        if (id.isEmpty())
            return;
        if (index.data(ProductCardModel::TypeRole).toString() == QLatin1String("CP"))
            fw::spawn(c->openCompositeCostForProduct(id), QStringLiteral("products.listing.cost"));
        else
            fw::spawn(c->openProductById(id), QStringLiteral("products.listing.open"));
    });
    connect(m_table->cellDelegate(), &grid::GridCellDelegate::actionTriggered, this,
            [this, c](const QModelIndex& index, const QString& action) {
                const int row = index.row();
                if (row < 0 || row >= m_tableSource->rowCount())
                    return;
                const QString id = m_tableSource->at(row).id;
                if (action == QLatin1String("cost"))
                    fw::spawn(c->openCompositeCostForProduct(id), QStringLiteral("products.listing.cost"));
                else if (action == QLatin1String("edit"))
                    fw::spawn(c->openProductById(id), QStringLiteral("products.listing.open"));
                else if (action == QLatin1String("delete"))
                    fw::spawn(c->deleteProduct(id), QStringLiteral("products.listing.delete"));
                else if (action == kVariationAction)
                    fw::spawn(c->openVariationLowAlertEditor(id), QStringLiteral("products.listing.variationAlerts"));
            });

    m_bindings += c->isLoading.subscribe([this](bool) { showState(); });
    m_bindings += c->loadError.subscribe([this](const QString&) { showState(); });
    m_bindings += c->displayMode.subscribe([this](const QString&) { showState(); });
    m_bindings += c->hasMore.subscribe([this](bool) { showState(); });
    m_bindings += c->hasLowInventoryAlertChanges.subscribe([this](bool) {
        showState();
        refreshTable();
    });
    m_bindings += c->categoryGroups.subscribe([this](const std::vector<CategoryGroup>& groups) {
        m_grid->setGroups(groups, &m_controller->tabViewProducts());
        // A shorter list never leaves the table on a page past its end.
        m_page.set(listing::clampPage(m_page.value(), int(m_controller->shownCount()), m_rowsPerPage.value()));
        refreshTable();
    });
    m_bindings += c->alertDraftRevision.subscribe([this](int) { refreshTable(); });
    m_bindings += m_page.subscribe([this](int) { refreshTable(); });
    m_bindings += m_rowsPerPage.subscribe([this](int) { refreshTable(); });
    m_grid->setGroups(c->categoryGroups.value(), &c->tabViewProducts());
    refreshTable();
    showState();
}

ProductsListingWebView::~ProductsListingWebView() = default;

QWidget* ProductsListingWebView::page(const fw::RouteContext& ctx)
{
    auto controller = ctx.find<ProductsListingController>();
    auto* view = new ProductsListingWebView(controller);
    if (fw::Navigator* navigator = ctx.navigator()) {
        std::weak_ptr<ProductsListingController> weak = controller;
        navigator->setBackGuard(ctx.id, [weak]() -> QCoro::Task<bool> {
            auto c = weak.lock();
            if (!c)
                co_return true;
            auto asked = c->confirmDiscardDrafts();
            const bool go = co_await std::move(asked);
            co_return go;
        });
    }
    return view;
}

void ProductsListingWebView::refreshTable()
{
    m_tableSource->setPage(m_page.value(), m_rowsPerPage.value());
    m_pager->rebuild();
}

void ProductsListingWebView::showState()
{
    const auto& c = *m_controller;
    const bool list = c.displayMode.value() == ProductsListingController::kList;
    m_gridButton->setChecked(!list);
    m_listButton->setChecked(list);
    m_saveButton->setVisible(list && c.showLowInventoryAlertColumn() && c.hasLowInventoryAlertChanges.value());
    m_loadMore->setVisible(c.hasMore.value() && !c.isLoading.value() && c.loadError.value().isEmpty());
    if (!c.loadError.value().isEmpty()) {
        m_errorLabel->setText(c.loadError.value());
        m_stack->setCurrentIndex(1);
    } else if (c.isLoading.value() && c.productCount() == 0) {
        m_stack->setCurrentIndex(0);
    } else {
        m_stack->setCurrentIndex(list ? 3 : 2);
    }
}
