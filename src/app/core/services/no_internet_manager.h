// NoInternetManager: holds the gateway's requests while there is no connection and repeats them,
// in the order they came, once it returns; each caller waits for the result of its own
// repetition, and a repetition that fails gives its caller that failure. Requests queued while a
// replay runs wait for the next one. Writes are also kept on disk (ParkedWriteStore) under an
// idempotency key, so a restart in the middle neither loses them nor sends an answered one
// again; a write cut off while being sent goes again with the same key, which the back end takes
// as the same write.
//
// A write whose body names a credential (a password, a PIN, a token) waits in memory only.
//
// A repetition that finds the back end out of reach (refused, timed out, a 502/503/504: the
// "NETWORK_ERROR" answer) is no answer: it and everything after it stay queued, in order, and
// are tried again after a growing pause, also while the system says it is online (no change of
// the connection flag would ever come to replay them). A write that fails stays on disk as
// failed (counted, with its error kept) rather than vanishing, and retryFailed() sends it again,
// unless a later write to the same address went through meanwhile: its older data would land
// over the newer, so it stays failed.
//
// Writes kept on disk are taken up when they belong to the signed-in user and business: at the
// start hook and before every replay. Those of another user or business stay on disk, waiting,
// until that user and business are back.
//
// A write that cannot be kept on disk is refused at once ("PARK_FAILED") rather than held in
// memory, where the end of the program would lose it. A caller still waiting when the program
// ends is told "NOT_SENT" (its write is on disk for the next start), never a success.
#pragma once

#include "data/local/parked_write_store.h"
#include "data/remote/base_client/server_request.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/rx.h"
#include "framework/service.h"
#include "framework/subscription.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class ConnectivityService;

class NoInternetManager final : public fw::Service, public ParkedRequestQueue {
public:
    static inline const char* const kIdempotencyHeader = "Idempotency-Key";
    // The pause before the first repeat after the back end was out of reach; it doubles after
    // each miss up to the longest.
    static constexpr fw::Millis kFirstPause{2000};
    static constexpr fw::Millis kLongestPause{120000};
    using Replayer = std::function<QCoro::Task<Result>(RequestAttr)>;

    // Without a store nothing is kept across a restart. The replayer sends a parked write
    // again (the gateway by default). The connectivity service re-reads the connection before a
    // replay; without one the registered one is used, or one is made over the system's network
    // information and registered.
    explicit NoInternetManager(std::shared_ptr<ParkedWriteStore> store = nullptr, Replayer replay = {},
                               std::shared_ptr<ConnectivityService> connectivity = nullptr);
    ~NoInternetManager() override;

    QCoro::Task<Result> queueRequest(std::function<QCoro::Task<Result>()> action) override;
    QCoro::Task<Result> queueWrite(RequestAttr attr) override;

    // Called when the connection flag turns true: replays when requests wait.
    void onConnectivityRestored();
    // Re-reads the connection, then replays the whole queue one request at a time.
    QCoro::Task<void> retry();

    size_t pendingCount() const { return m_pending.size(); }
    bool isReplaying() const { return m_replaying; }
    // Failed writes go back to waiting and a replay starts; one a later write to the same
    // address overtook stays failed.
    QCoro::Task<void> retryFailed();
    void noteWriteWentThrough(const QString& url) override { noteOvertaken(url); }

    // What the sync bar shows: writes waiting on disk, those failed, whether a replay runs, and
    // the error of the last write that did not go through (empty once one does).
    fw::Rx<int> waitingWrites{0};
    fw::Rx<int> failedWriteCount{0};
    fw::Rx<bool> replaying{false};
    fw::Rx<QString> lastWriteError;

protected:
    void onInit() override;
    void onClose() override;

private:
    friend struct NoInternetManagerProbe; // reads the writes kept as failed
    struct Entry {
        std::shared_ptr<fw::Completer<Result>> completer;
        std::function<QCoro::Task<Result>()> run;
        std::optional<int64_t> seq; // its row on disk
        bool write = false;
        QString url;
    };

    fw::Completion<Result> append(Entry entry);
    std::function<QCoro::Task<Result>()> replayOf(RequestAttr attr) const;
    // Queues the rows on disk of the signed-in user and business not queued yet, oldest first,
    // ahead of what is queued.
    void takeUpParkedWrites();
    std::shared_ptr<ConnectivityService> connectivity();
    // Replays the queue; `quiet` leaves out the toast when the connection is still down.
    QCoro::Task<void> replay(bool quiet);
    void schedulePause();
    void refreshCounts();
    // Failed rows to the same address as a write that just went through are marked overtaken.
    void noteOvertaken(const QString& url);

    std::shared_ptr<ParkedWriteStore> m_store;
    Replayer m_replay;
    std::shared_ptr<ConnectivityService> m_connectivity;
    std::deque<Entry> m_pending;
    fw::Subscription m_flag;
    bool m_replaying = false;
    bool m_again = false;      // a further replay was asked for while one ran
    bool m_pauseAfter = false; // queued while a replay ran, with the system online
    fw::Timer m_pauseTimer;
    fw::Millis m_pause{0};
};
