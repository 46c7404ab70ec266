/*
 * Loads the held orders of one business in a single request, keeps them sorted in m_all, and
 * serves searches and pages from that copy. refresh() marks the copy stale and reloads the
 * listing, which calls back into page(), where the fetch, the pruning of the selection and the
 * paging happen. The selection is kept as trimmed hold ids and turned back into orders when a
 * delete begins. Deleting and opening are coroutines that ask through m_questions, work through
 * m_source, and use m_deleting and m_opening to turn away a second run.
 */
#include "app/modules/held_orders/shared/held_orders_controller.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/services/till_sale_port.h"
#include "app/modules/held_orders/shared/held_order_questions.h"
#include "app/modules/held_orders/shared/held_order_rules.h"
#include "app/modules/held_orders/shared/held_orders_source.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/listing_slice.h"
#include "framework/log.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <algorithm>

// The listing is declared before m_source, so it is built first; its loader needs m_source and
// m_business and must not run until construction is over. The first load is started from onReady.
HeldOrdersController::HeldOrdersController(std::shared_ptr<HeldOrdersSource> source, Business business,
                                           std::shared_ptr<HeldOrderQuestions> questions)
    : orders(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
             {.pageSize = 10, .tag = QStringLiteral("heldOrders.load")}),
      m_source(std::move(source)),
      m_business(std::move(business)),
      m_questions(std::move(questions))
{}

HeldOrdersController::~HeldOrdersController() = default;

void HeldOrdersController::onInit()
{
    BaseController::onInit();
    m_catchUp =
        realtime_catch_up::onReconnected(lifeToken(), [this] { fw::spawn(refresh(), QStringLiteral("heldOrders.catchUp")); });
}

void HeldOrdersController::onReady()
{
    BaseController::onReady();
    fw::spawn(refresh(), QStringLiteral("heldOrders.refresh"));
}

QCoro::Task<void> HeldOrdersController::refresh()
{
    // Set before reload() so that page() finds it. It is cleared only after a list was read, so
    // after a failed or cancelled fetch the next search or page turn asks the back end again.
    m_fetch = true;
    return orders.reload();
}

QCoro::Task<fw::ListingPage<Order>> HeldOrdersController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<Order> out;
    if (m_fetch) {
        auto listing = m_source->list(m_business.id.trimmed());
        HeldOrdersSource::Listing listed = co_await std::move(listing);
        if (token.isCancelled())
            co_return out;
        if (!listed.error.isEmpty()) {
            qCWarning(lcBusiness) << "Error fetching hold orders: " << listed.error;
            fw::toastError(listed.error);
            out.error = listed.error;
            co_return out;
        }
        m_fetch = false;
        // Sorted once here; the filter keeps the given order, so search results have the higher
        // order numbers first too.
        m_all = held_orders::newestFirst(std::move(listed.orders));
        // Holds that are gone leave the selection.
        QStringList kept;
        // With a and b selected and a reply that lists only b, kept becomes b; when nothing is
        // kept, selection mode ends as well.
        for (const QString& id : selectedHoldIds.value())
            if (std::any_of(m_all.begin(), m_all.end(), [&](const Order& o) { return o.holdId.trimmed() == id; }))
                kept << id;
        selectedHoldIds.set(kept);
        if (kept.isEmpty())
            selectionMode.set(false);
    }
    const std::vector<Order> matching = held_orders::filterHeldOrders(m_all, query.search);
    co_return fw::pageOfLoaded(matching, query, orders.page);
}

bool HeldOrdersController::isSelected(const Order& order) const
{
    // A blank id never counts as selected, so orders without a hold id do not all show a check
    // together.
    const QString id = order.holdId.trimmed();
    return !id.isEmpty() && selectedHoldIds.value().contains(id);
}

void HeldOrdersController::enableSelectionMode(const Order& order)
{
    // A long press while already selecting must not throw away the choices made so far.
    if (selectionMode.value())
        return;
    selectionMode.set(true);
    selectedHoldIds.set(QStringList{order.holdId.trimmed()});
}

void HeldOrdersController::toggleSelection(const Order& order)
{
    QStringList ids = selectedHoldIds.value();
    const QString id = order.holdId.trimmed();
    if (ids.contains(id))
        ids.removeAll(id);
    else
        ids << id;
    // Taking out the last id also ends selection mode: from a and b, removing b leaves it on,
    // removing a then turns it off.
    selectedHoldIds.set(ids);
    if (ids.isEmpty())
        selectionMode.set(false);
}

std::vector<Order> HeldOrdersController::selectedOrders() const
{
    std::vector<Order> out;
    for (const QString& id : selectedHoldIds.value()) {
        const auto found = std::find_if(m_all.begin(), m_all.end(), [&](const Order& o) { return o.holdId.trimmed() == id; });
        if (found != m_all.end())
            out.push_back(*found);
        else {
            // An id the loaded list does not have still goes along as an order with only its hold
            // id, which is all remove() needs.
            Order missing;
            missing.holdId = id;
            out.push_back(std::move(missing));
        }
    }
    return out;
}

QCoro::Task<void> HeldOrdersController::deleteHoldOrder(Order order)
{
    // Replaces any earlier selection, so the question covers this order alone.
    selectedHoldIds.set(QStringList{order.holdId.trimmed()});
    selectionMode.set(true);
    return deleteSelectedOrders();
}

QCoro::Task<void> HeldOrdersController::deleteSelectedOrders()
{
    const fw::LifeToken life = lifeToken();
    if (m_deleting)
        co_return;
    // Copies taken before the question is asked, so a reload or a changed selection while the
    // dialog is open does not alter what is deleted.
    const std::vector<Order> chosen = selectedOrders();
    if (chosen.empty()) {
        fw::toastError(QStringLiteral("No orders selected for deletion."));
        co_return;
    }
    if (!m_questions)
        co_return;
    auto asking = m_questions->confirmDelete(QStringLiteral("Are you sure you want to delete selected order?"));
    const bool agreed = co_await fw::guarded(life, std::move(asking));
    if (!agreed)
        co_return;
    // One blank id stops the whole delete, and does so before any table is freed.
    if (std::any_of(chosen.begin(), chosen.end(), [](const Order& o) { return o.holdId.trimmed().isEmpty(); })) {
        fw::toastError(QStringLiteral("Some selected orders are missing hold ids. Pull to refresh and try again."));
        co_return;
    }
    m_deleting = true;
    // The tables are freed before their holds go, so no table stays bound to a hold that is no
    // longer there; then one hold at a time, stopping at the first the back end keeps.
    auto releasing = m_source->releaseTables(chosen);
    co_await fw::guarded(life, std::move(releasing));
    QString failure;
    bool first = true;
    for (const Order& order : chosen) {
        auto removing = m_source->remove(order.holdId.trimmed(), first);
        first = false;
        failure = co_await fw::guarded(life, std::move(removing));
        if (!failure.isEmpty())
            break;
    }
    m_deleting = false;
    // On failure the selection stays. With a, b and c chosen and b refused, a is gone and c was
    // never tried; once the refresh below has read the list, a drops out of the selection and b
    // and c remain for another attempt.
    if (!failure.isEmpty()) {
        fw::toastError(failure);
    } else {
        selectedHoldIds.set({});
        selectionMode.set(false);
        fw::toastSuccess(QStringLiteral("Selected orders deleted successfully."));
    }
    // Whatever the outcome, the list shows what the back end holds now.
    auto reloading = refresh();
    co_await fw::guarded(life, std::move(reloading));
}

QCoro::Task<void> HeldOrdersController::open(Order order)
{
    const fw::LifeToken life = lifeToken();
    if (m_opening)
        co_return;
    const QString holdId = order.holdId.trimmed();
    if (holdId.isEmpty()) {
        fw::toastError(QStringLiteral("Could not load held order. Pull to refresh and try again."));
        co_return;
    }
    m_opening = true;
    // The session's business, never one a stored record names.
    auto loading = m_source->load(holdId, m_business.id.trimmed());
    std::optional<Order> full = co_await fw::guarded(life, std::move(loading));
    // The full order is read before the question about the till's sale, so a hold that cannot be
    // read leaves that sale alone. Each return from here on clears m_opening, or no order could be
    // opened again.
    if (!full) {
        m_opening = false;
        fw::toastError(QStringLiteral("Could not load held order. Pull to refresh and try again."));
        co_return;
    }
    if (auto till = fw::Registry::instance().find<TillSaleInProgress>(); till && till->hasSaleInProgress()) {
        if (!m_questions) {
            m_opening = false;
            co_return;
        }
        auto asking = m_questions->holdOrDiscard(TillSaleInProgress::kHoldOrDiscardQuestion);
        const std::optional<bool> hold = co_await fw::guarded(life, std::move(asking));
        // There are three answers: none stops here, true holds the sale first, false goes straight
        // on to the held order.
        if (!hold) {
            m_opening = false;
            co_return;
        }
        if (*hold) {
            // Nothing is resumed unless the sale in progress is safely held.
            auto holding = till->holdCopyOfSaleInProgress();
            const bool held = co_await fw::guarded(life, std::move(holding));
            if (!held) {
                m_opening = false;
                co_return;
            }
        }
    }
    fw::ArgMap arguments;
    // clone() can yield none; the order is then copied as it is.
    arguments[QStringLiteral("order")] = full->clone().value_or(*full);
    arguments[QStringLiteral("previousReceiverInfo")] = full->receiverInfo;
    arguments[QStringLiteral("isResumeOrderData")] = true;
    auto going = NavHandlingUtils::goToPointOfSale(std::any(std::move(arguments)), true);
    co_await fw::guarded(life, std::move(going));
    m_opening = false; // still here: the point of sale was refused (a closed business day)
}
