#include "app/modules/storefront/web/views/storefront_menu_view.h"

#include "app/core/utils/storefront_cart_rules.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_more_info_view_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/list_model.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/row_delegate.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kRowHeight = 76;
constexpr int kControlWidth = 120;

struct MenuRow {
    bool header = false;
    QString title;
    QString description;
    QString priceText;
    Product product;
    int64_t count = 0;
    bool needsChoices = false;
};

class MenuRowDelegate final : public fw::RowDelegate<MenuRow> {
public:
    MenuRowDelegate() : fw::RowDelegate<MenuRow>(kRowHeight) {}

protected:
    void paintRow(QPainter* p, const QStyleOptionViewItem& option, const MenuRow& row) const override
    {
        const AppColors& c = AppColors::instance();
        const QRect r = option.rect.adjusted(12, 4, -12, -4);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (row.header) {
            QFont f = option.font;
            f.setPointSize(13);
            f.setBold(true);
            p->setFont(f);
            p->setPen(c.black);
            drawElided(p, r.adjusted(0, 20, 0, 0), row.title);
            p->restore();
            return;
        }
        p->setPen(c.borderSoft);
        p->setBrush(c.cardSurface);
        p->drawRoundedRect(r, 10, 10);
        const QRect text = r.adjusted(14, 8, -kControlWidth - 10, -8);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(c.black);
        drawElided(p, QRect(text.left(), text.top(), text.width(), 20), row.title);
        f.setBold(false);
        f.setPointSizeF(f.pointSizeF() * 0.9);
        p->setFont(f);
        p->setPen(c.shade600);
        drawElided(p, QRect(text.left(), text.top() + 20, text.width(), 18), row.description);
        p->setPen(AppColors::primary());
        f.setBold(true);
        p->setFont(f);
        drawElided(p, QRect(text.left(), text.top() + 40, text.width(), 18), row.priceText);
        // The quantity control: "+" alone, or "−  n  +" once the product is in the cart.
        const QRect control(r.right() - kControlWidth, r.center().y() - 16, kControlWidth - 12, 32);
        p->setPen(Qt::NoPen);
        p->setBrush(AppColors::primary());
        p->drawRoundedRect(control, 16, 16);
        p->setPen(Qt::white);
        if (row.count > 0) {
            p->drawText(control.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("−"));
            p->drawText(control, Qt::AlignCenter, QString::number(row.count));
            p->drawText(control.adjusted(0, 0, -8, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+"));
        } else {
            p->drawText(control, Qt::AlignCenter, row.needsChoices ? QStringLiteral("Choose  +") : QStringLiteral("Add  +"));
        }
        p->restore();
    }
};

} // namespace

struct VkSfrRestaurantsItemsListingMobView::Parts {
    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> controller;
    fw::ListModel<MenuRow> model{[](const MenuRow& r) { return QVariant(r.title); }};
    MenuRowDelegate delegate;
    QListView* list = nullptr;
    QLabel* name = nullptr;
    QLabel* area = nullptr;
    QLabel* status = nullptr;
    QPushButton* heart = nullptr;
    QLabel* cartSummary = nullptr;
    QPushButton* cartButton = nullptr;
    QHBoxLayout* tabs = nullptr;
    std::vector<QPushButton*> tabButtons;
    QPoint pressAt;
    fw::SubscriptionBag bindings;

    std::vector<MenuRow> rows() const
    {
        std::vector<MenuRow> out;
        for (const MenuCategoryGroup& g : controller->categoryGroups.value()) {
            MenuRow h;
            h.header = true;
            h.title = g.title;
            out.push_back(std::move(h));
            for (const auto& entry : g.items) {
                if (entry.empty())
                    continue;
                const Product& first = entry.front();
                MenuRow r;
                r.product = first;
                const QString base = first.baseCatalogProductName.trimmed();
                r.title = base.isEmpty() ? first.productName : base;
                r.description = first.description.trimmed();
                r.priceText = entry.size() > 1 ? QStringLiteral("from ") + storefront::amountText(first.sellingPrice)
                                               : storefront::amountText(first.sellingPrice);
                r.count = controller->getItemCartCount(first);
                r.needsChoices = storefront::needsChoices(first) || entry.size() > 1;
                out.push_back(std::move(r));
            }
        }
        return out;
    }
    void refreshRows() { model.assign(rows()); }
    void refreshCart()
    {
        const QString count = controller->cartItemCountText.value();
        cartSummary->setText((count.isEmpty() ? QStringLiteral("0") : count) + QStringLiteral(" items · Rs. ")
                             + controller->cartTotalText.value());
        cartButton->setEnabled(!count.isEmpty() && count != QLatin1String("0"));
    }
    void refreshTabs(QWidget* owner)
    {
        for (QPushButton* b : tabButtons)
            delete b;
        tabButtons.clear();
        for (const auto& tab : controller->subCategoryTabs.value()) {
            auto* b = sfui::quietButton(tab.name, owner, "menuTab");
            b->setCheckable(true);
            b->setChecked(tab.id == controller->selectedSubCategoryKey.value());
            const QString id = tab.id;
            auto c = controller;
            QObject::connect(b, &QPushButton::clicked, owner, [this, c, id, b] {
                c->onSubCategoryClick(id, false);
                for (QPushButton* other : tabButtons)
                    other->setChecked(other == b);
            });
            tabs->insertWidget(tabs->count() - 1, b);
            tabButtons.push_back(b);
        }
    }
};

VkSfrRestaurantsItemsListingMobView::VkSfrRestaurantsItemsListingMobView(
    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> controller, QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("VkSfrRestaurantsItemsListingMobView"));
    sfui::stylePage(this);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 12);
    root->setSpacing(8);

    auto* header = sfui::card(this);
    auto* headerRow = new QHBoxLayout(header);
    auto* names = new QVBoxLayout();
    p.name = sfui::label(p.controller->business.name, header, 16, true, "restaurantName");
    p.area = sfui::label({}, header, 10, false, "deliveryArea");
    p.status = sfui::label({}, header, 10, false, "menuStatus");
    names->addWidget(p.name);
    names->addWidget(p.area);
    names->addWidget(p.status);
    headerRow->addLayout(names, 1);
    auto* info = sfui::quietButton(QStringLiteral("ⓘ Info"), header, "restaurantInfoButton");
    headerRow->addWidget(info);
    auto* reviews = sfui::quietButton(QStringLiteral("★ Reviews"), header, "restaurantReviewsButton");
    headerRow->addWidget(reviews);
    p.heart = sfui::quietButton(QStringLiteral("♡ Favourite"), header, "favouriteButton");
    headerRow->addWidget(p.heart);
    root->addWidget(header);

    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("menuSearch"));
    search->setPlaceholderText(QStringLiteral("Search the menu"));
    root->addWidget(search);

    auto* tabStrip = new QWidget(this);
    p.tabs = new QHBoxLayout(tabStrip);
    p.tabs->setContentsMargins(0, 0, 0, 0);
    p.tabs->addStretch();
    auto* tabScroll = new QScrollArea(this);
    tabScroll->setWidget(tabStrip);
    tabScroll->setWidgetResizable(true);
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setFixedHeight(52);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->addWidget(tabScroll);

    p.list = new QListView(this);
    p.list->setObjectName(QStringLiteral("menuList"));
    fw::setUpRowView(p.list, &p.model, &p.delegate);
    p.list->setSelectionMode(QAbstractItemView::NoSelection);
    p.list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    root->addWidget(p.list, 1);

    auto* bar = sfui::card(this);
    auto* barRow = new QHBoxLayout(bar);
    p.cartSummary = sfui::label({}, bar, 11, true, "cartSummary");
    barRow->addWidget(p.cartSummary, 1);
    p.cartButton = sfui::primaryButton(QStringLiteral("View cart"), bar, "viewCartButton");
    barRow->addWidget(p.cartButton);
    root->addWidget(bar);

    auto c = p.controller;
    Parts* parts = &p;
    p.bindings += c->categoryGroups.subscribe([parts](const auto&) { parts->refreshRows(); });
    p.bindings += c->cartRevision.subscribe([parts](const auto&) {
        parts->refreshRows();
        parts->refreshCart();
    });
    p.bindings += c->cartTotalText.subscribe([parts](const auto&) { parts->refreshCart(); });
    p.bindings += c->subCategoryTabs.subscribe([this, parts](const auto&) { parts->refreshTabs(this); });
    p.bindings += c->distanceText.subscribe([parts](const QString& text) {
        parts->area->setText(text.isEmpty() ? QString() : QStringLiteral("Delivers to your area · ") + text);
    });
    p.bindings += c->favouriteBusinessIds.subscribe([parts, c](const auto&) {
        parts->heart->setText(c->isFavourite() ? QStringLiteral("♥ Favourite") : QStringLiteral("♡ Favourite"));
    });
    const auto status = [parts, c] {
        if (c->isLoading.value())
            parts->status->setText(QStringLiteral("Loading the menu…"));
        else
            parts->status->setText(c->loadError.value());
    };
    p.bindings += c->isLoading.subscribe([status](bool) { status(); });
    p.bindings += c->loadError.subscribe([status](const QString&) { status(); });
    connect(info, &QPushButton::clicked, this, [c] {
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        // Every opening starts from a fresh controller.
        auto panel = std::make_shared<RestaurantMoreInfoViewController>(c->business);
        fw::PopupOptions options;
        options.bindings.push_back([panel](const fw::RouteContext& ctx) { ctx.registry().put(panel); });
        (void)navigator->openDialog(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new RestaurantMoreInfoView(ctx.find<RestaurantMoreInfoViewController>());
            },
            std::move(options));
    });
    connect(reviews, &QPushButton::clicked, this, [c] {
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            return;
        auto popup = std::make_shared<RestaurantReviewsPopupController>(c->sourceForScreens(), c->business.id, c->business.name);
        fw::PopupOptions options;
        options.bindings.push_back([popup](const fw::RouteContext& ctx) { ctx.registry().put(popup); });
        (void)navigator->openDialog(
            [](const fw::RouteContext& ctx) -> QWidget* {
                return new RestaurantReviewsPopupView(ctx.find<RestaurantReviewsPopupController>());
            },
            std::move(options));
    });
    connect(search, &QLineEdit::textChanged, this, [c](const QString& text) { c->filterList(text); });
    connect(p.heart, &QPushButton::clicked, this, [c] { fw::spawn(c->toggleFavourite(), QStringLiteral("storefront.heart")); });
    connect(p.cartButton, &QPushButton::clicked, this,
            [c] { fw::spawn(c->navigateToCheckout(), QStringLiteral("storefront.cart")); });
    p.list->viewport()->installEventFilter(this);
    connect(p.list, &QListView::clicked, this, [parts, c](const QModelIndex& index) {
        const MenuRow* row = parts->model.rowAt(index.row());
        if (!row || row->header)
            return;
        const QRect rect = parts->list->visualRect(index);
        const bool minus = row->count > 0 && !row->needsChoices && parts->pressAt.x() < rect.right() - kControlWidth / 2 - 12
            && parts->pressAt.x() > rect.right() - kControlWidth - 12;
        if (minus) {
            c->handleMinusClick(row->product);
            return;
        }
        if (c->handlePlusClick(row->product) == VkSfrRestaurantsItemsListingMobController::Plus::openDetail)
            fw::spawn(c->showMultipleProductsOnPopup(c->entryOf(row->product)), QStringLiteral("storefront.detail"));
    });
    p.refreshRows();
    p.refreshCart();
    p.refreshTabs(this);
    status();
    c->distanceText.refresh();
    c->favouriteBusinessIds.refresh();
}

VkSfrRestaurantsItemsListingMobView::~VkSfrRestaurantsItemsListingMobView() = default;

bool VkSfrRestaurantsItemsListingMobView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_parts->pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    return QWidget::eventFilter(watched, event);
}

QWidget* VkSfrRestaurantsItemsListingMobView::page(const fw::RouteContext& ctx)
{
    return new VkSfrRestaurantsItemsListingMobView(ctx.find<VkSfrRestaurantsItemsListingMobController>());
}
