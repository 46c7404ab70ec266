#include "app/modules/sales_history/views/sales_history_view.h"

#include "app/core/constants/app_enums.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/shell/theme/app_colors.h"
#include "framework/async.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace sales_history_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

QString money(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

QLabel* cell(const QString& text, int width, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// One order: number, date, customer, status, total and "View"; a click or Enter opens it.
QWidget* orderRow(SalesHistoryController* c, const Order& order, bool wide, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("salesOrder_") + QString::number(order.serialNo), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    const QString date = BusinessDateTime::toBusinessLocal(order.createdDate).toString(QStringLiteral("dd MMM yyyy, hh:mm AP"));
    const StatusConfig status = AppEnums::getStatusConfig(SalesHistoryLogic::netRefundOf(order) > 0, order.currentState);
    const ResolvedStatusPillColors pill =
        resolveStatusPillColors(status.stateBackgroundColor, status.stateTextColor, status.stateDotColor);
    if (wide) {
        h->addWidget(cell(AppUtils::formatOrderNumberWithHash(order.serialNo), 90, box, TextRole::BodyStrong));
        h->addWidget(cell(date, 170, box));
        h->addWidget(cell(order.receiverInfo.name, 150, box));
        h->addWidget(card::pill(status.currentState, pill.background, pill.foreground, box));
        h->addStretch(1);
        h->addWidget(cell(money(order.cart.cartGrandTotalAmount), 110, box, TextRole::Figure));
    } else {
        auto* v = new QVBoxLayout;
        auto* top = new QHBoxLayout;
        top->addWidget(card::text(AppUtils::formatOrderNumberWithHash(order.serialNo), TextRole::BodyStrong, box), 1);
        top->addWidget(card::pill(status.currentState, pill.background, pill.foreground, box));
        v->addLayout(top);
        v->addWidget(card::muted(date + QStringLiteral(" · ") + order.receiverInfo.name, TextRole::Label, box));
        h->addLayout(v, 1);
        h->addWidget(cell(money(order.cart.cartGrandTotalAmount), 0, box, TextRole::Figure));
    }
    h->addWidget(card::text(QStringLiteral("View ›"), TextRole::Label, box));
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, order, wide] { fw::spawn(c->open(order, wide), QStringLiteral("salesHistory.open")); });
    return box;
}

// The summary cards, in their order, redrawn after each load: one row on the desktop, rows of
// two on the phone so every figure reads in full.
QWidget* kpiStrip(SalesHistoryController* c, bool wide, QWidget* parent)
{
    auto* region = new fw::Region(
        [c, wide](QVBoxLayout* into) {
            auto* grid = new QGridLayout;
            grid->setSpacing(theme::space::m);
            const int columns = wide ? 7 : 2;
            int i = 0;
            for (const SalesKpi& kpi : c->kpis.value()) {
                QFrame* box = card::plain(into->parentWidget());
                box->setObjectName(QStringLiteral("salesKpi_") + kpi.key);
                auto* v = new QVBoxLayout(box);
                v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
                v->addWidget(card::muted(kpi.title, TextRole::Caption, box));
                QLabel* value = card::text(money(kpi.value), TextRole::Figure, box);
                value->setObjectName(QStringLiteral("salesKpiValue_") + kpi.key);
                v->addWidget(value);
                grid->addWidget(box, i / columns, i % columns);
                ++i;
            }
            into->addLayout(grid);
            QLabel* window = card::muted(c->windowText.value(), TextRole::Label, into->parentWidget());
            window->setObjectName(QStringLiteral("salesWindow"));
            into->addWidget(window);
            if (c->truncated.value()) {
                QLabel* cap = card::muted(QStringLiteral("Only the latest 5,000 orders of this period are counted."),
                                          TextRole::Label, into->parentWidget(), 600);
                cap->setObjectName(QStringLiteral("salesTruncated"));
                into->addWidget(cap);
            }
        },
        parent);
    region->setObjectName(QStringLiteral("salesKpis"));
    region->watch(c->kpis).watch(c->windowText).watch(c->truncated);
    return region;
}

} // namespace
} // namespace sales_history_view

SalesHistoryView::SalesHistoryView(const fw::RouteContext* ctx, std::shared_ptr<SalesHistoryController> controller,
                                   QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    const bool wide = ctx != nullptr;
    setObjectName(wide ? QStringLiteral("SalesHistoryWebView") : QStringLiteral("SalesHistoryView"));
    SalesHistoryController* c = m_controller.get();

    kit::ListingPageOptions o;
    o.names = QStringLiteral("sales");
    o.title = QStringLiteral("Sales History");
    if (!wide)
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("salesHistory.back")); };
    o.actions = {{QStringLiteral("⟳ Refresh"), QStringLiteral("salesRefresh"),
                  [c] { fw::spawn(c->refresh(), QStringLiteral("salesHistory.refresh")); }}};
    o.searchPlaceholder = QStringLiteral("Search...");
    o.tabs = [] {
        std::vector<kit::ListingTab> tabs;
        for (const SalesPeriod& p : SalesHistoryLogic::periods())
            tabs.push_back({p.key, p.label});
        return tabs;
    };
    o.selectedTab = [c] { return c->period.value(); };
    o.onTab = [c](const QString& key) { c->selectPeriod(key); };
    o.watchTabs = [c](fw::Region& tabs) { tabs.watch(c->period); };
    o.loadingText = QStringLiteral("Loading sales history…");
    o.cards = [c, wide](QVBoxLayout* into, QWidget* holder) {
        for (const Order& order : c->orders.rows.value())
            into->addWidget(sales_history_view::orderRow(c, order, wide, holder));
    };
    o.pager = [c] {
        const fw::Listing<Order>& l = c->orders;
        return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                 std::max(l.pageCount(), 1), l.rangeText()};
    };
    o.header = [c, wide](QWidget* parent) { return sales_history_view::kpiStrip(c, wide, parent); };
    kit::followListing(o, c->orders);
    QWidget* column = kit::listingPage(std::move(o), this);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    root->setSpacing(theme::space::xl);
    root->addWidget(column, 3);
    if (wide) {
        // The order a row opened, read-only, beside the list.
        m_panel = createOrderDetailPanel(*ctx, this);
        QWidget* side = m_panel->widget();
        side->setObjectName(QStringLiteral("salesOrderDetail"));
        side->setVisible(false);
        root->addWidget(side, 2);
        m_bindings += c->selected.subscribe([this, side](const std::optional<Order>& order) {
            side->setVisible(order.has_value());
            if (!order)
                return;
            OrderDetailPanelOptions options;
            options.enableStatusChange = false;
            options.enablePersonAssignment = false;
            options.showCustomerVerification = true;
            fw::spawn(m_panel->showOrder(*order, options), QStringLiteral("salesHistory.detail"));
        });
    }
}

SalesHistoryView::~SalesHistoryView() = default;

QWidget* SalesHistoryView::phonePage(const fw::RouteContext& ctx)
{
    return new SalesHistoryView(nullptr, ctx.find<SalesHistoryController>());
}

QWidget* SalesHistoryView::desktopPage(const fw::RouteContext& ctx)
{
    return new SalesHistoryView(&ctx, ctx.find<SalesHistoryController>());
}
