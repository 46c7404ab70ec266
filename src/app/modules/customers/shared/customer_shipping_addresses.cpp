/*
 * Keeps the shipping addresses of the customer in the form, in two lists: those read from the
 * server and those waiting for a customer that is not created yet. open() prepares an address and
 * hands the address form a callback that either changes the waiting list or sends the address to
 * the server and reads the list again. Once the customer exists, persistPending() creates the
 * waiting ones. m_loadedFor names the record in the form and m_load counts the readings, so that
 * work finished late does not land on another customer.
 */
#include "app/modules/customers/shared/customer_shipping_addresses.h"

#include "app/core/utils/app_utils.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/clock.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QDateTime>

#include <algorithm>

CustomerShippingAddresses::CustomerShippingAddresses(fw::LifeToken life, OpenForm openForm)
    : m_life(std::move(life)),
      m_openForm(std::move(openForm))
{}

// A record without an id shows the waiting addresses alone; one with an id shows the server's
// first and the waiting ones after them.
std::vector<ShippingAddress> CustomerShippingAddresses::forDisplay(const CustomerInfo& record) const
{
    if (record.id.trimmed().isEmpty())
        return pending.value();
    // A saved customer has pending addresses only when creating them after the customer failed.
    std::vector<ShippingAddress> shown = saved.value();
    const std::vector<ShippingAddress>& waiting = pending.value();
    shown.insert(shown.end(), waiting.begin(), waiting.end());
    return shown;
}

void CustomerShippingAddresses::clear()
{
    // Makes a reading still under way outdated, so its reply cannot fill the lists just emptied.
    // That reading then leaves without touching isLoading, which is why the flag is reset below.
    ++m_load;
    m_loadedFor.clear();
    saved.set({});
    pending.set({});
    isLoading.set(false);
}

// The newest call wins: if customer A is read as load 1 and B as load 2, A's reply finds m_load at
// 2 and is dropped.
QCoro::Task<void> CustomerShippingAddresses::fetch(QString customerId)
{
    const QString id = customerId.trimmed();
    const quint64 load = ++m_load;
    m_loadedFor = id;
    if (id.isEmpty()) {
        saved.set({});
        co_return;
    }
    isLoading.set(true);
    auto reading = ShippingAddressApi::listAll(id);
    const auto reply = co_await fw::guarded(m_life, std::move(reading));
    if (load != m_load)
        co_return; // another record is in the form by now
    // Stands after the check because the flag belongs to the newest reading; an outdated one would
    // switch it off too early.
    isLoading.set(false);
    if (reply.isFailure()) {
        // A failed reading empties the list, so the addresses of the record before are not shown
        // under this one.
        saved.set({});
        co_return;
    }
    std::vector<ShippingAddress> list(reply.data()->items.begin(), reply.data()->items.end());
    // Newest first; addresses with the same date keep the order the server gave them.
    std::stable_sort(list.begin(), list.end(),
                     [](const ShippingAddress& a, const ShippingAddress& b) { return a.createdDate > b.createdDate; });
    saved.set(std::move(list));
}

QCoro::Task<void> CustomerShippingAddresses::open(CustomerInfo record, ReceiverInfo receiver,
                                                  std::optional<ShippingAddress> existing)
{
    ShippingAddress prepared = existing ? existing->clone() : ShippingAddress::empty();
    // The link is always set to the receiver, while name and phone are filled in only where the
    // address has none.
    prepared.linkedWithId = receiver.id;
    if (prepared.fullName.trimmed().isEmpty())
        prepared.fullName = receiver.name;
    if (prepared.contactNo.trimmed().isEmpty())
        prepared.contactNo = receiver.phoneNo;
    const QString recordId = record.id.trimmed();
    // An existing address without an id counts as new, since there is nothing to update it by.
    const bool update = existing && !existing->id.trimmed().isEmpty();
    // The form stays open until the address is kept, so a refused one is mended, not typed again.
    Keep keep = [this, life = m_life, recordId, update](ShippingAddress edited) -> QCoro::Task<std::optional<ShippingAddress>> {
        if (!life.alive())
            co_return std::nullopt;
        // The form may have been given another record while the address form was open: the
        // address is not the one now shown, and goes nowhere.
        if (recordId != m_loadedFor)
            co_return edited;
        // An address still waiting to be created (its id is a local key) is changed in the
        // pending list, also once the customer exists; only the server's own ids are sent as
        // updates.
        const std::vector<ShippingAddress>& waiting = pending.value();
        const bool isPending = update
            && std::any_of(waiting.begin(), waiting.end(), [&edited](const ShippingAddress& a) { return a.id == edited.id; });
        if (isPending) {
            upsertPending(edited, true);
            co_return edited;
        }
        // An empty answer, after a refusal by the server, goes through to the address form.
        auto applying = apply(std::move(edited), recordId, update);
        co_return co_await fw::guarded(life, std::move(applying));
    };
    auto opening = m_openForm(std::move(receiver), std::move(prepared), std::move(keep));
    co_await fw::guarded(m_life, std::move(opening));
}

QCoro::Task<std::optional<ShippingAddress>> CustomerShippingAddresses::apply(ShippingAddress address, QString recordId,
                                                                             bool update)
{
    const QString id = recordId.trimmed();
    if (id.isEmpty()) {
        // The list gets a copy, so the local key given there is not on the address returned.
        upsertPending(address, update);
        co_return address;
    }
    address.linkedWithId = id;
    std::optional<QString> failure;
    std::optional<ShippingAddress> kept;
    if (update) {
        auto saving = ShippingAddressApi::update(address.id, address, id);
        const auto reply = co_await fw::guarded(m_life, std::move(saving));
        if (reply.isFailure())
            failure = reply.error()->userMessage();
        else
            kept = *reply.data();
    } else {
        auto saving = ShippingAddressApi::create(address, id);
        const auto reply = co_await fw::guarded(m_life, std::move(saving));
        if (reply.isFailure())
            failure = reply.error()->userMessage();
        else
            kept = *reply.data();
    }
    if (failure) {
        // The toast is shown here, so callers only have to look for the empty result.
        fw::toastError(failure->isEmpty() ? QStringLiteral("Error While requesting") : *failure);
        co_return std::nullopt;
    }
    // Checked after the wait: if the form has moved on to another customer, reading this one's
    // list would replace what is shown.
    if (m_loadedFor == id) {
        auto reading = fetch(id);
        co_await fw::guarded(m_life, std::move(reading));
    }
    co_return kept;
}

void CustomerShippingAddresses::upsertPending(ShippingAddress address, bool update)
{
    // Works on a copy and sets it as a whole, so the change goes through pending.set.
    std::vector<ShippingAddress> list = pending.value();
    if (update) {
        const auto it =
            std::find_if(list.begin(), list.end(), [&address](const ShippingAddress& a) { return a.id == address.id; });
        if (it != list.end()) {
            *it = std::move(address);
            pending.set(std::move(list));
            return;
        }
    }
    // Also reached by an update whose id is not in the list; such an address is added at the end.
    // Only one with a blank id gets a key and a date, and that key is how a later edit finds it.
    if (address.id.trimmed().isEmpty()) {
        address.id = AppUtils::newLocalTempKey();
        address.createdDate = fw::Clock::instance().now();
    }
    list.push_back(std::move(address));
    pending.set(std::move(list));
}

// Creates the waiting addresses one after another, in order, and stops at the first refusal. True
// means that none is left waiting; it says nothing of the reading at the end.
QCoro::Task<bool> CustomerShippingAddresses::persistPending(QString customerId)
{
    const QString id = customerId.trimmed();
    if (id.isEmpty())
        co_return false;
    std::vector<ShippingAddress> left = pending.value();
    m_loadedFor = id;
    while (!left.empty()) {
        ShippingAddress address = left.front();
        address.linkedWithId = id;
        auto saving = ShippingAddressApi::create(address, id, false);
        const auto reply = co_await fw::guarded(m_life, std::move(saving));
        if (reply.isFailure()) {
            // Only those not yet created go back to waiting: if the second of three fails, the
            // second and third stay, and another try does not create the first again.
            pending.set(left);
            fw::toastError(reply.error()->userMessage());
            co_return false;
        }
        left.erase(left.begin());
    }
    // Emptied before the reading, or forDisplay would show the new addresses twice, once from each
    // list.
    pending.set({});
    auto reading = fetch(id);
    co_await fw::guarded(m_life, std::move(reading));
    co_return true;
}
