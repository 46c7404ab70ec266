// A raw-socket HTTP server on 127.0.0.1 for tests of a broken or hostile peer: it answers each
// request with bytes written exactly as scripted (truncated bodies, chunked replies without their
// last chunk, conflicting headers) or with an endless chunked stream, and counts what it wrote.
// It serves from a thread of its own, so it writes as fast as the peer's socket takes bytes,
// whatever the test's event loop is doing. startTls() serves HTTPS instead, with a certificate
// for 127.0.0.1 and localhost issued by the test CA (tests/support/tls), which a client trusts
// only when told to (trustingTestCa()).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class QSslConfiguration;
class QThread;

namespace testsupport {

struct RawRequest {
    QByteArray method;
    QByteArray target;
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
    QByteArray body;
    QByteArray header(const QByteArray& lowerName) const;
};

struct RawReply {
    // Written as they are: status line, headers and whatever body the test wants.
    QByteArray bytes;
    // Close the connection once everything is written.
    bool close = true;
    // When above zero, after `bytes` the server writes chunks of a chunked body (64 KiB each)
    // as fast as the peer takes them, until this many body bytes went out or the peer is gone.
    // The last chunk is never sent.
    qint64 streamBytes = 0;
    // With `close`: how long the server waits, once everything went out, before it closes (zero:
    // at once).
    std::chrono::milliseconds pauseBeforeClose{0};

    // A complete reply with a Content-Length that matches the body.
    static RawReply json(int status, const QByteArray& body);
};

class RawHttpServer {
public:
    // Runs on the server's thread.
    using Handler = std::function<RawReply(const RawRequest&)>;

    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    bool start();
    bool startTls();
    QString baseUrl() const; // "http://127.0.0.1:<port>", or "https://…" once started with TLS
    quint16 port() const { return m_port; }

    // Every request gets the handler's reply.
    void setHandler(Handler handler);
    void reply(RawReply r)
    {
        setHandler([r](const RawRequest&) { return r; });
    }

    QList<RawRequest> requests() const;
    // Bytes the operating system accepted from this server, over all connections.
    qint64 bytesWritten() const { return m_bytesWritten.load(); }

private:
    class Worker;
    friend class Worker;
    RawReply answer(const RawRequest& request);

    bool startServing(bool tls);

    std::unique_ptr<QThread> m_thread;
    Worker* m_worker = nullptr; // lives on m_thread
    quint16 m_port = 0;
    bool m_tls = false;
    mutable std::mutex m_mutex;
    Handler m_handler;
    QList<RawRequest> m_requests;
    std::atomic<qint64> m_bytesWritten{0};
};

// Qt's default TLS settings with the test CA added to the trusted roots.
std::shared_ptr<const QSslConfiguration> trustingTestCa();

} // namespace testsupport
