/*
 * Finds the business's walk-in customer with at most two searches and writes the answer into the
 * shared current order, the screen's selected customer, or both. Each routine that writes checks
 * the state, awaits the search, then checks again, because the cashier can act while the coroutine
 * is suspended. The two routines that fill a receiver go through the same copy helper, and a
 * receiver without an id is their signal that nobody has been chosen yet.
 */
#include "app/core/utils/pos_default_walk_in.h"

#include "app/core/session/session_view.h"
#include "app/models/offline_order_util.h"
#include "app/models/order_parties.h"
#include "data/remote/v1/customers/customer_api.h"

namespace {

// An order opened for change keeps the customer it had.
bool modifyingOrder(const OfflineOrderUtilTest& holder)
{
    // Either sign is enough: the additions-only flag, or an earlier copy of the order that has an
    // id.
    return holder.allowOnlyAdditionsInModification || !holder.orderBeforeModification.id.isEmpty();
}

// Only the id decides, so a receiver with a name or phone but no id still counts as empty.
bool receiverEmpty(const OfflineOrderUtilTest& holder)
{
    return holder.currentOrder.value().receiverInfo.id.isEmpty();
}

// A failed request, a reply without data and an empty list all come back as nothing, so callers
// cannot tell them apart. `flag` is a bare pointer; callers pass string literals, which outlive
// the coroutine.
QCoro::Task<std::optional<CustomerInfo>> firstFlagged(QString businessId, const char* flag)
{
    jsonio::JsonMap filters;
    filters.get()[flag] = true;
    auto request = CustomerApi::list(businessId, 10, 1, QStringLiteral("name"), QStringLiteral("asc"), filters);
    auto page = co_await std::move(request);
    if (!page.isSuccess() || !page.data() || page.data()->items.isEmpty())
        co_return std::nullopt;
    CustomerInfo first = page.data()->items.first();
    co_return first;
}

} // namespace

void PosCustomerReceiverUtil::applyCustomerToReceiver(ReceiverInfo& receiver, const CustomerInfo& customer)
{
    receiver.name = customer.name;
    receiver.phoneNo = customer.phoneNo.trimmed();
    receiver.imageUrl = customer.imageUrl.trimmed();
    // A blank id leaves the receiver's earlier id in place while the other fields are replaced. If
    // that id was empty too, the receiver still counts as empty afterwards.
    if (const QString id = customer.id.trimmed(); !id.isEmpty())
        receiver.id = id;
}

QCoro::Task<std::optional<CustomerInfo>> PosDefaultWalkInBootstrap::fetchDefaultOrWalkInCustomer(QString businessId,
                                                                                                std::optional<fw::LifeToken> screen)
{
    if (businessId.isEmpty())
        co_return std::nullopt;
    // The default customer takes precedence. A failed search here looks like no match, so the
    // broader one below still gets its turn.
    auto byDefault = firstFlagged(businessId, "defaultWalkInCounterCustomer");
    if (auto found = co_await std::move(byDefault))
        co_return found;
    // Signed out (or moved to another business) while the first search ran: the second would go
    // out without the session it needs, or for a business no longer open.
    if ((screen && !screen->alive()) || session_view::defaultBusinessId() != businessId)
        co_return std::nullopt;
    auto anyWalkIn = firstFlagged(businessId, "walkInCounterCustomer");
    co_return co_await std::move(anyWalkIn);
}

// `selectedCustomer` is held by reference across the search, so it must stay valid while `screen`
// is alive; the token is tested before the reference is used again.
QCoro::Task<> PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(fw::Rx<CustomerInfo>& selectedCustomer,
                                                                       fw::LifeToken screen)
{
    auto holder = OfflineOrderUtilTest::getInstance();
    if (modifyingOrder(*holder) || !receiverEmpty(*holder))
        co_return;
    // Catches a pick that has reached the selected customer but not yet the order: with "" before
    // and "c7" after, the answer is dropped although the receiver is still empty.
    const QString pickedBefore = selectedCustomer.value().id;
    auto search = fetchDefaultOrWalkInCustomer(session_view::defaultBusinessId(), screen);
    std::optional<CustomerInfo> customer = co_await std::move(search);
    if (!customer || !screen)
        co_return;
    // The cashier may have picked a customer, or opened another order, while the search ran:
    // the walk-in customer never replaces that choice.
    if (modifyingOrder(*holder) || !receiverEmpty(*holder) || selectedCustomer.value().id != pickedBefore)
        co_return;
    // Announced even when the same customer was already shown, so the screen redraws once.
    selectedCustomer.update([&](CustomerInfo& selected) { selected = *customer; });
    holder->currentOrder.update(
        [&](Order& order) { PosCustomerReceiverUtil::applyCustomerToReceiver(order.receiverInfo, *customer); });
}

QCoro::Task<> PosDefaultWalkInBootstrap::recogniseWalkInReceiver(fw::Rx<CustomerInfo>& selectedCustomer, fw::LifeToken screen)
{
    const CustomerInfo known = selectedCustomer.value();
    const QString id = known.id.trimmed();
    if (id.isEmpty() || known.walkInCounterCustomer || known.defaultWalkInCounterCustomer)
        co_return;
    auto search = fetchDefaultOrWalkInCustomer(session_view::defaultBusinessId(), screen);
    std::optional<CustomerInfo> walkIn = co_await std::move(search);
    // The id must match twice: the customer found is the one that was selected, and the selection
    // has not moved on since.
    if (!walkIn || !screen || walkIn->id.trimmed() != id || selectedCustomer.value().id.trimmed() != id)
        co_return;
    // Only the two flags are copied; name, phone and the other fields stay as the screen has them.
    selectedCustomer.update([&](CustomerInfo& selected) {
        selected.walkInCounterCustomer = walkIn->walkInCounterCustomer;
        selected.defaultWalkInCounterCustomer = walkIn->defaultWalkInCounterCustomer;
    });
}

QCoro::Task<> PosDefaultWalkInBootstrap::applyWalkInToCurrentOrderIfNeeded(fw::LifeToken screen)
{
    auto holder = OfflineOrderUtilTest::getInstance();
    // Evaluated before and after the search, each time on the order then current. A serial number
    // of exactly -1 marks an order without a number; 0 does not qualify.
    const auto eligible = [&] {
        return !modifyingOrder(*holder) && holder->currentOrder.value().serialNo == -1 && receiverEmpty(*holder);
    };
    if (!eligible())
        co_return;
    auto search = fetchDefaultOrWalkInCustomer(session_view::defaultBusinessId(), screen);
    std::optional<CustomerInfo> customer = co_await std::move(search);
    if (!customer || !screen || !eligible())
        co_return;
    holder->currentOrder.update(
        [&](Order& order) { PosCustomerReceiverUtil::applyCustomerToReceiver(order.receiverInfo, *customer); });
}
