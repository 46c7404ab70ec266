/*
 * Loads supplier demands a page at a time for a pick list and words the texts of its cards. Typing
 * goes through the debouncer to search, which stores the text and fetches page 1, while loadMore
 * fetches the page after the last one that arrived. Both end in fetch, which alone writes the
 * list, the page numbers and the loading flags.
 */
#include "app/modules/inventory/shared/controllers/supplier_demand_picker.h"

#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/feedback.h"

SupplierDemandPicker::SupplierDemandPicker(QString businessId) : m_businessId(std::move(businessId).trimmed()) {}

SupplierDemandPicker::~SupplierDemandPicker() = default;

QCoro::Task<void> SupplierDemandPicker::fetch(int page)
{
    auto ticket = m_loads.next();
    (page <= 1 ? isLoading : isLoadingMore).set(true);
    auto request = SupplierDemandApi::list(m_businessId, page, kPageSize, m_search.trimmed(), kOpenStatuses, ticket.token);
    auto reply = co_await std::move(request);
    // An overtaken load leaves without touching the flags: the newer load still needs them and
    // clears both when it answers.
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    isLoadingMore.set(false);
    // A failed load keeps the list and m_page as they were, so loadMore asks for the same page
    // again.
    if (reply.isFailure()) {
        const auto& e = *reply.error();
        fw::toastError(e.userMessage().isEmpty() ? e.message() : e.userMessage());
        co_return;
    }
    m_page = page;
    std::vector<SupplierDemand> got;
    if (reply.data()) {
        got.assign(reply.data()->items.begin(), reply.data()->items.end());
        m_totalPages = reply.data()->pagination ? std::max(1, int(reply.data()->pagination->totalPages)) : 1;
    }
    if (page <= 1) {
        demands.set(std::move(got));
        co_return;
    }
    auto all = demands.value();
    all.insert(all.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.end()));
    demands.set(std::move(all));
}

QCoro::Task<void> SupplierDemandPicker::loadMore()
{
    if (isLoading.value() || isLoadingMore.value() || !hasMore())
        co_return;
    // After page 2 of 5 has arrived this asks for page 3.
    auto more = fetch(m_page + 1);
    co_await std::move(more);
}

void SupplierDemandPicker::onSearchChanged(const QString& text)
{
    m_searchDelay.run([this, text] { fw::spawn(search(text), QStringLiteral("stockIn.demandSearch")); });
}

QCoro::Task<void> SupplierDemandPicker::search(QString text)
{
    m_search = std::move(text);
    auto first = fetch(1);
    co_await std::move(first);
}

QString SupplierDemandPicker::titleOf(const SupplierDemand& demand)
{
    return demand.demandNumber.trimmed().isEmpty() ? demand.id : demand.demandNumber;
}

QString SupplierDemandPicker::supplierOf(const SupplierDemand& demand)
{
    // A demand without vendor details and one with a blank name both read "Supplier".
    const QString name = demand.vendorInfo ? demand.vendorInfo->name.trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("Supplier") : name;
}

QString SupplierDemandPicker::countsOf(const SupplierDemand& demand)
{
    return QStringLiteral("%1 items · Qty %2").arg(demand.totalLines).arg(demand.totalRequestedQty);
}
