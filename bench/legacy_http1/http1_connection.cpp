#include "legacy_http1/http1_connection.h"

#include <QtNetwork/QNetworkCookie>
#include <QtNetwork/QNetworkCookieJar>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

namespace legacy_http1 {

namespace {

constexpr int kConnectionsPerHost = 6;
// A kept connection is reused only this soon after its last reply: servers end idle connections
// after a few seconds (five for Node's), and a request sent as the server closes would be lost.
constexpr qint64 kKeptFreshMs = 2000;
// The most the socket holds before the reply is read on; the body is taken on every read.
constexpr qint64 kSocketReadStep = 256 * 1024;

QByteArray lower(const QByteArray& s)
{
    return s.toLower();
}

// Marks the time spent inside a socket's signal.
struct InSignal {
    explicit InSignal(int& depth) : m_depth(depth) { ++m_depth; }
    ~InSignal() { --m_depth; }
    InSignal(const InSignal&) = delete;
    InSignal& operator=(const InSignal&) = delete;
    int& m_depth;
};

bool isWrite(const QByteArray& method)
{
    return method == "POST" || method == "PUT" || method == "PATCH";
}

bool headerNameIsSound(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (char c : name)
        if (c <= ' ' || c == ':' || c == 0x7F)
            return false;
    return true;
}

bool headerValueIsSound(const QByteArray& value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

// Whether the connection may carry another request once this reply is whole.
bool keepsConnection(const ResponseHead& head)
{
    const QByteArray connection = head.value("connection").toLower();
    if (head.minorVersion == 0)
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

} // namespace

Exchange::Exchange(Pool& pool, WireRequest request)
    : m_pool(&pool), m_request(std::move(request)), m_reader(m_request.method == "HEAD")
{
    m_key = m_request.url.scheme().toLower() + QStringLiteral("://") + m_request.url.host().toLower() + QLatin1Char(':')
        + QString::number(m_request.url.port(m_request.url.scheme() == QLatin1String("https") ? 443 : 80));
    pool.m_live.insert(this);
}

Exchange::~Exchange()
{
    if (m_pool) {
        m_pool->m_live.erase(this);
        m_pool->forget(*this);
    }
    if (m_socket)
        detach(false);
}

void Exchange::start()
{
    m_started = true;
    const QUrl& url = m_request.url;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        finish(WireEnd::Refused, QStringLiteral("Protocol \"%1\" is unknown").arg(url.scheme()));
        return;
    }
    if (url.host().isEmpty()) {
        finish(WireEnd::Refused, QStringLiteral("The address names no host"));
        return;
    }
    for (const auto& [name, value] : m_request.headers)
        if (!headerNameIsSound(name) || !headerValueIsSound(value)) {
            // A line break in a header would let outside text add headers or a second request.
            finish(WireEnd::Refused, QStringLiteral("A request header holds a line break or an unsound name"));
            return;
        }
    if (!m_pool) {
        finish(WireEnd::Aborted, QStringLiteral("Operation canceled"));
        return;
    }
    m_pool->acquire(*this, false);
}

void Exchange::abort()
{
    if (m_done)
        return;
    if (m_pool)
        m_pool->forget(*this);
    finish(WireEnd::Aborted, QStringLiteral("Operation canceled"));
}

QByteArray Exchange::requestBytes() const
{
    const QUrl& url = m_request.url;
    QUrl copy = url;
    QUrl::FormattingOptions format(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded | QUrl::RemoveScheme
                                   | QUrl::RemoveAuthority);
    if (copy.path().isEmpty())
        copy.setPath(QStringLiteral("/"));
    else
        format |= QUrl::NormalizePathSegments;
    QByteArray out = m_request.method + ' ' + copy.toEncoded(format) + " HTTP/1.1\r\n";

    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() >= 0 && url.port() != (tls ? 443 : 80))
        host += ':' + QByteArray::number(url.port());
    out += "Host: " + host + "\r\n";

    auto given = [&](const char* name) {
        for (const auto& h : m_request.headers)
            if (lower(h.first) == name)
                return true;
        return false;
    };
    for (const auto& [name, value] : m_request.headers) {
        const QByteArray n = lower(name);
        if (n == "host" || n == "content-length" || n == "transfer-encoding")
            continue;
        out += name + ": " + value + "\r\n";
    }
    if (!given("accept-encoding"))
        out += "Accept-Encoding: gzip, deflate\r\n";
    if (!given("accept-language"))
        out += "Accept-Language: en-US,*\r\n";
    if (!given("user-agent"))
        out += "User-Agent: Mozilla/5.0\r\n";
    if (!given("connection"))
        out += "Connection: keep-alive\r\n";
    if (!given("cookie") && m_pool && m_pool->cookieJar()) {
        QByteArray cookies;
        for (const QNetworkCookie& c : m_pool->cookieJar()->cookiesForUrl(url)) {
            if (!cookies.isEmpty())
                cookies += "; ";
            cookies += c.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
        if (!cookies.isEmpty())
            out += "Cookie: " + cookies + "\r\n";
    }
    // A write without a body still says so: without the length a server may wait for a body.
    if (m_request.body)
        out += "Content-Length: " + QByteArray::number(m_request.body->size()) + "\r\n";
    else if (isWrite(m_request.method))
        out += "Content-Length: 0\r\n";
    out += "\r\n";
    if (m_request.body)
        out += *m_request.body;
    return out;
}

void Exchange::attach(QTcpSocket* socket, bool reused)
{
    m_socket = socket;
    m_reused = reused;
    m_offeredCompression = true;
    for (const auto& h : m_request.headers)
        if (lower(h.first) == "accept-encoding")
            m_offeredCompression = false; // the caller reads the coding itself
    // Whatever the socket's signals end, the waiting request resumes only after the signal.
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        const InSignal in(m_signalDepth);
        if (m_socket)
            take(m_socket->readAll());
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64) {
        const InSignal in(m_signalDepth);
        if (onActivity)
            onActivity();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        const InSignal in(m_signalDepth);
        closed(int(e), m_socket ? m_socket->errorString() : QString());
    });
    connect(socket, &QAbstractSocket::disconnected, this, [this] {
        const InSignal in(m_signalDepth);
        closed(-1, QStringLiteral("The server closed the connection"));
    });
    // Written out at once, not on the socket's next turn of the event loop: the server starts on
    // the request while this thread goes on with its own work.
    if (reused) {
        socket->write(requestBytes());
        socket->flush();
        return;
    }
    auto send = [this] {
        const InSignal in(m_signalDepth);
        if (!m_socket)
            return;
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket->write(requestBytes());
        m_socket->flush();
    };
    const QUrl& url = m_request.url;
    if (auto* ssl = qobject_cast<QSslSocket*>(socket)) {
        connect(ssl, &QSslSocket::encrypted, this, send);
        ssl->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        connect(socket, &QTcpSocket::connected, this, send);
        socket->connectToHost(url.host(), quint16(url.port(80)));
    }
}

void Exchange::take(const QByteArray& bytes)
{
    if (m_done || bytes.isEmpty())
        return;
    if (onActivity)
        onActivity();
    QByteArray body;
    if (!m_reader.feed(bytes, body)) {
        finish(WireEnd::Malformed, m_reader.error());
        return;
    }
    if (m_reader.headReady() && !m_headSeen) {
        m_headSeen = true;
        const ResponseHead& head = m_reader.head();
        // A reply without a body (HEAD, 204, 304) may still name the coding its body would have.
        if (m_offeredCompression && m_reader.framing() != ResponseReader::Framing::None)
            m_inflater = Inflater::forEncoding(head.value("content-encoding"));
        if (m_pool && m_pool->cookieJar())
            for (const QByteArray& set : head.values("set-cookie"))
                m_pool->cookieJar()->setCookiesFromUrl(QNetworkCookie::parseCookies(set), m_request.url);
        if (onHead)
            onHead(head);
        if (m_done)
            return;
    }
    m_bodyBytes += body.size();
    if (!body.isEmpty() && !deliver(std::move(body)))
        return;
    if (m_reader.complete()) {
        if (m_inflater && m_bodyBytes > 0 && !m_inflater->ended()) {
            finish(WireEnd::Undecodable, QStringLiteral("The compressed body ended before the end of its stream"));
            return;
        }
        detach(m_reader.leftover() == 0 && keepsConnection(m_reader.head()));
        finish(WireEnd::Reply, QString());
    }
}

bool Exchange::deliver(QByteArray body)
{
    if (!m_inflater) {
        if (onBody && !onBody(body)) {
            finish(WireEnd::Stopped, QString());
            return false;
        }
        return !m_done;
    }
    const Inflater::Step step = m_inflater->push(body, [this](QByteArray piece) { return !onBody || onBody(piece); });
    if (step == Inflater::Step::Stopped) {
        finish(WireEnd::Stopped, QString());
        return false;
    }
    if (step == Inflater::Step::Broken) {
        finish(WireEnd::Undecodable, QStringLiteral("The reply could not be decompressed: ") + m_inflater->error());
        return false;
    }
    return !m_done;
}

void Exchange::closed(int socketError, const QString& why)
{
    if (m_done || !m_socket)
        return;
    // What the socket still holds arrived before the close.
    if (m_socket->bytesAvailable() > 0)
        take(m_socket->readAll());
    if (m_done)
        return;
    if (m_reader.headReady() && m_reader.wholeAtClose()) {
        // A body that runs to the close (the reader has taken every byte of it).
        if (m_inflater && m_bodyBytes > 0 && !m_inflater->ended()) {
            finish(WireEnd::Undecodable, QStringLiteral("The compressed body ended before the end of its stream"));
            return;
        }
        detach(false);
        finish(WireEnd::Reply, QString());
        return;
    }
    // A kept connection the server closed as the request went out: nothing of a reply came, so a
    // request that changes nothing goes once more on a new connection. A write is never sent
    // again by the client: the server may have taken it.
    const bool retryable = !m_request.body && !isWrite(m_request.method);
    if (!m_reader.sawBytes() && m_reused && !m_retried && retryable && m_pool) {
        m_retried = true;
        detach(false);
        m_pool->acquire(*this, true);
        return;
    }
    if (m_reader.headReady()) {
        finish(WireEnd::Cut, QStringLiteral("The reply ended before it was complete: ") + why);
        return;
    }
    if (socketError == QAbstractSocket::SslHandshakeFailedError)
        finish(WireEnd::BadCertificate, why);
    else if (socketError == QAbstractSocket::SocketTimeoutError)
        finish(WireEnd::SocketTimeout, why);
    else
        finish(WireEnd::ConnectionLost, why);
}

void Exchange::detach(bool reusable)
{
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    if (!socket)
        return;
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (m_pool) {
        m_pool->release(m_key, socket, reusable);
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

void Exchange::finish(WireEnd end, QString message)
{
    if (m_done)
        return;
    m_done = true;
    m_end = end;
    m_message = std::move(message);
    if (m_socket)
        detach(false);
    if (!m_waiter)
        return;
    const std::coroutine_handle<> h = std::exchange(m_waiter, nullptr);
    // An exchange ended by its caller (a limit, a cancel, the client's close) resumes its request
    // at once, as an aborted Qt reply finishes at once: a client closed for a new address ends
    // its requests before the new address is in place. One ended by its socket resumes from the
    // event loop, never inside the socket's own signal.
    if (m_signalDepth == 0)
        h.resume();
    else
        QMetaObject::invokeMethod(this, [h] { h.resume(); }, Qt::QueuedConnection);
}

Pool::Pool(std::shared_ptr<const QSslConfiguration> tls, bool cookies)
    : m_tls(std::move(tls)), m_jar(cookies ? std::make_unique<QNetworkCookieJar>() : nullptr)
{
}

Pool::~Pool()
{
    for (Exchange* ex : m_live)
        ex->m_pool = nullptr;
}

void Pool::abortAll()
{
    const std::set<Exchange*> live = m_live;
    for (Exchange* ex : live)
        if (m_live.count(ex))
            ex->abort();
    for (auto& [key, host] : m_hosts) {
        for (Idle& idle : host.idle) {
            QObject::disconnect(idle.socket, nullptr, this, nullptr);
            idle.socket->abort();
            idle.socket->deleteLater();
        }
        host.idle.clear();
    }
}

QTcpSocket* Pool::open(const QUrl& url)
{
    QTcpSocket* socket = nullptr;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        auto* ssl = new QSslSocket(this);
        // The client's TLS settings, or Qt's defaults (the peer verified against the system's
        // trust store, its name against the host's).
        QSslConfiguration config = m_tls ? *m_tls : QSslConfiguration::defaultConfiguration();
        config.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
        ssl->setSslConfiguration(config);
        ssl->setPeerVerifyName(url.host());
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
    }
    socket->setReadBufferSize(kSocketReadStep);
    return socket;
}

void Pool::acquire(Exchange& ex, bool fresh)
{
    Host& host = m_hosts[ex.m_key];
    if (!fresh) {
        while (!host.idle.isEmpty()) {
            Idle idle = host.idle.takeLast();
            QObject::disconnect(idle.socket, nullptr, this, nullptr);
            auto* ssl = qobject_cast<QSslSocket*>(idle.socket);
            const bool usable = idle.socket->state() == QAbstractSocket::ConnectedState && idle.socket->bytesAvailable() == 0
                && idle.since.elapsed() < kKeptFreshMs && (!ssl || ssl->isEncrypted());
            if (usable) {
                ++host.busy;
                ex.attach(idle.socket, true);
                return;
            }
            idle.socket->abort();
            idle.socket->deleteLater();
        }
    }
    if (host.busy + host.idle.size() >= kConnectionsPerHost) {
        if (host.idle.isEmpty()) {
            host.waiting.append(QPointer<Exchange>(&ex));
            return;
        }
        Idle oldest = host.idle.takeFirst();
        QObject::disconnect(oldest.socket, nullptr, this, nullptr);
        oldest.socket->abort();
        oldest.socket->deleteLater();
    }
    ++host.busy;
    ex.attach(open(ex.m_request.url), false);
}

void Pool::release(const QString& key, QTcpSocket* socket, bool reusable)
{
    Host& host = m_hosts[key];
    --host.busy;
    if (reusable && socket->state() == QAbstractSocket::ConnectedState) {
        while (!host.waiting.isEmpty()) {
            QPointer<Exchange> next = host.waiting.takeFirst();
            if (next && !next->m_done) {
                ++host.busy;
                next->attach(socket, true);
                return;
            }
        }
        Idle idle{socket, {}};
        idle.since.start();
        host.idle.append(idle);
        // A kept connection that closes, fails or speaks unasked is not used again.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { dropIdle(socket); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { dropIdle(socket); });
        connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket] { dropIdle(socket); });
        return;
    }
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
    serveWaiting(key);
}

void Pool::dropIdle(QTcpSocket* socket)
{
    for (auto& [key, host] : m_hosts)
        for (qsizetype i = 0; i < host.idle.size(); ++i)
            if (host.idle[i].socket == socket) {
                host.idle.removeAt(i);
                QObject::disconnect(socket, nullptr, this, nullptr);
                socket->abort();
                socket->deleteLater();
                return;
            }
}

void Pool::forget(Exchange& ex)
{
    auto it = m_hosts.find(ex.m_key);
    if (it == m_hosts.end())
        return;
    it->second.waiting.removeIf([&](const QPointer<Exchange>& w) { return !w || w.data() == &ex; });
}

void Pool::serveWaiting(const QString& key)
{
    Host& host = m_hosts[key];
    while (!host.waiting.isEmpty() && host.busy + host.idle.size() < kConnectionsPerHost) {
        QPointer<Exchange> next = host.waiting.takeFirst();
        if (!next || next->m_done)
            continue;
        ++host.busy;
        next->attach(open(next->m_request.url), false);
    }
}

} // namespace legacy_http1
