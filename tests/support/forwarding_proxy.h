// A real forwarding proxy for a test: Debian's tinyproxy, started on a free port of 127.0.0.1
// with a configuration and a log of its own, stopped by the destructor. It forwards plain HTTP
// requests (absolute addresses) and tunnels CONNECT (TLS, WebSockets) to any port.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <memory>

class QProcess;

namespace testsupport {

class ForwardingProxy {
public:
    ForwardingProxy();
    ~ForwardingProxy();
    ForwardingProxy(const ForwardingProxy&) = delete;
    ForwardingProxy& operator=(const ForwardingProxy&) = delete;

    // False, with the reason in error(), when tinyproxy is missing or never listens.
    bool start(std::chrono::milliseconds limit = std::chrono::seconds(20));
    void stop();

    int port() const { return m_port; }
    QString url() const; // "http://127.0.0.1:<port>"
    QString error() const { return m_error; }
    // What the proxy was asked, in order: "GET http://127.0.0.1:4000/api/v1/... HTTP/1.1",
    // "CONNECT 127.0.0.1:4000 HTTP/1.1".
    QStringList requests() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    QString m_error;
};

// A port of 127.0.0.1 on which nothing listens (taken and let go at once).
int closedLocalPort();

} // namespace testsupport
