/*
 * Lists the delivered orders that can be wasted, turns the chosen one into bundles and books its
 * whole remainder under one reason. Opening the screen starts the order and catalogue loads;
 * choosing an order runs the preview load, which fills the bundles; saving asks for a reason and
 * passes it to `submit`. Loads take a ticket before their request and drop the reply if the ticket
 * is no longer current, so overlapping loads cannot mix. The save button's state is recomputed
 * from the selection, the bundles and the two busy flags.
 */
#include "app/modules/waste/web/controllers/waste_from_order_controller.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/drop_down_data.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/waste/waste_api.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <algorithm>

namespace {

const QString kOrderWasteCreateTask = QStringLiteral("WASTE_CREATE");

// A blank message from the back end would give an empty toast, so a fixed text stands in for it.
QString orderWasteFailureText(const remote::ApiError& error)
{
    const QString text = error.userMessage().trimmed();
    return text.isEmpty() ? QStringLiteral("Error While requesting") : text;
}

// A cancelled request comes back as a failure too, so callers test for it before raising a toast.
bool orderWasteCancelled(const remote::ApiError& error)
{
    return error.code() == QLatin1String("REQUEST_CANCELLED");
}

} // namespace

WasteFromOrderController::WasteFromOrderController(Business business, std::shared_ptr<WasteReasonChoice> reasons)
    : m_business(std::move(business)),
      m_reasonChoice(std::move(reasons)),
      m_reasons(DropDownData::getProductWasteReasons())
{}

WasteFromOrderController::~WasteFromOrderController() = default;

void WasteFromOrderController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("wasteFromOrder.start"));
}

QCoro::Task<void> WasteFromOrderController::start()
{
    // The orders carry customers' names: only a member who may record waste sees them.
    if (!RoleBasedPermissions::hasTaskPermission(kOrderWasteCreateTask, m_business)) {
        fw::toastError(wasteRefusalOf(kOrderWasteCreateTask, m_business));
        // Names the base version so that the step in this class's override that closes a selection
        // is passed by.
        auto leaving = BaseController::handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    // A QCoro task starts running when it is called, so both loads are under way before the first
    // await and the catalogue does not wait for the orders.
    auto ordersLoad = fetchOrders();
    auto catalogueLoad = loadCatalogue();
    co_await fw::guarded(lifeToken(), std::move(ordersLoad));
    co_await fw::guarded(lifeToken(), std::move(catalogueLoad));
}

QCoro::Task<void> WasteFromOrderController::fetchOrders()
{
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    auto ticket = m_orderLoads.next();
    isLoadingOrders.set(true);
    auto request = WasteApi::listEligibleOrders(businessId, searchText.value().trimmed(), ticket.token);
    auto reply = co_await std::move(request);
    // A superseded reply leaves before the loading flag is touched, because the newer request
    // raised that flag and will lower it itself.
    if (!ticket.isCurrent())
        co_return;
    isLoadingOrders.set(false);
    if (reply.isFailure()) {
        // Cancellation keeps the orders already shown, while a real failure empties the list and
        // sends the page back to 0.
        if (orderWasteCancelled(*reply.error()))
            co_return;
        fw::toastError(orderWasteFailureText(*reply.error()));
        orders.clear();
        syncPage();
        co_return;
    }
    std::vector<waste::EligibleOrder> next;
    for (const jsonio::JsonMap& m : *reply.data())
        next.push_back(waste::EligibleOrder::fromMap(m.get()));
    orders.set(std::move(next));
    syncPage();
}

void WasteFromOrderController::search(const QString& text)
{
    // The text is stored at once but fetched later: `fetchOrders` reads `searchText` when the
    // delay ends, so it asks for the latest text.
    searchText.set(text);
    m_searchDelay.run([this] { fw::spawn(fetchOrders(), QStringLiteral("wasteFromOrder.search")); });
}

void WasteFromOrderController::syncPage()
{
    const auto& list = orders.value();
    // Size plus first and last id stand for the list: 25 orders from A1 to C9 give "25_A1_C9". A
    // change in the middle alone leaves the signature, and so the page, as it was.
    const QString signature =
        list.empty() ? QStringLiteral("empty") : QStringLiteral("%1_%2_%3").arg(list.size()).arg(list.front().id, list.back().id);
    if (signature != m_ordersSignature) {
        m_ordersSignature = signature;
        page.set(0);
        return;
    }
    // The list is not empty here, so `pageCount() - 1` is at least 0. With 25 orders at 10 a page,
    // page 5 becomes page 2, the last.
    if (!list.empty())
        page.set(std::min(page.value(), pageCount() - 1));
}

int WasteFromOrderController::pageCount() const
{
    const int n = int(orders.size());
    const int r = std::max(rowsPerPage.value(), 1);
    // Rounds up without a partial page too many: at 10 rows, 20 orders give 19 / 10 + 1 = 2 pages
    // and 21 give 3. An empty list has 0 pages.
    return n == 0 ? 0 : (n - 1) / r + 1;
}

std::vector<waste::EligibleOrder> WasteFromOrderController::pageRows() const
{
    const auto& all = orders.value();
    const size_t r = size_t(std::max(rowsPerPage.value(), 1));
    // Both ends are held to the list size, so a page past the end gives no rows instead of reading
    // outside it. Page 2 of 25 orders at 10 rows covers 20 up to, not including, 25.
    const size_t from = std::min(size_t(std::max(page.value(), 0)) * r, all.size());
    const size_t to = std::min(from + r, all.size());
    return {all.begin() + ptrdiff_t(from), all.begin() + ptrdiff_t(to)};
}

void WasteFromOrderController::setRowsPerPage(int rows)
{
    rowsPerPage.set(std::clamp(rows, 5, 100));
    // The old page number would point at different rows under the new size, so paging starts over.
    page.set(0);
}

QCoro::Task<void> WasteFromOrderController::selectOrder(waste::EligibleOrder order)
{
    // Choosing the same order again only reopens its panel, which keeps the bundles as they stand;
    // with no bundles the preview is loaded again.
    if (selectedOrder.value() && selectedOrder.value()->id == order.id && !bundles.empty()) {
        isSelectionOpen.set(true);
        co_return;
    }
    // Copied first, since `order` is moved away on the next line.
    const QString id = order.id;
    selectedOrder.set(std::move(order));
    isSelectionOpen.set(true);
    auto loading = loadPreview(id);
    co_await fw::guarded(lifeToken(), std::move(loading));
    refreshSaveEnabled();
}

QCoro::Task<void> WasteFromOrderController::loadPreview(QString orderId)
{
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    auto ticket = m_previewLoads.next();
    isLoadingPreview.set(true);
    // Emptied before the request goes out, so the previous order's lines never stand under the new
    // order while it loads.
    bundles.clear();
    m_loadedLineCount = 0;
    refreshSaveEnabled();
    auto request = WasteApi::orderWastePreview(businessId, orderId, ticket.token);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoadingPreview.set(false);
    if (reply.isFailure()) {
        if (!orderWasteCancelled(*reply.error()))
            fw::toastError(orderWasteFailureText(*reply.error()));
        refreshSaveEnabled();
        co_return;
    }
    const waste::OrderPreview preview = waste::OrderPreview::fromMap(reply.data()->get());
    auto next = waste::bundlesFromOrderPreview(preview, [this](const QString& id) { return catalogueProduct(id); });
    // Counted before the move empties `next`; `submit` later compares the lines to be wasted with
    // this number.
    m_loadedLineCount = next.size();
    bundles.set(std::move(next));
    if (bundles.empty())
        fw::toastError(QStringLiteral("No remaining items to waste on this order."));
    refreshSaveEnabled();
}

QCoro::Task<void> WasteFromOrderController::loadCatalogue()
{
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    auto ticket = m_catalogueLoads.next();
    auto request =
        InventoryReadsApi::productsWithInventoryInfo(businessId, false, ticket.token, 0, 0, false, QStringLiteral("full"));
    auto reply = co_await std::move(request);
    // Without the catalogue the bundles keep the order's own names and ids: nothing to tell.
    if (!ticket.isCurrent() || reply.isFailure())
        co_return;
    m_catalogue.clear();
    m_catalogueIndex.clear();
    for (WasteCatalogueRow& row : wasteCatalogueRowsFrom(reply.data() ? reply.data()->get() : jsonio::Object())) {
        const QString id = row.product.id;
        // A repeated id overwrites its first slot, so rows a, b, a give two products, with a taken
        // from the third row. The index holds positions in `m_catalogue`, so the two are always
        // rebuilt together.
        if (const auto at = m_catalogueIndex.find(id); at != m_catalogueIndex.end()) {
            m_catalogue[*at] = std::move(row.product);
            continue;
        }
        m_catalogueIndex.insert(id, m_catalogue.size());
        m_catalogue.push_back(std::move(row.product));
    }
    // An order chosen before the catalogue arrived had its bundles built without these products,
    // so its preview is read again. That replaces the bundles, including their quantities.
    if (selectedOrder.value() && !selectedOrder.value()->id.isEmpty()) {
        auto again = loadPreview(selectedOrder.value()->id);
        co_await fw::guarded(lifeToken(), std::move(again));
        co_return;
    }
    bundles.refresh();
}

// The pointer leads into `m_catalogue` and must not be kept across a catalogue load, which clears
// that vector. Null means a blank or unknown id.
const Product* WasteFromOrderController::catalogueProduct(const QString& productId) const
{
    const QString id = productId.trimmed();
    if (id.isEmpty())
        return nullptr;
    const auto at = m_catalogueIndex.find(id);
    return at == m_catalogueIndex.end() ? nullptr : &m_catalogue[*at];
}

int64_t WasteFromOrderController::totalQuantity() const
{
    return waste::totalQuantityOf(bundles.value());
}

std::optional<int64_t> WasteFromOrderController::totalValue() const
{
    return waste::totalValueOf(bundles.value());
}

// Must run after a change to anything it reads, as nothing here recomputes it by itself. One line
// above 0 is enough to enable the button; whether the whole remainder is covered is checked in
// `submit`.
void WasteFromOrderController::refreshSaveEnabled()
{
    const bool anyPositive =
        std::any_of(bundles.value().begin(), bundles.value().end(), [](const waste::Bundle& b) { return b.bundleQuantity > 0; });
    isSaveEnabled.set(selectedOrder.value().has_value() && !bundles.empty() && anyPositive && !isSubmitting.value()
                      && !isLoadingPreview.value());
}

void WasteFromOrderController::clearSelection()
{
    m_previewLoads.next(); // a preview still on its way belongs to the order left
    // The dropped preview returns before lowering its flag, so it has to be lowered here.
    isLoadingPreview.set(false);
    selectedOrder.set(std::nullopt);
    bundles.clear();
    m_loadedLineCount = 0;
    isSelectionOpen.set(false);
    refreshSaveEnabled();
}

QCoro::Task<void> WasteFromOrderController::handleBackClicked(std::any result)
{
    // With a selection open, back only closes it and `result` is discarded; the next back leaves
    // the screen.
    if (isSelectionOpen.value()) {
        clearSelection();
        co_return;
    }
    auto leaving = BaseController::handleBackClicked(std::move(result));
    co_await std::move(leaving);
}

QCoro::Task<void> WasteFromOrderController::save()
{
    if (isSubmitting.value())
        co_return;
    if (!RoleBasedPermissions::hasTaskPermission(kOrderWasteCreateTask, m_business)) {
        fw::toastError(wasteRefusalOf(kOrderWasteCreateTask, m_business));
        co_return;
    }
    if (!selectedOrder.value() || bundles.empty()) {
        fw::toastError(QStringLiteral("Select a delivered order with items to waste."));
        co_return;
    }
    if (!m_reasonChoice)
        co_return;
    auto asking = m_reasonChoice->choose(m_reasons, false);
    const std::optional<QString> reason = co_await fw::guarded(lifeToken(), std::move(asking));
    // Closing the choice or returning a blank reason ends the save with nothing sent.
    if (!reason || reason->trimmed().isEmpty())
        co_return;
    auto sending = submit(*reason);
    co_await fw::guarded(lifeToken(), std::move(sending));
}

QCoro::Task<bool> WasteFromOrderController::submit(QString reasonCode)
{
    const QString businessId = m_business.id.trimmed();
    // Checked again because the selection or the busy flag may have changed while the reason was
    // being chosen.
    if (!selectedOrder.value() || businessId.isEmpty() || isSubmitting.value())
        co_return false;
    const std::vector<waste::Bundle> positive = [this] {
        std::vector<waste::Bundle> out;
        for (const waste::Bundle& b : bundles.value())
            if (b.bundleQuantity > 0)
                out.push_back(b);
        return out;
    }();
    if (positive.empty()) {
        fw::toastError(QStringLiteral("Select at least one line with quantity > 0."));
        co_return false;
    }
    // The request below carries no lines, so a selection that differs from the full remainder has
    // to be stopped here; otherwise more could be booked than was chosen.
    if (!waste::isWholeRemainder(positive, m_loadedLineCount)) {
        fw::toastError(QStringLiteral("Partial order waste is temporarily unavailable. Waste the full remaining order."));
        co_return false;
    }
    const QString orderId = selectedOrder.value()->id;
    isSubmitting.set(true);
    refreshSaveEnabled();
    // Taken before the wait: the controller may be gone when the reply comes, and no member may be
    // touched until `alive()` has been checked.
    auto life = lifeToken();
    auto sending = WasteApi::createFromOrder(businessId, orderId, reasonCode, QStringLiteral("order_full"), jsonio::JsonList());
    auto reply = co_await std::move(sending);
    if (!life.alive())
        co_return false;
    // Lowered before the outcome is looked at, so the button can recover after a failure as well.
    isSubmitting.set(false);
    refreshSaveEnabled();
    if (reply.isFailure()) {
        const remote::ApiError& error = *reply.error();
        qCWarning(lcBusiness) << "order waste refused:" << error.code();
        if (!orderWasteCancelled(error))
            fw::toastError(orderWasteFailureText(error));
        co_return false;
    }
    fw::toastSuccess(kSaved);
    DashboardRefreshBus::emit(DashboardRefreshEvent::waste);
    // The selection goes first, then the orders are read again, since the one just wasted may no
    // longer be eligible. A failed reload shows its own toast and does not turn the result into
    // false.
    clearSelection();
    auto reloading = fetchOrders();
    co_await fw::guarded(lifeToken(), std::move(reloading));
    co_return true;
}
