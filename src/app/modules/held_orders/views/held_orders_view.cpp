/*
 * Builds the held-orders page in two shapes over one controller: tappable cards with a back button
 * for the phone, and a paged table with row actions for the desktop. The constructor fills a set
 * of page options with closures that read the controller's current rows and selection, and watched
 * values make the page draw again when those change. Taps, long presses and buttons go back to the
 * controller, whose coroutines are started with fw::spawn. The dialogs that answer the
 * controller's questions are defined here as well, and the selection mode decides which actions
 * and title show.
 */
#include "app/modules/held_orders/views/held_orders_view.h"

#include "app/core/utils/app_utils.h"
#include "app/core/services/till_sale_port.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/layout/listing_captions.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/custom_widgets/visuals/loading_skeletons.h"
#include "app/modules/held_orders/shared/held_order_rules.h"
#include "app/modules/held_orders/shared/held_order_questions.h"
#include "app/modules/held_orders/shared/held_orders_controller.h"
#include "app/shell/frame/till_sale_at_sign_out.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace held_orders_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

const QString kTitle = QStringLiteral("Hold Order Management");

QString amountText(const Order& order)
{
    return AppUtils::getAmountWithCurrency(QString::number(order.cart.cartGrandTotalAmount));
}

// The card's object name comes from the serial number: 7 gives heldOrder_7.
QString cardName(const Order& order)
{
    return QStringLiteral("heldOrder_") + QString::number(order.serialNo);
}

// The phone's card: business, number and time, amount; a check in the well while selected.
QWidget* phoneCard(HeldOrdersController* c, const Order& order, QWidget* holder)
{
    QPushButton* box = card::tappable(cardName(order), holder);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::l, theme::space::xl, theme::space::l);
    // The check is read once, while the card is built, so a changed selection shows only after the
    // cards are built again; watchBody in the constructor sees to that.
    h->addWidget(card::well(c->isSelected(order) ? QStringLiteral("✓") : QStringLiteral("🏷"), box));
    auto* v = new QVBoxLayout;
    v->addWidget(card::text(order.senderInfo.name, TextRole::BodyStrong, box));
    auto* cols = new QHBoxLayout;
    cols->addLayout(card::captionOver(QStringLiteral("Order No:"), held_orders::orderNumberText(order), box), 1);
    cols->addLayout(card::captionOver(QStringLiteral("Time:"), held_orders::heldAtText(order), box), 1);
    v->addLayout(cols);
    h->addLayout(v, 1);
    h->addWidget(card::text(amountText(order), TextRole::Figure, box));
    card::passClicks(box);
    card::pressWithEnter(box);
    // With this policy Qt reports a long press or right click as customContextMenuRequested
    // instead of opening a menu, and that signal starts the selection.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    // The order is captured by value, since a reload can replace the rows while this card still
    // stands. With box as the context object the connection ends with the card.
    QObject::connect(box, &QWidget::customContextMenuRequested, box, [c, order] { c->enableSelectionMode(order); });
    // The mode is read at the moment of the click: the same tap marks or unmarks an order while
    // selecting and resumes it otherwise.
    QObject::connect(box, &QPushButton::clicked, box, [c, order] {
        if (c->selectionMode.value())
            c->toggleSelection(order);
        else
            fw::spawn(c->open(order), QStringLiteral("heldOrders.open"));
    });
    return box;
}

// These ids tie the buttons made in actionsCell to the branches of onRowAction; an id matching
// neither does nothing there.
const QString kResume = QStringLiteral("resume");
const QString kDelete = QStringLiteral("delete");

// Points into the listing's current rows, so the result holds only until they change and must be
// used at once or copied. Null for a row outside the page: with 10 rows, 0 to 9 are found and 10
// is not. The table can ask about a row that a reload has just taken away, so callers check.
const Order* orderOnRow(HeldOrdersController* c, int row)
{
    const std::vector<Order>& rows = c->orders.rows.value();
    return row >= 0 && row < int(rows.size()) ? &rows[size_t(row)] : nullptr;
}

// The desktop table: one page of the held orders, business, number, items, amount and time on
// one line each, then Resume and Delete. A tap on any other cell opens the order as Resume does.
kit::ListingTable desktopTable(HeldOrdersController* c, fw::Rx<int>* page)
{
    using grid::TableDesignUtil;
    kit::ListingTable t;
    t.objectName = QStringLiteral("heldOrdersTable");
    t.columns = {{QStringLiteral("businessName"), QStringLiteral("Business Name"), 120},
                 {QStringLiteral("orderNo"), QStringLiteral("Order No"), 100},
                 {QStringLiteral("items"), QStringLiteral("Items"), 60},
                 {QStringLiteral("totalAmount"), QStringLiteral("Total Amount"), 100},
                 {QStringLiteral("dateTime"), QStringLiteral("Date & Time"), 120}};
    t.rowCount = [c] { return int(c->orders.rows.value().size()); };
    // A row that is no longer there gives a row without cells.
    t.rowAt = [c](int row) {
        grid::DataGridRow out;
        const Order* order = orderOnRow(c, row);
        if (!order)
            return out;
        out.cells = {TableDesignUtil::normalDataGridCell(QStringLiteral("businessName"), order->senderInfo.name),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("orderNo"), held_orders::orderNumberText(*order)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("items"), QString::number(held_orders::itemCount(*order))),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("totalAmount"), amountText(*order)),
                     TableDesignUtil::normalDataGridCell(QStringLiteral("dateTime"), held_orders::heldAtText(*order))};
        return out;
    };
    t.loading = &c->orders.loading;
    // open() takes its order by value, so the coroutine keeps its own copy when the rows are
    // replaced while it waits.
    t.onRowTap = [c](int row) {
        if (const Order* order = orderOnRow(c, row))
            fw::spawn(c->open(*order), QStringLiteral("heldOrders.open"));
    };
    // The row number is ignored, because each row offers the same actions.
    t.actionsCell = [c](int) -> std::optional<grid::GridCell> {
        grid::ActionsCell cell;
        cell.actions.push_back({.id = kResume, .icon = grid::ActionIcon::Resume, .label = QStringLiteral("Resume Order")});
        // A delete is asked first: where nothing can ask, no Delete is offered.
        if (c->canAskQuestions())
            cell.actions.push_back(
                {.id = kDelete, .icon = grid::ActionIcon::Delete, .label = QStringLiteral("Delete Order"), .alert = true});
        return grid::GridCell{TableDesignUtil::kActionColumn, std::move(cell)};
    };
    t.actionsWidth = 80;
    t.onRowAction = [c](int row, const QString& id) {
        const Order* order = orderOnRow(c, row);
        if (!order)
            return;
        // Both actions work on the order at that row now. Delete goes through deleteHoldOrder,
        // which makes this row the whole selection before it asks.
        if (id == kResume)
            fw::spawn(c->open(*order), QStringLiteral("heldOrders.resume"));
        else if (id == kDelete)
            fw::spawn(c->deleteHoldOrder(*order), QStringLiteral("heldOrders.delete"));
    };
    fw::Listing<Order>* listing = &c->orders;
    // The pager works on the view's own page value, which the constructor keeps in step with the
    // listing. An empty list counts as one page, so the pager never has zero pages to show.
    t.pages = kit::ListingTablePages{page, &listing->pageSize, [listing] { return std::max(listing->pageCount(), 1); },
                                     [listing](int rows) { listing->setPageSize(rows); }};
    t.watch = [c](fw::Region& rows) { rows.watch(c->orders.rows).watch(c->orders.loading).watch(c->orders.page); };
    return t;
}

} // namespace
} // namespace held_orders_view

namespace {
// The cashier answers in the kit's confirmation dialog.
class HeldOrderDialogs final : public HeldOrderQuestions {
public:
    QCoro::Task<bool> confirmDelete(QString message) override
    {
        // Starts as no and turns to yes only through the confirm callback, so closing the dialog
        // in another way deletes nothing. It is shared because both the callback and this
        // coroutine hold it.
        auto agreed = std::make_shared<bool>(false);
        auto handle = PopDialog::confirmationDialog(
            message, [agreed] { *agreed = true; }, QStringLiteral("Yes, Delete"), QStringLiteral("Confirmation"));
        auto closed = handle.result();
        // The answer is read only once the dialog has closed; before that the flag would still say
        // no.
        co_await std::move(closed);
        co_return *agreed;
    }
    QCoro::Task<std::optional<bool>> holdOrDiscard(QString message) override
    {
        // The same question as at sign-out; its task is handed on as it is, including the empty
        // answer that makes open() stop.
        return till_sale_at_sign_out::askHoldOrDiscard(std::move(message));
    }
};
} // namespace

std::shared_ptr<HeldOrderQuestions> heldOrderDialogs()
{
    return std::make_shared<HeldOrderDialogs>();
}

HeldOrdersView::HeldOrdersView(std::shared_ptr<HeldOrdersController> controller, bool wide, QWidget* parent)
    : ControllerView(std::move(controller),
                     wide ? QStringLiteral("ManageOnHoldOrdersWebView") : QStringLiteral("ManageOnHoldOrdersView"), parent)
{
    // The parameter was moved into the base class, so the controller is taken from m_controller.
    // The closures below keep this plain pointer and rely on the view holding the controller.
    HeldOrdersController* c = m_controller.get();
    kit::ListingPageOptions o;
    o.names = QStringLiteral("heldOrders");
    o.title = held_orders_view::kTitle;
    if (!wide)
        o.onBack = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("heldOrders.back")); };
    // A delete is asked first: where nothing can ask, no Delete is offered.
    if (c->canAskQuestions())
        o.actions.push_back({QStringLiteral("🗑 Delete"), QStringLiteral("heldOrdersDelete"),
                             [c] { fw::spawn(c->deleteSelectedOrders(), QStringLiteral("heldOrders.deleteSelected")); }});
    o.actions.push_back({QStringLiteral("⟳ Refresh"), QStringLiteral("heldOrdersRefresh"),
                         [c] { fw::spawn(c->refresh(), QStringLiteral("heldOrders.refresh")); }});
    o.emptyText = QStringLiteral("No Record Found\nWe couldn't find any activity at this moment");
    if (wide) {
        // The table waits under its own skeleton of ten rows; its pager offers rows per page.
        o.table = held_orders_view::desktopTable(c, &m_page);
        // The two subscriptions go opposite ways: a page picked in the table's pager moves the
        // listing, and a page the listing changes by itself is written back to the pager. Without
        // the second the pager could show a page other than the rows.
        m_bindings += m_page.subscribe([c](int page) { c->orders.setPage(page); });
        m_bindings += c->orders.page.subscribe([this](int page) { m_page.set(page); });
    } else {
        // The phone waits with its order cards' placeholders.
        o.skeleton = [](QWidget* parent) -> QWidget* {
            return new ShimmerCustomOrderWidget1(ShimmerCustomOrderWidget1::Variant::heldOrdersMobile, parent);
        };
        // Builds the whole card list from the current rows. The hint about long pressing is left
        // out while selecting, when a plain tap already marks orders.
        o.cards = [c](QVBoxLayout* into, QWidget* holder) {
            if (!c->selectionMode.value()) {
                QLabel* hint = kit::listing_card::muted(QStringLiteral("ⓘ Long press on any order to select and delete it"),
                                                        theme::TextRole::Label, holder);
                hint->setObjectName(QStringLiteral("heldOrdersHint"));
                into->addWidget(hint);
            }
            for (const Order& order : c->orders.rows.value())
                into->addWidget(held_orders_view::phoneCard(c, order, holder));
        };
        o.pager = [c] {
            const fw::Listing<Order>& l = c->orders;
            // The first value is true only for a list that has finished loading, has rows and
            // carries no error; the page count is again at least 1.
            return kit::ListingPager{!l.loading.value() && !l.isEmpty() && l.error.value().isEmpty(), l.page.value(),
                                     std::max(l.pageCount(), 1), l.rangeText()};
        };
    }
    // Marking a card changes neither rows nor page, so the selection has to be watched separately
    // for the checks and the hint to follow.
    o.watchBody = [c](fw::Region& body) { body.watch(c->selectionMode).watch(c->selectedHoldIds); };
    kit::followListing(o, c->orders);
    // The table pages through its own t.pages. Clearing this after followListing makes sure that
    // no second pager is left, whatever was set before.
    if (wide)
        o.pager = nullptr;
    // The options are moved away here, so they must be complete by now.
    QWidget* pageWidget = kit::listingPage(std::move(o), this);
    kit::fillPage(this, pageWidget, kit::pageInset());

    // Delete is offered only while orders are selected; the phone's title says so, and its one
    // action is Delete then, Refresh otherwise.
    auto* deleteAction = pageWidget->findChild<QWidget*>(QStringLiteral("heldOrdersDelete"));
    // The lookups depend on the names given to the actions above. Delete is not found when the
    // controller cannot ask questions, which is why follow checks its pointers.
    auto* refreshAction = pageWidget->findChild<QWidget*>(QStringLiteral("heldOrdersRefresh"));
    auto* title = pageWidget->findChild<QLabel*>(QStringLiteral("heldOrdersTitle"));
    // On the desktop only Delete comes and goes; Refresh and the title stay as they are. On the
    // phone Delete and Refresh take turns.
    auto follow = [deleteAction, refreshAction, title, wide](bool selecting) {
        if (deleteAction)
            deleteAction->setVisible(selecting);
        if (refreshAction && !wide)
            refreshAction->setVisible(!selecting);
        if (title && !wide)
            title->setText(selecting ? QStringLiteral("Delete Selected Orders") : held_orders_view::kTitle);
    };
    // Applied once by hand, since the controller may already be selecting when the view is built;
    // the subscription then follows later changes.
    follow(c->selectionMode.value());
    m_bindings += c->selectionMode.subscribe(follow);
}

// This page and the desktop one take the controller from the route context and differ only in the
// wide flag.
QWidget* HeldOrdersView::phonePage(const fw::RouteContext& ctx)
{
    return new HeldOrdersView(ctx.find<HeldOrdersController>(), false);
}

QWidget* HeldOrdersView::desktopPage(const fw::RouteContext& ctx)
{
    return new HeldOrdersView(ctx.find<HeldOrdersController>(), true);
}
