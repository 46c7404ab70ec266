// Kept only as the anchor of bench/http_request.cpp: the client the program had before libcurl.
// One HTTP/1.1 exchange over a connection of a client's pool (plain TCP or TLS), read by
// ResponseReader: the reply's end is known from its framing alone.
#pragma once

#include "legacy_http1/http1_wire.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QNetworkCookieJar;
class QSslConfiguration;
class QTcpSocket;

namespace legacy_http1 {

class Pool;

struct WireRequest {
    QUrl url;
    QByteArray method = "GET";
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
};

// How an exchange ended below HTTP's statuses.
enum class WireEnd {
    Reply,          // a whole reply was read
    Refused,        // the request could not be sent (its address, its headers)
    ConnectionLost, // no reply: the connection failed or closed before the reply's head
    BadCertificate, // the TLS handshake failed
    SocketTimeout,  // the operating system gave up connecting
    Cut,            // the connection ended inside the reply
    Malformed,      // the reply's framing cannot be read
    Undecodable,    // the reply's compressed body is damaged or lacks its end
    Stopped,        // the body callback refused more
    Aborted,        // abort() (the caller's limits, a cancel, the client's close)
};

// Owned by its request, and deleted with deleteLater(): the request may resume inside a call
// of the exchange (an abort).
class Exchange : public QObject {
public:
    Exchange(Pool& pool, WireRequest request);
    ~Exchange() override;

    // Called once with the reply's head, before any body byte.
    std::function<void(const ResponseHead&)> onHead;
    // The body as it arrives (decompressed); false stops the exchange (Stopped).
    std::function<bool(const QByteArray&)> onBody;
    // Bytes moved on the connection, either way.
    std::function<void()> onActivity;

    void start();
    void abort();
    bool running() const { return m_started && !m_done; }

    WireEnd end() const { return m_end; }
    const QString& message() const { return m_message; }
    const ResponseHead& head() const { return m_reader.head(); }
    bool headReady() const { return m_reader.headReady(); }
    // The body is decompressed by the exchange (its stated length counts the compressed bytes).
    bool decompressing() const { return m_inflater != nullptr; }

    struct Awaiter {
        Exchange* ex;
        bool await_ready() const noexcept { return ex->m_done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { ex->m_waiter = h; }
        void await_resume() const noexcept {}
    };
    Awaiter finished() { return Awaiter{this}; }

private:
    friend class Pool;
    void attach(QTcpSocket* socket, bool reused);
    void take(const QByteArray& bytes);
    void closed(int socketError, const QString& why);
    bool deliver(QByteArray body);
    void finish(WireEnd end, QString message);
    void detach(bool reusable);
    QByteArray requestBytes() const;

    QPointer<Pool> m_pool;
    WireRequest m_request;
    QString m_key;
    QTcpSocket* m_socket = nullptr;
    bool m_reused = false;
    bool m_retried = false;
    bool m_started = false;
    bool m_done = false;
    bool m_headSeen = false;
    bool m_offeredCompression = false;
    ResponseReader m_reader;
    std::unique_ptr<Inflater> m_inflater;
    qint64 m_bodyBytes = 0; // as they came over the wire
    WireEnd m_end = WireEnd::Aborted;
    QString m_message;
    std::coroutine_handle<> m_waiter;
    int m_signalDepth = 0; // inside a signal of the socket
};

// The connections of one client: at most six to a host at a time (as browsers and Qt keep), a
// connection kept after a whole reply for the next request to the same host while it is fresh.
class Pool : public QObject {
public:
    Pool(std::shared_ptr<const QSslConfiguration> tls, bool cookies);
    ~Pool() override;

    void abortAll();
    QNetworkCookieJar* cookieJar() const { return m_jar.get(); }

private:
    friend class Exchange;
    struct Idle {
        QTcpSocket* socket;
        QElapsedTimer since;
    };
    struct Host {
        int busy = 0;
        QList<Idle> idle;
        QList<QPointer<Exchange>> waiting;
    };

    void acquire(Exchange& ex, bool fresh);
    void release(const QString& key, QTcpSocket* socket, bool reusable);
    void forget(Exchange& ex);
    QTcpSocket* open(const QUrl& url);
    void dropIdle(QTcpSocket* socket);
    void serveWaiting(const QString& key);

    std::shared_ptr<const QSslConfiguration> m_tls;
    std::unique_ptr<QNetworkCookieJar> m_jar;
    std::map<QString, Host> m_hosts;
    std::set<Exchange*> m_live;
};

} // namespace legacy_http1
