// OfflineRuntimeService: the desktop offline mode's queue of collection-style writes made while
// the back end could not be reached, and their replay.
//
// Exactly once, in order, across crashes: every item has an id that travels as its
// Idempotency-Key (the key of the first attempt when there was one, so a write the back end took
// before its answer was lost is the same write again), items replay in the order they were
// queued, an item is marked in flight before it is sent and removed by its id once answered, and
// each of these changes is stored on its own before the next step. Identical writes are kept
// apart: two increments are two writes.
//
// An item is stamped with the user and business it was made under and replays only while that
// user works in that business. Only a definite refusal of the back end counts toward parking an
// item (five of them move it to the failed queue); a back end out of reach counts nothing and
// backs off (2, 4, 8, 16, then every 30 s on the program's clock) before trying again. A replay
// is sent only to a known collection operation or to the REST root's own origin. No header is
// stored with an item; the gateway adds the credentials of the moment.
#pragma once

#include "app/models/offline_sync_item.h"
#include "data/remote/base_client/server_request.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class OfflineQueueStore;

class OfflineRuntimeService : public OfflineMutationQueue, public std::enable_shared_from_this<OfflineRuntimeService> {
public:
    static constexpr int kParkAfterRefusals = 5;
    // The box key that keeps `bootstrapCompleted` across runs.
    static inline const QString kBootstrapFlag = QStringLiteral("desktop_offline_bootstrap_completed");

    struct Ports {
        std::shared_ptr<OfflineQueueStore> store;
        // The collection gateway itself, never the request layer that would queue again.
        std::function<QCoro::Task<ServerResponse>(RequestAttr)> send;
        std::function<bool()> connected;
        std::function<QString()> userId;
        std::function<QString()> businessId;
        // Whether a stored URL may be sent to.
        std::function<bool(const QString& url)> urlAllowed;
        bool desktop = false;
        std::function<bool()> offlineSettingOn;
        // Brings one business's offline copies up to date after its writes were replayed; absent,
        // nothing is refreshed.
        std::function<QCoro::Task<void>(QString businessId)> refreshBusiness;
    };
    // The ports of the running program: the local database when open (else the box), the
    // program's gateway, session and connection.
    static Ports programPorts();
    // After a replay: the business's products with the offline cache on, its customers, its
    // point-of-sale catalogue by delta, and its business-wide order query with the business-list
    // cache on.
    static QCoro::Task<void> refreshBusinessOnline(QString businessId);
    // A known collection operation, or an address on the REST root's own origin.
    static bool isReplayableUrl(const QString& url);

    explicit OfflineRuntimeService(Ports ports);
    ~OfflineRuntimeService() override;

    fw::Rx<int> pendingCount{0};
    fw::Rx<int> failedCount{0};
    fw::Rx<bool> isSyncing{false};
    fw::Rx<QString> lastSyncError;
    // The first online start of a signed-in user on this installation has finished: from then on
    // the desktop program may start and read its cached lists without a connection.
    fw::Rx<bool> bootstrapCompleted{false};

    bool enabled() const override;
    // The desktop build and a completed bootstrap.
    bool canUseOfflineMode() const;
    QCoro::Task<void> markBootstrapCompleted();
    QCoro::Task<void> resetBootstrap();
    // Both queues emptied, the bootstrap undone and the last error forgotten.
    QCoro::Task<void> resetAllOfflineState();
    // True once the item is stored; false (nothing stored) when it cannot be.
    QCoro::Task<bool> enqueueSyncItem(QString entity, Operation op, boost::json::object payload) override;
    // While the signed-in user has writes waiting, a new write of theirs joins the end of the
    // queue instead of overtaking them.
    bool holdsWrites() const override;
    void noteWriteWentThrough(const QString& url) override { noteOvertaken(url); }

    // Replays the current user's pending items of the current business, oldest first.
    QCoro::Task<void> syncPendingQueue();
    // Start, sign-in and a connection that came back all call this.
    void replaySoon();
    // Replays whenever the connection comes back or someone signs in: writes left from before a
    // sign-out wait for their own user, and a queue that waits while online writes go straight
    // to the back end would later overwrite them with older data.
    void follow(const fw::Rx<bool>& connection, const fw::Rx<bool>& signedIn);

    QCoro::Task<void> retryFailedQueueNow();
    QCoro::Task<void> retryFailedItem(QString id);
    void discardFailedItem(const QString& id);
    void clearPendingQueue();
    void clearFailedQueue();
    // Whether a write to the same address succeeded after this failed item was given up on (in
    // this run of the program or an earlier one: the mark is stored with the item): retrying it
    // would put older data over newer, so neither retry sends it; it can only be discarded.
    bool hasLaterSuccess(const QString& failedItemId) const;
    std::vector<OfflineSyncItem> getPendingItemsSnapshot() const;
    std::vector<OfflineSyncItem> getFailedItemsSnapshot() const;

private:
    friend struct OfflineRuntimeServiceProbe; // a crash test stops the program at a chosen step
    void refreshCounts();
    void storeBootstrap(bool completed);
    void collectBusinessIds(const OfflineSyncItem& item);
    // Failed items to `url`, the address of a write that just went through, are marked overtaken.
    void noteOvertaken(const QString& url);
    QCoro::Task<void> refreshAfterSync();
    void step(const char* name, const QString& id);
    void backOff(int attempt);
    RequestAttr replayRequest(const OfflineSyncItem& item) const;

    Ports m_ports;
    // Told each step of a replay as it is stored ("in_flight", "answered", "removed", "failed",
    // "parked"), with the item's id.
    std::function<void(const char*, const QString&)> m_observer;
    std::unique_ptr<QObject> m_context; // bounds the back-off timer
    fw::Timer m_backOff;
    int m_unreachableStreak = 0;
    // Businesses of replayed writes, in the order first seen, waiting for the refresh; kept for a
    // later run while the connection is down.
    QStringList m_refreshBusinessIds;
    std::vector<fw::Subscription> m_followed;
};
