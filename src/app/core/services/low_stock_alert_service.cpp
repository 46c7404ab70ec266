/*
 * Fetches the low-stock summary of the default business and publishes its counts, rows and message
 * for the dashboard. The poll timer and the day gate both lead to refreshIfEligible and on to
 * refresh, which tests day, role and business and then starts fetchSummary or joins the one in
 * flight; applySummary stores the reply. With a gate registered the day has three states: open
 * fetches, closed clears, unknown does neither.
 */
#include "app/core/services/low_stock_alert_service.h"

#include "app/base/json/json_read.h"
#include "app/core/inventory/inventory_config.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

// False when the token has gone with its owner, and also when it still exists but holds false.
bool stillAlive(const std::weak_ptr<const bool>& alive)
{
    const auto token = alive.lock();
    return token && *token;
}

std::shared_ptr<LowStockDayGate> lowStockDayGate()
{
    return fw::pending<LowStockDayGate>();
}

} // namespace

bool LowStockAlertService::isDashboardRoleEligible(const QString& role)
{
    const QString r = role.trimmed();
    if (r.isEmpty())
        return false;
    static const QStringList kFloorRoles{QStringLiteral("ORDER_TAKER"), QStringLiteral("ORDER_PACKAGING"),
                                         QStringLiteral("DELIVERY_PERSON"), QStringLiteral("ORDER_PREPARATION")};
    // A list of exclusions: a role that is not named here is eligible.
    return !kFloorRoles.contains(r);
}

bool LowStockAlertService::isFeatureEnabledForBusiness(const Business& business)
{
    if (business.id.trimmed().isEmpty())
        return false;
    const InventoryConfig effective = business.resolvedInventoryConfig();
    return effective.isEnabled() && effective.modules.lowStockAlerts;
}

// An unknown day or a missing gate gives false, so callers do not clear the counts on a mere lack
// of knowledge.
bool LowStockAlertService::isBusinessDayClosed()
{
    const auto gate = lowStockDayGate();
    return gate && gate->isKnownClosed();
}

bool LowStockAlertService::canFetchNow()
{
    if (isBusinessDayClosed())
        return false;
    const auto gate = lowStockDayGate();
    if (!gate)
        return true;
    // An unknown day reads as not open, so nothing is fetched until the gate has an answer.
    return gate->dayOpen().value().value_or(false);
}

void LowStockAlertService::clear()
{
    lowStockCount.set(0);
    outOfStockCount.set(0);
    totalAlertCount.set(0);
    previewRows.clear();
    hasSummary.set(false);
    lastBusinessId.clear();
}

QCoro::Task<void> LowStockAlertService::refreshIfEligible()
{
    if (canFetchNow()) {
        auto task = refresh();
        co_await std::move(task);
        co_return;
    }
    if (isBusinessDayClosed())
        clear();
}

QCoro::Task<void> LowStockAlertService::onBusinessSwitched()
{
    // Cleared before the fetch, so the old business's counts are not on screen while the new
    // summary is on its way or when it may not be fetched.
    clear();
    auto task = refreshIfEligible();
    co_await std::move(task);
}

QCoro::Task<void> LowStockAlertService::refresh()
{
    // Tested here as well because refresh can be called directly, without refreshIfEligible.
    if (!canFetchNow()) {
        if (isBusinessDayClosed())
            clear();
        co_return;
    }
    const User* user = session_view::signedInUser();
    // Without a signed-in user the role is empty, which is not eligible.
    if (!isDashboardRoleEligible(user ? user->role : QString())) {
        clear();
        co_return;
    }
    const Business* business = session_view::defaultBusiness();
    if (!business || !isFeatureEnabledForBusiness(*business)) {
        clear();
        co_return;
    }
    const QString businessId = business->id.trimmed();
    if (businessId.isEmpty()) {
        clear();
        co_return;
    }

    // Concurrent refreshes share one request, also when the business changed meanwhile: the next
    // tick or request picks the new business up.
    if (!m_inFlight.empty()) {
        // An entry is added only while the list is empty, so the front one is the fetch to join. A
        // joiner touches no member after the wait and needs no alive test.
        auto wait = m_inFlight.front().task.get();
        co_await std::move(wait);
        co_return;
    }
    const uint64_t serial = ++m_serial;
    fw::SharedTask<void> fetch([this, businessId] { return fetchSummary(businessId); });
    // Listed before the wait, so a refresh that starts meanwhile finds the entry and joins it.
    m_inFlight.push_back({businessId, serial, fetch});
    const std::weak_ptr<const bool> alive = aliveToken();
    auto wait = fetch.get();
    co_await std::move(wait);
    // The service may have ended during the wait, and m_inFlight must not be touched then.
    if (!stillAlive(alive))
        co_return;
    // Found by serial, which differs from fetch to fetch, whereas a business id can repeat.
    std::erase_if(m_inFlight, [serial](const InFlight& f) { return f.serial == serial; });
}

QCoro::Task<void> LowStockAlertService::fetchSummary(QString businessId)
{
    const std::weak_ptr<const bool> alive = aliveToken();
    auto call = InventoryReadsApi::lowStockSummary(businessId);
    const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(call);
    if (!stillAlive(alive))
        co_return;
    // A summary for a business that is no longer the default one is never shown.
    if (session_view::defaultBusinessId() != businessId)
        co_return;
    // A success without data takes the failure path below.
    if (reply.isSuccess() && reply.data()) {
        applySummary(businessId, reply.data()->get());
        co_return;
    }
    // A failed fetch keeps the summary of the same business on screen; another business's goes.
    if (lastBusinessId != businessId)
        clear();
}

void LowStockAlertService::applySummary(const QString& businessId, const boost::json::object& data)
{
    lowStockCount.set(jsonio::coerceToInt(data.if_contains("lowStockCount"), 0));
    outOfStockCount.set(jsonio::coerceToInt(data.if_contains("outOfStockCount"), 0));
    totalAlertCount.set(jsonio::coerceToInt(data.if_contains("totalAlertCount"), 0));
    // Gathered first and set in one step, so watchers of the rows do not see a half-filled list.
    std::vector<boost::json::object> rows;
    if (const jsonio::Value* preview = data.if_contains("preview"); preview && !preview->is_null()) {
        if (!preview->is_array()) {
            // A summary that cannot be read past its counts: the counts stay, the rest of the
            // summary is not taken and nothing else changes; the failure is only logged.
            qCWarning(lcBusiness) << "[LowStockAlertService] summary preview is not a list";
            return;
        }
        // Entries that are not objects are skipped, so the list can be shorter than the preview.
        for (const auto& row : preview->get_array())
            if (row.is_object())
                rows.push_back(row.get_object());
    }
    previewRows.set(std::move(rows));
    // Set after the counts and rows, so code that reacts to it finds them in place.
    hasSummary.set(true);
    lastBusinessId = businessId;
}

QString LowStockAlertService::summaryMessage() const
{
    // 3 low and 2 out give the combined sentence, 0 and 1 the single out-of-stock one, 0 and 0 an
    // empty text.
    const int64_t low = lowStockCount.value();
    const int64_t out = outOfStockCount.value();
    if (low > 0 && out > 0)
        return QString::number(low) + QStringLiteral(" low stock \u00B7 ") + QString::number(out)
            + QStringLiteral(" out of stock \u2014 review inventory levels.");
    if (low <= 0) {
        if (out == 1)
            return QStringLiteral("1 product is out of stock.");
        if (out > 1)
            return QString::number(out) + QStringLiteral(" products are out of stock.");
        return QString();
    }
    // From here low is at least 1 and out is not above 0, so the wording speaks of low stock
    // alone.
    if (low == 1)
        return QStringLiteral("1 product is below its low stock threshold.");
    return QString::number(low) + QStringLiteral(" products are below their low stock thresholds.");
}

void LowStockAlertService::wireBusinessDayGate()
{
    // Without a gate there is nothing to follow, but the poll still fetches, since canFetchNow
    // allows it then.
    const auto gate = lowStockDayGate();
    if (!gate)
        return;
    const std::weak_ptr<const bool> alive = aliveToken();
    // A change to unknown is ignored: it neither clears the counts nor fetches.
    m_gateFollower = gate->dayOpen().subscribe([this, alive](const std::optional<bool>& open) {
        if (!stillAlive(alive) || !open)
            return;
        if (!*open)
            clear();
        else
            fw::spawn(refreshIfEligible(), QStringLiteral("lowStock.dayOpened"));
    });
}

void LowStockAlertService::onInit()
{
    wireBusinessDayGate();
    const std::weak_ptr<const bool> alive = aliveToken();
    // A tick goes through refreshIfEligible, so one that falls on a closed day clears instead of
    // fetching.
    m_pollTimer = fw::Clock::instance().every(kPollPeriod, nullptr, [this, alive] {
        if (stillAlive(alive))
            fw::spawn(refreshIfEligible(), QStringLiteral("lowStock.poll"));
    });
}

void LowStockAlertService::onClose()
{
    // Stops the timer and the gate from starting new refreshes; a fetch already waiting is not
    // cancelled here and goes by its own alive test.
    m_pollTimer.cancel();
    m_gateFollower = fw::Subscription();
}
