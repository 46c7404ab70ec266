// The realtime service's view of the running program: the signed-in session, the token
// service, the connectivity flag and the configured socket address.
#pragma once

#include "app/core/realtime/order_realtime_service.h"

namespace remote {
class HttpClient;
}

class ProgramRealtimeEnvironment final : public RealtimeEnvironment {
public:
    ProgramRealtimeEnvironment();
    ~ProgramRealtimeEnvironment() override;

    bool isOnline() override;
    RealtimeIdentity identity() override;
    QString socketBaseUrl() override;
    bool isProduction() override;
    QCoro::Task<bool> isBackendReachable(QUrl origin) override;
    QCoro::Task<QString> accessToken(bool refresh) override;
    std::unique_ptr<RealtimeSocket> makeSocket(SocketIoOptions options) override;
    double jitter() override;

    // The health check alone: GET <origin>/api/health, 200 within 3 seconds, on a client made
    // for it by makeHealthClient() (no credentials, no cookies; a redirect is an answer other
    // than 200).
    static std::shared_ptr<remote::HttpClient> makeHealthClient();
    static QCoro::Task<bool> checkHealth(std::shared_ptr<remote::HttpClient> client, QUrl origin);

private:
    // The check in flight, ended when this environment goes: its service is gone then, and a
    // check left waiting would keep the service's preparation suspended for good.
    std::weak_ptr<remote::HttpClient> m_health;
    // The polling transport's client, shared by the sockets this environment makes.
    std::shared_ptr<remote::HttpClient> m_polling;
};

// Registers the program's one realtime channel as RealtimeEventSource, unless one is there.
void provideOrderRealtimeService();
