/*
 * Builds the phone's product list by filling one options record for the kit's listing page, mostly
 * with lambdas that read or call the shared controller. The page's callbacks create the card grid
 * and the type picker, which are kept in members so that the view's own subscriptions can update
 * them. Changed groups go to the grid, while a change of type rebuilds the picker's menu. Those
 * lambdas hold a raw controller pointer, so the destructor tears down subscriptions and child
 * widgets while the controller is still held.
 */
#include "app/modules/products_listing/mobile/views/manage_product_view.h"

#include "app/custom_widgets/controls/themed_looks.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/modules/products_listing/shared/widgets/product_card_grid.h"
#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "app/modules/products_listing/web/views/raw_material_popup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/navigator.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// A card's picture block: as high as a card's picture (half the screen less 20, which is the
// cell's width less 10), whatever width the column gives it.
class PictureSkeleton : public QWidget {
public:
    // The shimmer box is a child without a layout, so resizeEvent has to place it by hand.
    explicit PictureSkeleton(QWidget* parent) : QWidget(parent), m_box(new ShimmerBox(0, 60, 10, this))
    {
        setObjectName(QStringLiteral("productCardPictureSkeleton"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // The width less 10, but not under 60: a width of 160 gives 150, a width of 50 gives 60.
    int heightForWidth(int width) const override { return std::max(60, width - 10); }
    QSize sizeHint() const override { return {160, heightForWidth(160)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Qt keeps setGeometry within a widget's minimum and maximum size, so the fixed height
        // must be moved to the new value first, or the box would stay at the old one.
        m_box->setFixedHeight(heightForWidth(width()));
        m_box->setGeometry(0, 0, width(), heightForWidth(width()));
    }

private:
    ShimmerBox* m_box;
};

// Eight placeholder cards in the grid's two columns while the list loads: the picture block, then
// a name and two shorter lines.
QWidget* productCardsSkeleton(QWidget* parent)
{
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("productCardsSkeleton"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(10);
    for (int i = 0; i < 8; ++i) {
        auto* card = new QWidget(grid);
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(8);
        lines->addWidget(new PictureSkeleton(card));
        for (const qreal height : {14.0, 12.0, 12.0})
            lines->addWidget(new ShimmerBox(0, height, 4, card));
        // Two cards to a row: card 5 lands in row 2, column 1.
        cells->addWidget(card, i / 2, i % 2);
    }
    // The eight cards fill rows 0 to 3; the stretch on the empty row 4 takes the spare height and
    // keeps them at the top.
    cells->setRowStretch(4, 1);
    return grid;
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

    kit::ListingPageOptions o = kit::listingOptions(
        QStringLiteral("product"), c->listingScreenTitle(),
        [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("products.manage.back")); }, QStringLiteral("productListing"));
    o.actionsRow = true;
    kit::ListingAction add{QStringLiteral("+  ") + c->listingAddButtonLabel(), QStringLiteral("addProductChip"),
                           [c] { fw::spawn(c->addNewRecord(), QStringLiteral("products.manage.add")); }};
    // Asked through a lambda, unlike Delete All below, so the chip is not fixed by what held when
    // the screen was built.
    add.shownWhen = [c] { return c->mayViewListing(); };
    o.actions = {add, {QStringLiteral("⟳  Refresh"), QStringLiteral("refreshChip"), [c] {
                           fw::spawn(c->refresh(), QStringLiteral("products.manage.refresh"));
                       }}};
    // Decided when the screen is built; the controller asks and checks the right again at the tap.
    if (c->offersDeleteAll())
        o.actions.insert(o.actions.begin(), kit::ListingAction{QStringLiteral("🗑  Delete All"), QStringLiteral("deleteAllProductsButton"), [c] {
                             fw::spawn(c->handleDeleteAllProducts(), QStringLiteral("products.manage.deleteAll"));
                         }});
    o.onSearch = [c](const QString& t) { c->onSearchChanged(t); };
    o.besideSearch = [this](QWidget* parent) { return typePicker(parent); };
    const kit::ListingTabs categories = productCategoryTabs(c);
    o.tabs = categories.tabs;
    o.selectedTab = categories.selected;
    o.onTab = categories.onTab;
    o.watchTabs = categories.watch;
    // Raw items have no categories; nor has a list that is loading, refused or empty.
    o.tabsShown = [c] {
        return !c->hideProductTypeTabs() && !c->categoryTabs.value().empty() && !c->isLoading.value()
            && c->loadError.value().isEmpty() && c->shownCount() > 0
            && c->selectedProductTypeTab.value().key != QLatin1String("RM");
    };
    o.isLoading = [c] { return c->isLoading.value(); };
    o.skeleton = productCardsSkeleton;
    o.skeletonOverRowView = true;
    // A refusal stands in the list's place; a failed load is the listing's toast.
    o.error = [c] { return c->loadError.value(); };
    // Both must hold: a count above zero with no groups does not bring up the empty state.
    o.isEmpty = [c] { return c->categoryGroups.value().empty() && c->shownCount() == 0; };
    o.rowView = [this, c](QWidget* parent) -> QWidget* {
        // Kept in the member because the footer callback and the groups subscription below use it
        // without a test.
        m_grid = new ProductCardGrid(parent, true);
        // Filled at once with the present groups, since the subscription that follows later
        // changes is made after the page. The products are passed by address and belong to the
        // controller.
        m_grid->setGroups(c->categoryGroups.value(), &c->tabViewProducts());
        m_grid->onOpen = [c](const QString& id) { fw::spawn(c->openProductById(id), QStringLiteral("products.manage.open")); };
        m_grid->onCost = [c](const QString& id) {
            fw::spawn(c->showCompositeProductCostPopup(id), QStringLiteral("products.manage.cost"));
        };
        m_grid->onLongPress = [c](const QString& id) {
            // Tested when the press happens: only a system administrator may delete from here.
            if (ProductsListingController::offersDelete())
                fw::spawn(c->deleteProduct(id), QStringLiteral("products.manage.delete"));
        };
        return m_grid;
    };
    // A running load counts as more, so the row stays in place for its spinner even if hasMore
    // drops meanwhile.
    o.hasMore = [c] { return c->hasMore.value() || c->isLoadingMore.value(); };
    o.moreBusy = [c] { return c->isLoadingMore.value(); };
    o.moreSpinner = true;
    // The button, or its spinner, ends the scrolling list after the last group.
    o.moreAfterRows = [this](QWidget* more) { m_grid->setFooter(more); };
    o.moreText = [] { return QStringLiteral("⌄  Load more products"); };
    o.onMore = [c] { fw::spawn(c->loadNextPage(), QStringLiteral("products.manage.more")); };
    // Lists the observables that the lambdas above read. A new lambda reading another one needs
    // its watch here, or the body will not follow it.
    o.watchBody = [c](fw::Region& body) {
        body.watch(c->isLoading)
            .watch(c->isLoadingMore)
            .watch(c->hasMore)
            .watch(c->loadError)
            .watch(c->categoryGroups)
            .watch(c->categoryTabs)
            .watch(c->selectedCategoryTabIndex)
            .watch(c->selectedProductTypeTab);
    };
    // The type picker must have been made through besideSearch by the time this returns:
    // showPicker and rebuildTypeMenu below use its members without a test.
    root->addWidget(kit::listingPage(std::move(o), this));

    // The tab's products are read again with each change of groups, so the grid gets the two
    // together.
    m_bindings += c->categoryGroups.subscribe(
        [this](const std::vector<CategoryGroup>& groups) { m_grid->setGroups(groups, &m_controller->tabViewProducts()); });
    // While the list loads the picker's placeholder stands in its place.
    auto showPicker = [this](bool loading) {
        // Shows either the picker or its placeholder, or neither when the controller hides the
        // type tabs.
        const bool shown = !m_controller->hideProductTypeTabs();
        m_typePicker->setVisible(shown && !loading);
        m_typePickerLoading->setVisible(shown && loading);
    };
    m_bindings += c->isLoading.subscribe(showPicker);
    // Sets the starting state: typePicker() leaves the placeholder hidden, which does not suit a
    // list that is already loading.
    showPicker(c->isLoading.value());
    m_bindings += c->selectedProductTypeTab.subscribe([this](const ProductTypeTab&) { rebuildTypeMenu(); });
    rebuildTypeMenu();
}

// Puts the picker and its placeholder in one holder, so they can take turns in the same place
// beside the search, and stores both in members. The button's text and menu come later, from
// rebuildTypeMenu.
QWidget* ManageProductView::typePicker(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The placeholder: a bordered box 120 by 52 with a shimmering bar and circle.
    QFrame* loading = kit::listing_card::outlined(false, holder);
    loading->setObjectName(QStringLiteral("productTypePickerSkeleton"));
    loading->setFixedSize(120, 52);
    auto* inside = new QHBoxLayout(loading);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->addWidget(new ShimmerBox(0, 14, 4, loading), 1, Qt::AlignVCenter);
    inside->addSpacing(8);
    // A corner radius of 10 on a box of 20 by 20 makes the circle.
    inside->addWidget(new ShimmerBox(20, 20, 10, loading), 0, Qt::AlignVCenter);
    row->addWidget(loading);
    m_typePickerLoading = loading;
    m_typePicker = new QToolButton(holder);
    row->addWidget(m_typePicker);
    m_typePicker->setObjectName(QStringLiteral("productTypePicker"));
    // Pressing the button anywhere opens the menu, so it needs no click handler of its own.
    m_typePicker->setPopupMode(QToolButton::InstantPopup);
    m_typePicker->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_typePicker->setMinimumSize(112, 52);
    // Qt's own menu arrow is removed because rebuildTypeMenu writes one into the button's text.
    m_typePicker->setStyleSheet(QStringLiteral("QToolButton{border:1px solid %1;border-radius:8px;padding:0 10px;background:%2;}"
                                               "QToolButton::menu-indicator{image:none;width:0;}")
                                    .arg(AppColors::instance().borderSoft.name(), AppColors::instance().cardSurface.name()));
    m_typePicker->setVisible(!m_controller->hideProductTypeTabs());
    m_typePickerLoading->setVisible(false);
    // The holder's own visibility is decided here once; showPicker switches only the two widgets
    // inside it.
    holder->setVisible(!m_controller->hideProductTypeTabs());
    return holder;
}

ManageProductView::~ManageProductView()
{
    // Subscriptions go first, so no change can reach a grid that is being destroyed. The children
    // follow here because QWidget's destructor would delete them only after the members, when the
    // controller their lambdas point to may be gone.
    m_bindings.clear();
    // Direct children only: each deletes its own descendants, so a list that held those too would
    // delete them twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Makes a whole new menu for the current type instead of moving the mark in the old one; the
// constructor calls it once, and each change of the selected type calls it again.
void ManageProductView::rebuildTypeMenu()
{
    ProductsListingController* c = m_controller.get();
    m_typePicker->setText(c->selectedProductTypeTab.value().label + QStringLiteral("  ▾"));
    // Parented to the button because setMenu does not take ownership.
    auto* menu = new QMenu(m_typePicker);
    menu->setObjectName(QStringLiteral("productTypeMenu"));
    // The selected type is the menu's one checked item, drawn in the primary colour.
    kitlooks::choiceMenu(menu);
    for (const ProductTypeTab& tab : c->productTypeTabs()) {
        const bool selected = tab == c->selectedProductTypeTab.value();
        QAction* a = menu->addAction((selected ? QStringLiteral("✓ ") : QStringLiteral("   ")) + tab.label);
        a->setObjectName(QStringLiteral("productType_") + tab.key);
        // Only the selected item is checkable, so tapping another cannot toggle a mark on it; the
        // mark moves when the menu is rebuilt.
        a->setCheckable(selected);
        a->setChecked(selected);
        QFont f = a->font();
        f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
        a->setFont(f);
        // The tab is captured by value, since the loop's reference is gone by the time the item is
        // tapped.
        connect(a, &QAction::triggered, this, [c, tab] { c->onProductTabClicked(tab); });
    }
    // Deleted later, not at once: this may be running inside the old menu's own triggered signal,
    // and the menu must survive until that returns.
    if (QMenu* old = m_typePicker->menu())
        old->deleteLater();
    m_typePicker->setMenu(menu);
}
