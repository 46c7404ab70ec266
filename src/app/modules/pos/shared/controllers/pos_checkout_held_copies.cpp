// The held copies of placed sales the back end has not deleted yet: kept in the box per business
// and retried while a till is open and whenever one opens again.
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"

#include "app/core/storage/hive_service.h"
#include "framework/async.h"
#include "framework/clock.h"

namespace {

// The held copies of placed sales still to be deleted, kept in the box per business: a copy
// forgotten when the cashier leaves the till or the program restarts stays on the held list,
// where it could be resumed and placed a second time.
QString heldCopiesKey(const QString& businessId)
{
    return QStringLiteral("pos_held_copies_to_delete_") + businessId;
}

QStringList storedHeldCopies(const QString& businessId)
{
    if (businessId.isEmpty() || !HiveService::isInitialized())
        return {};
    return HiveService::getStringList(heldCopiesKey(businessId)).value_or(QStringList{});
}

void storeHeldCopies(const QString& businessId, const QStringList& holdIds)
{
    if (businessId.isEmpty() || !HiveService::isInitialized())
        return;
    if (holdIds.isEmpty())
        HiveService::remove(heldCopiesKey(businessId));
    else
        HiveService::putStringList(heldCopiesKey(businessId), holdIds);
}

} // namespace

void PosCheckoutBaseController::scheduleHoldDeletionRetry()
{
    if (m_holdDeletionRetry.active() || m_pendingHoldDeletions.isEmpty())
        return;
    m_holdDeletionRetry = fw::Clock::instance().singleShot(kHoldDeletionRetry, nullptr, [this, life = lifeToken()] {
        if (life)
            fw::spawn(retryHoldDeletions(), QStringLiteral("pos.holdDeletionRetry"));
    });
}

void PosCheckoutBaseController::keepHeldCopyForDeletion(const QString& businessId, const QString& holdId)
{
    if (businessId != m_heldCopiesBusiness) {
        m_heldCopiesBusiness = businessId;
        m_pendingHoldDeletions = storedHeldCopies(businessId);
    }
    if (!m_pendingHoldDeletions.contains(holdId))
        m_pendingHoldDeletions << holdId;
    storeHeldCopies(m_heldCopiesBusiness, m_pendingHoldDeletions);
}

void PosCheckoutBaseController::resumeHeldCopyDeletions()
{
    const QString businessId = m_host.defaultBusinessId().trimmed();
    if (businessId.isEmpty() || businessId == m_heldCopiesBusiness)
        return;
    m_heldCopiesBusiness = businessId;
    m_pendingHoldDeletions = storedHeldCopies(businessId);
    if (!m_pendingHoldDeletions.isEmpty() && !m_holdDeletionRetry.active())
        fw::spawn(retryHoldDeletions(), QStringLiteral("pos.holdDeletionRetry"));
}

QCoro::Task<> PosCheckoutBaseController::retryHoldDeletions()
{
    const QString businessId = m_heldCopiesBusiness;
    const QStringList pending = m_pendingHoldDeletions;
    for (const QString& holdId : pending) {
        auto deleting = m_host.deleteHeldCopy(holdId);
        const std::optional<QString> failure = co_await fw::guarded(lifeToken(), std::move(deleting));
        if (!failure) {
            // Read again from the box: another till of this computer may have kept one meanwhile.
            QStringList stored = storedHeldCopies(businessId);
            stored.removeAll(holdId);
            storeHeldCopies(businessId, stored);
            if (businessId == m_heldCopiesBusiness)
                m_pendingHoldDeletions.removeAll(holdId);
        }
    }
    scheduleHoldDeletionRetry();
}
