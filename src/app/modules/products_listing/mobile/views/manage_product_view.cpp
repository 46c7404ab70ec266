#include "app/modules/products_listing/mobile/views/manage_product_view.h"

#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

namespace {

QLabel* phoneListingLabel(const QString& text, QWidget* parent, int px, QFont::Weight weight = QFont::Normal)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    return l;
}

QPushButton* phoneListingChip(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton{border:1px solid %1;border-radius:16px;padding:6px 12px;background:%2;color:%3;}")
            .arg(AppColors::primary().name(), colourAtOpacity(AppColors::primary(), 0.08).name(QColor::HexArgb),
                 AppColors::primary().name()));
    return b;
}

} // namespace

ManageProductView::ManageProductView(std::shared_ptr<ProductsListingController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    setObjectName(QStringLiteral("ManageProductView"));
    ProductsListingController* c = m_controller.get();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 8, 12, 8);
    root->setSpacing(8);

    // App bar: back, title, then the action chips.
    auto* bar = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(QStringLiteral("‹"));
    back->setAutoRaise(true);
    QFont bf = back->font();
    bf.setPixelSize(26);
    back->setFont(bf);
    bar->addWidget(back);
    auto* title = phoneListingLabel(c->listingScreenTitle(), this, 19, QFont::Bold);
    title->setObjectName(QStringLiteral("listingTitle"));
    bar->addWidget(title, 1);
    root->addLayout(bar);
    auto* chips = new QHBoxLayout;
    auto* add = phoneListingChip(QStringLiteral("+  ") + c->listingAddButtonLabel(), QStringLiteral("addProductChip"), this);
    auto* refresh = phoneListingChip(QStringLiteral("⟳  Refresh"), QStringLiteral("refreshChip"), this);
    chips->addWidget(add);
    chips->addWidget(refresh);
    chips->addStretch();
    root->addLayout(chips);

    // Search, with the type picker beside it.
    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("productSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search..."));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(44);
    searchRow->addWidget(m_search, 1);
    m_typePicker = new QToolButton(this);
    m_typePicker->setObjectName(QStringLiteral("productTypePicker"));
    m_typePicker->setPopupMode(QToolButton::InstantPopup);
    m_typePicker->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_typePicker->setMinimumSize(112, 44);
    m_typePicker->setStyleSheet(QStringLiteral("QToolButton{border:1px solid %1;border-radius:8px;padding:0 10px;background:%2;}"
                                               "QToolButton::menu-indicator{image:none;width:0;}")
                                    .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name()));
    m_typePicker->setVisible(!c->hideProductTypeTabs());
    searchRow->addWidget(m_typePicker);
    root->addLayout(searchRow);

    m_categoryStrip = kit::listingTabs(productCategoryTabs(c), this);
    m_categoryStrip->setObjectName(QStringLiteral("categoryTabStrip"));
    root->addWidget(m_categoryStrip);

    m_stack = new QStackedWidget(this);
    m_loading = phoneListingLabel(QStringLiteral("Loading products…"), m_stack, 14);
    m_loading->setObjectName(QStringLiteral("productsLoading"));
    m_loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_loading);
    m_grid = new ProductCardGrid(m_stack, true);
    m_stack->addWidget(m_grid);
    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("noRecordView"));
    {
        auto* v = new QVBoxLayout(m_empty);
        v->addStretch();
        for (auto* l : {phoneListingLabel(QStringLiteral("No Record Found"), m_empty, 17, QFont::DemiBold),
                        phoneListingLabel(QStringLiteral("We couldn't find any activity at this moment"), m_empty, 13)}) {
            l->setAlignment(Qt::AlignCenter);
            l->setWordWrap(true);
            v->addWidget(l);
        }
        v->addStretch();
    }
    m_stack->addWidget(m_empty);
    m_error = new QWidget(m_stack);
    {
        auto* v = new QVBoxLayout(m_error);
        v->addStretch();
        m_errorText = phoneListingLabel(QString(), m_error, 14);
        m_errorText->setObjectName(QStringLiteral("loadErrorLabel"));
        m_errorText->setAlignment(Qt::AlignCenter);
        m_errorText->setWordWrap(true);
        v->addWidget(m_errorText);
        auto* retry = phoneListingChip(QStringLiteral("Retry"), QStringLiteral("retryButton"), m_error);
        v->addWidget(retry, 0, Qt::AlignCenter);
        v->addStretch();
        connect(retry, &QPushButton::clicked, this, [c] { fw::spawn(c->refresh(), QStringLiteral("products.manage.retry")); });
    }
    m_stack->addWidget(m_error);
    root->addWidget(m_stack, 1);
    m_loadMore = new QPushButton(QStringLiteral("⌄  Load more products"), this);
    m_loadMore->setObjectName(QStringLiteral("loadMoreProducts"));
    m_loadMore->setFlat(true);
    m_loadMore->setStyleSheet(QStringLiteral("QPushButton{color:%1;padding:8px;}").arg(AppColors::primary().name()));
    root->addWidget(m_loadMore);

    connect(back, &QToolButton::clicked, this,
            [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("products.manage.back")); });
    connect(add, &QPushButton::clicked, this, [c] { fw::spawn(c->addNewRecord(), QStringLiteral("products.manage.add")); });
    connect(refresh, &QPushButton::clicked, this, [c] { fw::spawn(c->refresh(), QStringLiteral("products.manage.refresh")); });
    connect(m_search, &QLineEdit::textChanged, this, [c](const QString& t) { c->onSearchChanged(t); });
    connect(m_loadMore, &QPushButton::clicked, this,
            [c] { fw::spawn(c->loadNextPage(), QStringLiteral("products.manage.more")); });
    m_grid->onOpen = [c](const QString& id) { fw::spawn(c->openProductById(id), QStringLiteral("products.manage.open")); };
    m_grid->onCost = [c](const QString& id) {
        fw::spawn(c->showCompositeProductCostPopup(id), QStringLiteral("products.manage.cost"));
    };
    m_grid->onLongPress = [c](const QString& id) {
        // Tested when the press happens: only a system administrator may delete from here.
        if (ProductsListingController::offersDelete())
            fw::spawn(c->deleteProduct(id), QStringLiteral("products.manage.delete"));
    };

    m_bindings += c->isLoading.subscribe([this](bool) { showState(); });
    m_bindings += c->isLoadingMore.subscribe([this](bool) { showState(); });
    m_bindings += c->hasMore.subscribe([this](bool) { showState(); });
    m_bindings += c->loadError.subscribe([this](const QString&) { showState(); });
    m_bindings += c->categoryGroups.subscribe([this](const auto&) { showState(); });
    m_bindings += c->categoryTabs.subscribe([this](const auto&) { showState(); });
    m_bindings += c->selectedCategoryTabIndex.subscribe([this](int) { showState(); });
    m_bindings += c->selectedProductTypeTab.subscribe([this](const ProductTypeTab&) {
        rebuildTypeMenu();
        showState();
    });
    rebuildTypeMenu();
    showState();
}

ManageProductView::~ManageProductView() = default;

QWidget* ManageProductView::page(const fw::RouteContext& ctx)
{
    return new ManageProductView(ctx.find<ProductsListingController>());
}

void ManageProductView::rebuildTypeMenu()
{
    ProductsListingController* c = m_controller.get();
    m_typePicker->setText(c->selectedProductTypeTab.value().label + QStringLiteral("  ▾"));
    auto* menu = new QMenu(m_typePicker);
    menu->setObjectName(QStringLiteral("productTypeMenu"));
    for (const ProductTypeTab& tab : c->productTypeTabs()) {
        const bool selected = tab == c->selectedProductTypeTab.value();
        QAction* a = menu->addAction((selected ? QStringLiteral("✓ ") : QStringLiteral("   ")) + tab.label);
        a->setObjectName(QStringLiteral("productType_") + tab.key);
        QFont f = a->font();
        f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
        a->setFont(f);
        connect(a, &QAction::triggered, this, [c, tab] { c->onProductTabClicked(tab); });
    }
    if (QMenu* old = m_typePicker->menu())
        old->deleteLater();
    m_typePicker->setMenu(menu);
}

void ManageProductView::showState()
{
    ProductsListingController* c = m_controller.get();
    const bool loading = c->isLoading.value();
    m_typePicker->setEnabled(!loading);
    const bool failed = !loading && !c->loadError.value().isEmpty();
    const bool empty = c->categoryGroups.value().empty() && c->shownCount() == 0;
    m_categoryStrip->setVisible(!c->hideProductTypeTabs() && !c->categoryTabs.value().empty() && !loading && !failed
                                && c->shownCount() > 0 && c->selectedProductTypeTab.value().key != QLatin1String("RM"));
    if (loading)
        m_stack->setCurrentWidget(m_loading);
    else if (failed) {
        m_errorText->setText(c->loadError.value());
        m_stack->setCurrentWidget(m_error);
    } else if (empty)
        m_stack->setCurrentWidget(m_empty);
    else {
        m_grid->setGroups(c->categoryGroups.value(), &c->tabViewProducts());
        m_stack->setCurrentWidget(m_grid);
    }
    m_loadMore->setVisible(!loading && !failed && (c->hasMore.value() || c->isLoadingMore.value()));
    m_loadMore->setEnabled(!c->isLoadingMore.value());
    m_loadMore->setText(c->isLoadingMore.value() ? QStringLiteral("Loading…") : QStringLiteral("⌄  Load more products"));
}
