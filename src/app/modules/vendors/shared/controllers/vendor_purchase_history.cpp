/*
 * Reads a supplier's purchase events page by page into a map keyed by day and two observable key
 * lists, then answers lookups, date searches and requests for one day's detail. fetch gathers its
 * pages in a local buffer and publishes them together at the end, so the map and lists keep their
 * earlier contents while pages arrive. A generation counter, raised by both fetch and clear,
 * decides which read may publish. filterByDate narrows the published keys without touching the
 * map, and the static helpers hold no state.
 */
#include "app/base/date_pattern.h"
#include "app/modules/vendors/shared/controllers/vendor_purchase_history.h"

#include "app/core/constants/app_enums.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/life_token.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>

#include <algorithm>
#include <functional>

VendorPurchaseHistory::VendorPurchaseHistory(Business business)
    : m_business(std::move(business))
{}

// The flag drops before the members go, which is how the life token in a suspended fetch learns
// that its owner is gone.
VendorPurchaseHistory::~VendorPurchaseHistory()
{
    *m_alive = false;
}

bool VendorPurchaseHistory::allowed() const
{
    return RoleBasedPermissions::hasTaskPermission(QStringLiteral("VENDORS_VIEW_PURCHASE_HISTORY"), m_business);
}

QDateTime VendorPurchaseHistory::startDate(const QDateTime& now)
{
    // 365 × 86,400 seconds. Across a leap day the window starts one calendar day later: 1 March
    // 2024 goes back to 2 March 2023.
    return now.addSecs(-31536000);
}

void VendorPurchaseHistory::clear()
{
    // Raising the generation makes a read still waiting for a page return without writing, so it
    // cannot refill the lists emptied here.
    ++m_generation;
    m_byDate.clear();
    dates.set({});
    filteredDates.set({});
    isLoading.set(false);
}

QCoro::Task<void> VendorPurchaseHistory::fetch(QString vendorId)
{
    if (vendorId.isEmpty() || !allowed()) {
        clear();
        co_return;
    }
    const fw::LifeToken life{std::weak_ptr<const bool>(m_alive)};
    // Each read keeps its own number. If this one holds 4 and another fetch starts, m_generation
    // becomes 5 and this one stops after its pending reply.
    const int generation = ++m_generation;
    isLoading.set(true);
    // One end time serves the whole read, so the window does not shift between pages.
    const QDateTime end = fw::Clock::instance().now().toUTC();
    const QDateTime start = startDate(end);
    std::vector<VendorPurchaseEvent> collected;
    for (int page = 1; page <= kMaxPages; ++page) {
        auto request = VendorApi::listPurchaseEvents(m_business.id, vendorId, page, kPageSize, start, end);
        auto reply = co_await fw::guarded(life, std::move(request));
        if (generation != m_generation)
            co_return; // cleared or read again meanwhile: that read owns the state
        if (reply.isFailure() || !reply.data())
            break;
        const auto& list = *reply.data();
        collected.insert(collected.end(), list.items.begin(), list.items.end());
        // A reply without pagination counts as the last page. With the loop's cap, a read asks for
        // at most 50 × 100 = 5,000 events.
        if (list.items.empty() || !list.pagination || !list.pagination->hasNext)
            break;
    }
    m_byDate.clear();
    QStringList keys;
    for (const VendorPurchaseEvent& e : collected) {
        if (e.dateKey.isEmpty())
            continue;
        m_byDate.insert(e.dateKey, e);
        keys << e.dateKey;
    }
    // ISO day keys sort by date as plain text.
    std::sort(keys.begin(), keys.end(), std::greater<QString>());
    dates.set(keys);
    // A new read lifts the date filter: the filtered list starts again as the full one.
    filteredDates.set(keys);
    isLoading.set(false);
}

std::optional<VendorPurchaseEvent> VendorPurchaseHistory::eventFor(const QString& dateKey) const
{
    const auto at = m_byDate.constFind(dateKey);
    if (at == m_byDate.constEnd())
        return std::nullopt;
    return *at;
}

void VendorPurchaseHistory::filterByDate(const QString& query)
{
    filteredDates.set(query.isEmpty() ? dates.value() : filterDates(dates.value(), query));
}

QCoro::Task<std::optional<VendorPurchaseEventDetail>> VendorPurchaseHistory::fetchDetail(QString vendorId, QString dateKey)
{
    // The window is taken afresh and ends now, not at the end time of the last fetch.
    const QDateTime end = fw::Clock::instance().now().toUTC();
    auto request = VendorApi::getPurchaseEventDetail(m_business.id, vendorId, dateKey, startDate(end), end);
    auto reply = co_await std::move(request); // touches nothing of this object after the reply
    if (reply.isFailure() || !reply.data())
        co_return std::nullopt;
    VendorPurchaseEventDetail detail = *reply.data();
    co_return detail;
}

QString VendorPurchaseHistory::dayLabel(const QString& dateKey)
{
    const QDate day = QDate::fromString(dateKey, Qt::ISODate);
    if (!day.isValid())
        return dateKey;
    // The key is already the business's day: it is shown as that day, not moved across a zone.
    return date_pattern::qt(day, QStringLiteral("dd MMM yyyy"));
}

QStringList VendorPurchaseHistory::filterDates(const QStringList& dates, const QString& query)
{
    if (query.trimmed().isEmpty())
        return dates;
    QStringList kept;
    // For the key 2025-08-28 the searched text is "28 Aug 2025 2025-08-28", so either spelling of
    // the day can match.
    for (const QString& d : dates)
        if (BaseController::matchesSearchQuery(query, dayLabel(d) + QLatin1Char(' ') + d))
            kept << d;
    return kept;
}

std::vector<VendorPurchaseLine> VendorPurchaseHistory::filterLines(const std::vector<VendorPurchaseLine>& lines,
                                                                   const QString& query)
{
    if (query.trimmed().isEmpty())
        return lines;
    std::vector<VendorPurchaseLine> kept;
    for (const VendorPurchaseLine& l : lines) {
        const QString text = QStringList{l.productName, QString::number(l.quantity), AppEnums::getTypeDescription(l.productType),
                                         AppEnums::getUnitLabel(l.unitCode)}
                                 .join(QLatin1Char(' '));
        if (BaseController::matchesSearchQuery(query, text))
            kept.push_back(l);
    }
    return kept;
}

QString VendorPurchaseHistory::itemsText(int64_t itemCount)
{
    const int64_t n = itemCount < 1 ? 1 : itemCount;
    return QStringLiteral("%1 %2 purchased").arg(n).arg(n == 1 ? QStringLiteral("item") : QStringLiteral("items"));
}
