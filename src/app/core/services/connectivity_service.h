// ConnectivityService: the only writer of the process-wide connection flag
// (connectivity_flag.h). It reads the operating system's connection kinds at start, re-reads on
// every change the system reports and on demand, and can time a small probe request.
//
// ConnectionKindsSource is the operating system's side, a port so tests drive it: the program
// uses QNetworkInformation, where an unknown reachability (no backend, say no NetworkManager)
// counts as connected; the probe decides whether the connection is slow.
#pragma once

#include "framework/service.h"
#include "framework/subscription.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

enum class ConnectionKind { None, Wifi, Ethernet, Mobile, Vpn, Bluetooth, Other, Unknown };

class ConnectionKindsSource {
public:
    virtual ~ConnectionKindsSource() = default;
    // The current kinds; nothing when the query failed.
    virtual QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() = 0;
    // Called on every change the system reports.
    [[nodiscard]] virtual fw::Subscription onChanged(std::function<void()> listener) = 0;
};

// QNetworkInformation's reachability and transport medium as connection kinds.
class NetworkInformationSource final : public ConnectionKindsSource {
public:
    NetworkInformationSource();
    ~NetworkInformationSource() override;
    QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() override;
    fw::Subscription onChanged(std::function<void()> listener) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class ConnectivityService : public fw::Service {
public:
    static inline const QString kDefaultProbeUrl = QStringLiteral("https://connectivitycheck.gstatic.com/generate_204");
    static constexpr int kProbeLimitMs = 5000;

    explicit ConnectivityService(std::shared_ptr<ConnectionKindsSource> source, QString probeUrl = kDefaultProbeUrl);

    // A list with at least one kind other than none, Bluetooth and other is a connection;
    // an unknown kind counts as one.
    static bool hasConnection(const std::vector<ConnectionKind>& kinds);

    // Re-reads now; the flag afterwards.
    QCoro::Task<bool> checkNow();
    // Milliseconds of one plain GET of the probe address answered 204 or 200 within 5 seconds;
    // nothing otherwise, and nothing at once (no request) while the flag is false.
    virtual QCoro::Task<std::optional<int>> checkLatencyMs();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<void> updateFromConnectivity();
    QCoro::Task<void> initAndMonitor();

    std::shared_ptr<ConnectionKindsSource> m_source;
    QString m_probeUrl;
    fw::Subscription m_changes;
};
