/*
 * Loads the receiver's orders page by page into m_all and derives the shown list and its active
 * and past parts from it. onReady starts the first load, loadMoreOrders goes on from the cursor,
 * and both hand their orders to applyPage. Search reads m_all and never changes it, so clearing
 * the text brings the orders back. Opening an order raises a ticket, and an answer with an older
 * ticket is dropped. The phone's controller shares all this and adds the order just placed, its
 * own detail page and its own ways back.
 */
#include "app/modules/my_orders/shared/my_orders_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_detail_hydrator.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/my_orders/shared/my_orders_rules.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/registry.h"

#include <algorithm>

MyOrderWorkflowWebController::MyOrderWorkflowWebController(std::shared_ptr<MyOrdersSource> source, std::optional<Order> toOpen)
    : m_source(std::move(source)),
      m_toOpen(std::move(toOpen))
{
    // An order with a blank id is dropped here, so openAskedOrder has nothing to open for it.
    if (m_toOpen && m_toOpen->id.trimmed().isEmpty())
        m_toOpen.reset();
}

MyOrderWorkflowWebController::~MyOrderWorkflowWebController() = default;

void MyOrderWorkflowWebController::onReady()
{
    BaseController::onReady();
    // Registered before the early return below, so a phone that shows only the placed order also
    // loads the list after a reconnect.
    m_catchUp = realtime_catch_up::onReconnected(lifeToken(),
                                                 [this] { fw::spawn(fetchAllOrders(), QStringLiteral("myOrders.catchUp")); });
    if (takeOverPlacedOrder())
        return; // the list loads on Refresh; the order just placed is shown meanwhile
    fw::spawn(fetchAllOrders(), QStringLiteral("myOrders.load"));
}

// The state "user" gives the person's id, any other state the default business's. Callers treat an
// empty id as "nothing to load".
QString MyOrderWorkflowWebController::receiverId()
{
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user"))
        return Session::getLoggedInUser().id.trimmed();
    return BusinessContext::getDefaultBusiness().id.trimmed();
}

QCoro::Task<void> MyOrderWorkflowWebController::fetchAllOrders()
{
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    hasMore.set(true);
    // Paging starts over with each full load, so a cursor from the earlier list cannot be used for
    // the new one.
    m_cursor.clear();
    const QString receiver = receiverId();
    if (receiver.isEmpty()) {
        // Without a receiver the back end is not asked; applying an empty page also ends the
        // loading state.
        applyPage({}, true);
        hasMore.set(false);
        co_return;
    }
    auto request = m_source->page(receiver, QString());
    MyOrdersSource::Page page = co_await fw::guarded(life, std::move(request));
    if (!page.error.isEmpty()) {
        // A failed load is said as such; the orders listed before stay, never "no orders".
        qCWarning(lcBusiness) << "Error fetching orders: " << page.error;
        isLoading.set(false);
        loadError.set(page.error);
        fw::toastError(page.error);
        co_return;
    }
    loadError.set(QString());
    hasMore.set(page.hasMore);
    // Taken before applyPage, which may add the placed order and sorts the page: the cursor must
    // be the last order as the back end sent it. A page of ids 9, 8, 7 gives "7".
    m_cursor = page.orders.empty() ? QString() : page.orders.back().id.trimmed();
    applyPage(std::move(page.orders), true);
    // This and the next call look orders up in m_all, so they come after applyPage.
    followShownOrder();
    openAskedOrder();
}

void MyOrderWorkflowWebController::followShownOrder()
{
    const std::optional<Order>& shown = order.value();
    if (!shown || shown->id.trimmed().isEmpty())
        return;
    // Looked up in the whole list, so a search that hides the shown order does not stop it being
    // followed.
    const auto listed = std::find_if(m_all.begin(), m_all.end(), [&](const Order& o) { return o.id == shown->id; });
    if (listed == m_all.end() || !my_orders::standsElsewhere(*shown, *listed))
        return;
    // The shown copy takes the list's word at once; its lines and log are read again after it.
    order.set(my_orders::withStandingOf(*shown, *listed));
    fw::spawn(readShownAgain(*listed), QStringLiteral("myOrders.follow"));
}

QCoro::Task<void> MyOrderWorkflowWebController::readShownAgain(Order listed)
{
    const fw::LifeToken life = lifeToken();
    // The ticket is read, not raised: reading again is not a new choice, and a click made
    // meanwhile wins.
    const int ticket = m_openTicket;
    auto reading = OrderDetailHydrator::readAgain(listed);
    std::optional<Order> fresh = co_await fw::guarded(life, std::move(reading));
    // Kept as it is when the read fails or another order was chosen meanwhile.
    if (!fresh || ticket != m_openTicket || !order.value() || order.value()->id != fresh->id)
        co_return;
    order.set(std::move(*fresh));
}

void MyOrderWorkflowWebController::openAskedOrder()
{
    if (!m_toOpen)
        return;
    // Taken out before showing, so a later refresh does not open the same order again.
    const Order asked = std::move(*m_toOpen);
    m_toOpen.reset();
    const auto listed = std::find_if(m_all.begin(), m_all.end(), [&](const Order& o) {
        // Serial numbers count only above 0; otherwise two orders without one would match each
        // other.
        return o.id == asked.id || (asked.serialNo > 0 && o.serialNo == asked.serialNo);
    });
    // The listed copy is preferred; an order that the page did not bring is shown as it was handed
    // in.
    fw::spawn(show(listed == m_all.end() ? asked : *listed, false), QStringLiteral("myOrders.openAsked"));
}

QCoro::Task<void> MyOrderWorkflowWebController::loadMoreOrders()
{
    const fw::LifeToken life = lifeToken();
    // One request at a time: a call during a load, or after the last page, does nothing.
    if (isLoading.value() || isLoadingMore.value() || !hasMore.value())
        co_return;
    const QString receiver = receiverId();
    // An empty cursor is what fetchAllOrders sends for the first page, so going on with one would
    // ask for that page again.
    if (receiver.isEmpty() || m_cursor.isEmpty()) {
        hasMore.set(false);
        co_return;
    }
    isLoadingMore.set(true);
    auto request = m_source->page(receiver, m_cursor);
    MyOrdersSource::Page page = co_await fw::guarded(life, std::move(request));
    if (!page.error.isEmpty()) {
        // The cursor stays, so the next scroll to the end tries again.
        qCWarning(lcBusiness) << "My Orders (web) loadMore: " << page.error;
        isLoadingMore.set(false);
        co_return;
    }
    hasMore.set(page.hasMore);
    // An empty page ends the paging even if it claims more, since it has no last order to move the
    // cursor to.
    if (page.orders.empty()) {
        hasMore.set(false);
        isLoadingMore.set(false);
        co_return;
    }
    m_cursor = page.orders.back().id.trimmed();
    applyPage(std::move(page.orders), false);
}

void MyOrderWorkflowWebController::applyPage(std::vector<Order> page, bool replace)
{
    // The order just placed stays listed until a page brings it: the back end may list a new
    // order a moment after it accepted it.
    if (m_justPlaced) {
        // Used up by the first page applied. A failed load never gets here, so the order then
        // waits for the next one.
        const Order placed = std::move(*m_justPlaced);
        m_justPlaced.reset();
        const bool listed = std::any_of(page.begin(), page.end(), [&](const Order& o) {
            // Blank ids and serial numbers of 0 are left out of the comparison, so two missing
            // values do not pass for the same order.
            return (!placed.id.isEmpty() && o.id == placed.id) || (placed.serialNo > 0 && o.serialNo == placed.serialNo);
        });
        if (!listed)
            page.insert(page.begin(), placed);
    }
    isLoading.set(false);
    isLoadingMore.set(false);
    if (replace) {
        // Sorting follows the insertion above, so the placed order is sorted along with the rest.
        my_orders::sortNewestFirst(page);
        m_all = std::move(page);
        orders.set(m_all);
        categorize(m_all);
        return;
    }
    m_all = my_orders::appendPage(std::move(m_all), page);
    // While a search is on, the longer list is searched again instead of being shown whole.
    if (!searchText.value().isEmpty()) {
        filterList(searchText.value());
        return;
    }
    orders.set(m_all);
    categorize(m_all);
}

// The order goes straight to the active part, without being split by its status.
void MyOrderWorkflowWebController::showOnly(const Order& order)
{
    m_all = {order};
    orders.set(m_all);
    activeOrders.set(m_all);
    pastOrders.set({});
    isLoading.set(false);
}

void MyOrderWorkflowWebController::categorize(const std::vector<Order>& from)
{
    my_orders::Tabs tabs = my_orders::splitTabs(from);
    activeOrders.set(std::move(tabs.active));
    pastOrders.set(std::move(tabs.past));
}

void MyOrderWorkflowWebController::filterList(const QString& text)
{
    // The text is kept as typed, but one of spaces only is searched as empty.
    searchText.set(text);
    std::vector<Order> found = my_orders::searchByNumber(m_all, text.trimmed().isEmpty() ? QString() : text);
    orders.set(found);
    categorize(found);
}

void MyOrderWorkflowWebController::setMyOrdersTabIndex(int index)
{
    // There are two tabs, so an index other than 0 or 1 is ignored and the current tab stays.
    if (index == 0 || index == 1)
        myOrdersTabIndex.set(index);
}

QCoro::Task<void> MyOrderWorkflowWebController::onClick(Order chosen)
{
    co_await show(std::move(chosen), true);
}

QCoro::Task<void> MyOrderWorkflowWebController::show(Order chosen, bool showLoading)
{
    const fw::LifeToken life = lifeToken();
    // Each choice takes the next number. If A gets 1 and B gets 2 before A has loaded, A's answer
    // finds 2, not 1, and is dropped, however late it comes.
    const int ticket = ++m_openTicket;
    // Copied before the order is moved into the loader; with no loader registered, the listed
    // order is shown as it is.
    Order full = chosen;
    if (const auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto loading = loader->ensureFullAny(std::move(chosen), showLoading);
        full = co_await fw::guarded(life, std::move(loading));
    }
    if (ticket != m_openTicket)
        co_return; // another order was chosen meanwhile
    order.set(full);
    selectedOrderTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(full.serialNo));
}

// The phone opens the detail as a page of its own instead of setting the shown order, so no ticket
// is taken.
QCoro::Task<void> MyOrderListingMobController::onClick(Order chosen)
{
    const fw::LifeToken life = lifeToken();
    Order full = chosen;
    if (const auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto loading = loader->ensureFullAny(std::move(chosen), true);
        full = co_await fw::guarded(life, std::move(loading));
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap arguments{{QStringLiteral("order"), full}};
    auto opening = navigator->toNamed(Routes::MY_ORDER_DETAIL, std::any(std::move(arguments)));
    co_await std::move(opening);
}

// ---- the phone ----

MyOrderListingMobController::Arguments MyOrderListingMobController::readArguments(const std::any& arguments)
{
    Arguments read;
    read.backToDashboard = fw::argValue<bool>(arguments, QStringLiteral("backToDashboard")).value_or(false);
    read.fromBottomNav = fw::argValue<bool>(arguments, QStringLiteral("fromBottomNav")).value_or(false);
    const QString key = QStringLiteral("justPlacedOrder");
    // The order may come as an Order or as a JSON object. One that cannot be parsed is logged and
    // left out, and the screen opens as if none was passed.
    if (auto order = fw::argValue<Order>(arguments, key)) {
        read.justPlacedOrder = std::move(order);
    } else if (auto map = fw::argValue<jsonio::Object>(arguments, key)) {
        jsonio::ReadStatus status;
        Order parsed = Order::fromMap(*map, status);
        if (status.ok())
            read.justPlacedOrder = std::move(parsed);
        else
            qCWarning(lcBusiness) << "MyOrders: justPlacedOrder parse error: " << status.message();
    }
    // An order without an id cannot be the one the back end will list: the list loads as usual.
    if (read.justPlacedOrder && read.justPlacedOrder->id.trimmed().isEmpty())
        read.justPlacedOrder.reset();
    return read;
}

MyOrderListingMobController::MyOrderListingMobController(std::shared_ptr<MyOrdersSource> source, Arguments arguments)
    : MyOrderWorkflowWebController(std::move(source)),
      backToDashboard(arguments.backToDashboard),
      fromBottomNav(arguments.fromBottomNav)
{
    // This member belongs to the base class, so it is set in the body and not in the initializer
    // list.
    m_justPlaced = std::move(arguments.justPlacedOrder);
}

MyOrderListingMobController::~MyOrderListingMobController() = default;

bool MyOrderListingMobController::takeOverPlacedOrder()
{
    if (!m_justPlaced)
        return false;
    // A copy: the member keeps the order for applyPage to merge into the first page.
    const Order placed = *m_justPlaced;
    // The list holds the one order until a load; the page that arrives keeps it on top.
    showOnly(placed);
    const fw::LifeToken life = lifeToken();
    // The detail opens only after the frame, and the life token is tested first because the
    // controller may be gone by then.
    fw::afterFrame(nullptr, [this, life, placed] {
        if (!life)
            return;
        if (fw::Navigator* navigator = fw::Navigator::root()) {
            fw::ArgMap arguments{{QStringLiteral("order"), placed}};
            (void)navigator->toNamed(Routes::MY_ORDER_DETAIL, std::any(std::move(arguments)));
        }
    });
    return true;
}

QCoro::Task<void> MyOrderListingMobController::handleBackClicked(std::any result)
{
    // The bottom bar's flag wins when both are set. The caller's result is passed on only when
    // neither is.
    if (fromBottomNav) {
        if (fw::Navigator* navigator = fw::Navigator::root())
            (void)navigator->offNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
        co_return;
    }
    if (backToDashboard) {
        co_await fw::guarded(lifeToken(), AppLanding::moveToDashboard());
        co_return;
    }
    co_await MyOrderWorkflowWebController::handleBackClicked(std::move(result));
}

bool MyOrderListingMobController::handleDoubleBackPress()
{
    // The press is counted only when the screen came from the bottom bar; otherwise the answer is
    // true at once.
    return !fromBottomNav || m_backPress.press();
}

void MyOrderListingMobController::onClose()
{
    // Cancelled before the base class closes, so no pending back press outlives the screen.
    m_backPress.cancel();
    MyOrderWorkflowWebController::onClose();
}
