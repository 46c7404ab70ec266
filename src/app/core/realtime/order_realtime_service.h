// OrderRealtimeService: the program's one realtime connection. It opens the channel for a
// business session or a rider, routes the 14 events to their listeners (RealtimeEventSource),
// keeps trying with a capped, jittered back-off while the back end cannot be reached or refuses
// the connection, and announces every reconnection so listeners re-read what they may have
// missed. An explicit disconnect() means the channel is not wanted: a paused or signed-out
// program never reconnects until connect() is called again.
#pragma once

#include "app/core/realtime/realtime_event_source.h"
#include "app/core/realtime/socket_io_client.h"
#include "framework/clock.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Who the connection is opened for.
struct RealtimeIdentity {
    QString profileKind; // "business" or "user"
    QString role;
    QString businessId; // the session's default business, else a rider's home business
    QString userId;
    QString environment;

    // Only business sessions and riders with a business get a channel.
    bool wantsChannel() const;
    // The five parts joined by "|": a change of any of them asks for a new connection.
    QString key() const;
};

// The address the channel may connect to: an https origin (used as wss), or in a
// non-production environment a plain http origin on this machine. Nothing else: the token
// travels in the handshake, so it must never reach an unencrypted or unexpected host.
std::optional<QUrl> realtimeOrigin(const QString& configured, bool production);

// What the service needs of the running program; the program's own reads the session, the
// token service and the network, tests script one.
class RealtimeEnvironment {
public:
    virtual ~RealtimeEnvironment() = default;
    virtual bool isOnline() = 0;
    virtual RealtimeIdentity identity() = 0;
    virtual QString socketBaseUrl() = 0;
    virtual bool isProduction() = 0;
    // True only when GET <origin>/api/health answers 200 within 3 seconds.
    virtual QCoro::Task<bool> isBackendReachable(QUrl origin) = 0;
    // The access token, after a refresh when it has expired or when `refresh` asks for one (the
    // server refused the previous one; the token service still refreshes only an expired token);
    // "" when there is none.
    virtual QCoro::Task<QString> accessToken(bool refresh) = 0;
    virtual std::unique_ptr<RealtimeSocket> makeSocket(SocketIoOptions options) = 0;
    // A number in [0, 1) that spreads the retries of many tills apart.
    virtual double jitter() = 0;
};

class OrderRealtimeService : public QObject, public RealtimeEventSource {
public:
    static constexpr fw::Millis kRetryBase{15000};
    static constexpr fw::Millis kRetryCap{60000};
    // A retry waits its step plus up to this share of it more.
    static constexpr double kJitterShare = 0.2;

    explicit OrderRealtimeService(std::shared_ptr<RealtimeEnvironment> environment);
    ~OrderRealtimeService() override;

    void connect() override;
    void disconnect() override;
    void endSession() override;
    bool isConnected() const override;

    // The wait before the retry after `failures` failures in a row (0 after a connection that
    // ended), before jitter: 15 s, 15 s, 30 s, then 60 s.
    static fw::Millis retryStep(int failures);

    int failureCount() const { return m_failures; }
    bool retryPending() const { return m_retry.active(); }
    // The running connect attempt, for tests that wait for it.
    bool connecting() const { return m_connecting; }

private:
    QCoro::Task<> run();
    void scheduleRetry();
    void adopt(std::unique_ptr<RealtimeSocket> socket, const RealtimeIdentity& identity);
    // Forgets the current socket; a connected one is closed and its end announced.
    void dropSocket();
    void onConnected(quint64 generation);
    void onDisconnected(quint64 generation, const QString& reason);
    void onConnectError(quint64 generation, const QString& message, const QString& code);
    void onEvent(quint64 generation, const QString& name, const jsonio::Array& args);

    std::shared_ptr<RealtimeEnvironment> m_env;
    std::unique_ptr<RealtimeSocket> m_socket;
    std::vector<std::unique_ptr<RealtimeSocket>> m_retired;
    fw::SubscriptionBag m_socketSubscriptions;
    quint64 m_generation = 0;
    QString m_key;
    QString m_businessId;
    QString m_userId;
    QString m_address;
    bool m_wanted = false;
    bool m_connecting = false;
    bool m_refreshToken = false;
    bool m_everConnected = false;
    int m_failures = 0;
    fw::Timer m_retry;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
