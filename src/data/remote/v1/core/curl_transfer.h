// One HTTP exchange on libcurl's multi interface, driven by Qt's event loop: a socket notifier per
// socket libcurl watches and one timer for the time-outs it keeps, so no request has a thread or
// an event loop of its own. libcurl frames the reply (HTTP/1.1 or HTTP/2 over TLS where the server
// offers it), keeps the connections of its pool, reuses them and goes through the proxy the
// environment names; a reply closed before its end is an error there. The client inflates
// compressed bodies itself (reply_decoding.h): libcurl would take a stream without its end.
#pragma once

#include "data/remote/proxy_from_environment.h"
#include "data/remote/v1/core/reply_decoding.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <coroutine>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QSocketNotifier;
class QSslConfiguration;
class QTimer;

namespace remote::wire {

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
    ProxyFailed,    // the proxy could not be reached or refused the tunnel
    BadCertificate, // the TLS handshake failed
    SocketTimeout,  // the operating system gave up connecting
    Cut,            // the connection ended inside the reply
    Malformed,      // the reply's framing cannot be read
    Undecodable,    // the reply's compressed body is damaged or lacks its end
    Stopped,        // the body callback refused more
    Aborted,        // abort() (the caller's limits, a cancel, the client's close)
};

// The reply's head as the client uses it, read through libcurl's header API.
struct ReplyHead {
    int status = 0;
    QByteArray contentType;
    QByteArray location;
    QByteArray contentEncoding;
    qint64 statedLength = -1; // -1: none
};

// Owned by its request, and deleted with deleteLater(): the request may resume inside a call
// of the exchange (an abort).
class Exchange : public QObject {
public:
    Exchange(Pool& pool, WireRequest request);
    ~Exchange() override;

    // Called once with the reply's head, before any body byte.
    std::function<void(const ReplyHead&)> onHead;
    // The body as it arrives (decompressed); false stops the exchange (Stopped). The chunk may
    // be libcurl's buffer, valid only during the call: what is kept is copied.
    std::function<bool(const QByteArray&)> onBody;
    // Bytes moved on the connection, either way.
    std::function<void()> onActivity;

    void start();
    void abort();
    bool running() const { return m_started && !m_done; }

    WireEnd end() const { return m_end; }
    const QString& message() const { return m_message; }
    const ReplyHead& head() const { return m_head; }
    bool headReady() const { return m_headReady; }
    // The body is decompressed by the exchange (its stated length counts the compressed bytes).
    bool decompressing() const { return m_inflater != nullptr; }
    // The proxy this exchange goes through (direct when none).
    const ProxyChoice& proxy() const { return m_proxy; }

    struct Awaiter {
        Exchange* ex;
        bool await_ready() const noexcept { return ex->m_done && !ex->m_resumeLater; }
        void await_suspend(std::coroutine_handle<> h) noexcept
        {
            if (ex->m_done)
                QMetaObject::invokeMethod(ex, [h] { h.resume(); }, Qt::QueuedConnection);
            else
                ex->m_waiter = h;
        }
        void await_resume() const noexcept {}
    };
    Awaiter finished() { return Awaiter{this}; }

private:
    friend class Pool;
    static size_t headerLine(char* data, size_t size, size_t count, void* self);
    static size_t bodyBytes(char* data, size_t size, size_t count, void* self);
    static size_t uploadBytes(char* data, size_t size, size_t count, void* self);
    static int progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);
    bool configure();
    bool readHead();
    bool deliver(QByteArray body);
    void completed(CURLcode code);
    void finish(WireEnd end, QString message);
    void leaveMulti();
    QString curlText(CURLcode code) const;

    QPointer<Pool> m_pool;
    WireRequest m_request;
    ProxyChoice m_proxy;
    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    QByteArray m_url;
    QByteArray m_proxyUrl;
    QByteArray m_errorText;
    qint64 m_uploadAt = 0; // of the request body, handed to libcurl
    curl_off_t m_uploadedSeen = 0;
    qint64 m_headBytes = 0;
    int m_headLines = 0;
    bool m_inMulti = false;
    bool m_moved = false; // bytes moved inside libcurl's current call
    bool m_resumeLater = false; // ended before its request waited: resumed from the event loop
    bool m_started = false;
    bool m_done = false;
    bool m_headReady = false;
    bool m_offeredCompression = false;
    ReplyHead m_head;
    std::unique_ptr<Inflater> m_inflater;
    qint64 m_bodyBytes = 0; // as they came over the wire
    WireEnd m_end = WireEnd::Aborted;
    QString m_message;
    std::coroutine_handle<> m_waiter;
};

// The connections of one client: one libcurl multi handle, at most six connections to a host at
// a time (as browsers keep; further requests wait for one), a connection kept after a whole reply
// for the next request to the same host while it is fresh, HTTP/2 streams sharing one connection.
class Pool : public QObject {
public:
    Pool(std::shared_ptr<const QSslConfiguration> tls, bool cookies);
    ~Pool() override;

    void abortAll();

private:
    friend class Exchange;
    struct Watch {
        // One read notifier serves both while libcurl reads and, between requests, a kept
        // connection, which libcurl does not watch: one the server closes (or speaks on unasked)
        // is closed here too rather than left open until the next request. It stays on from one
        // to the other: every notifier switched on or off is a change to the event loop's list
        // of watched sockets, which wakes the loop once more.
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
        bool watched = false;   // by libcurl, for a request
        bool wantsRead = false; // libcurl asked to read (while watched)
        bool kept = false;      // left kept by the last request on it (while not watched)
    };
    static int socketChanged(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int socketClosing(void* self, curl_socket_t socket);
    static int timerChanged(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void readable(curl_socket_t socket);
    void drive(curl_socket_t socket, int events);
    void harvest();
    void add(Exchange& ex);
    void remove(Exchange& ex);
    void openMulti();
    // Closes every kept connection (libcurl's cache goes with its multi handle), once no request
    // is under way.
    void dropKeptConnections();
    void watchKept(curl_socket_t socket);
    void forgetSocket(curl_socket_t socket);

    CURLM* m_multi = nullptr;
    CURLSH* m_share = nullptr;
    bool m_cookies = false;
    // The client's own trust store as PEM, handed to libcurl in memory; empty: the system's.
    QByteArray m_trust;
    QTimer* m_timer = nullptr;
    std::map<curl_socket_t, Watch> m_watches;
    std::set<Exchange*> m_live;
    // Inside curl_multi_socket_action: handles leave the multi after it returns.
    int m_driving = 0;
    bool m_harvesting = false; // handing ended transfers to their exchanges
    std::vector<CURL*> m_leaving;
};

} // namespace remote::wire
