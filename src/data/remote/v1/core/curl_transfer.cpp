#include "data/remote/v1/core/curl_transfer.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtCore/QVarLengthArray>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include <algorithm>
#include <cstring>
#include <mutex>

#include <unistd.h>

namespace remote::wire {

namespace {

constexpr long kConnectionsPerHost = 6;
// A kept connection is reused only this soon after its last reply: servers end idle connections
// after a few seconds (five for Node's), and a write sent as the server closes is not sent again.
constexpr long kKeptFreshSeconds = 2;
// A head (status line and headers, interim replies included) larger than this, or with more
// lines, is refused: a server cannot make the client hold an endless head (libcurl alone takes
// some hundred kilobytes).
constexpr qint64 kMaxHeadBytes = 64 * 1024;
constexpr int kMaxHeaderLines = 100;
constexpr long kReadStep = 60 * 1024;

bool isWriteMethod(const QByteArray& method)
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

// libcurl's global state is set up once, before the first handle, and kept to the process's end.
void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Every value of a response header of the final reply (interim replies and a proxy's tunnel
// reply are not asked).
QList<QByteArray> headerValues(CURL* easy, const char* name)
{
    QList<QByteArray> out;
    curl_header* h = nullptr;
    if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &h) != CURLHE_OK || !h)
        return out;
    const size_t amount = h->amount;
    for (size_t i = 0; i < amount; ++i)
        if (curl_easy_header(easy, name, i, CURLH_HEADER, -1, &h) == CURLHE_OK && h)
            out.append(QByteArray(h->value));
    return out;
}

QByteArray joined(const QList<QByteArray>& values)
{
    return values.join(", ");
}

bool isCertificateFailure(CURLcode code)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ISSUER_ERROR: return true;
    default: return false;
    }
}

} // namespace

Exchange::Exchange(Pool& pool, WireRequest request) : m_pool(&pool), m_request(std::move(request))
{
    pool.m_live.insert(this);
}

Exchange::~Exchange()
{
    if (m_pool) {
        m_pool->m_live.erase(this);
        leaveMulti();
    }
    // Each request has a handle of its own (the connections are the multi's, kept and reused
    // whatever the handle): a reset handle kept for the next request lost the cookie engine's
    // list of files to libcurl's reset, one list for every request.
    if (m_easy)
        curl_easy_cleanup(m_easy);
    if (m_headerList)
        curl_slist_free_all(m_headerList);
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
    if (!configure()) {
        finish(WireEnd::Refused, QStringLiteral("The request could not be prepared"));
        return;
    }
    m_pool->add(*this);
}

bool Exchange::configure()
{
    initialiseCurlOnce();
    m_easy = curl_easy_init();
    if (!m_easy)
        return false;
    CURL* e = m_easy;
    m_url = m_request.url.toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo | QUrl::FullyEncoded);
    m_errorText = QByteArray(CURL_ERROR_SIZE + 1, '\0');
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, m_errorText.data());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is a reply like any other: credentials never follow it elsewhere.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // HTTP/2 where the server offers it in the TLS handshake, HTTP/1.1 otherwise. Over TLS a
    // request waits for the handshake of a connection being opened to the same host, and then
    // shares it as a stream when it speaks HTTP/2 or opens one of its own when not. Plain HTTP is
    // HTTP/1.1, known only from the first reply: a request never waits for another's reply there.
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
    const bool tls = m_request.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    curl_easy_setopt(e, CURLOPT_PIPEWAIT, tls ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, kKeptFreshSeconds);
    // libcurl reads one buffer per turn of the event loop: a reply of some tens of kilobytes is
    // read in one turn rather than in one per 16 KiB. The buffer is allocated and freed with
    // each request's handle, and stays under 64 KiB: freeing a larger block makes glibc merge
    // every small free block of the heap (a parsed reply leaves thousands), which cost more than
    // the whole exchange.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReadStep);
    // The peer is verified against the trust store and its name against the host's; every
    // failure of either ends the request (libcurl's defaults, set here so they stay).
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_pool->m_trust.isEmpty()) {
        curl_blob blob{m_pool->m_trust.data(), size_t(m_pool->m_trust.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, &Pool::socketClosing);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, m_pool.data());
    if (m_pool->m_share) {
        curl_easy_setopt(e, CURLOPT_SHARE, m_pool->m_share);
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, ""); // cookies kept in memory, never on disk
    }
    // The proxy is chosen here, from the same variables the WebSocket's proxy comes from; an
    // empty one makes libcurl go direct rather than read the environment on its own.
    m_proxy = proxyFor(m_request.url);
    m_proxyUrl = m_proxy.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_PROXY, m_proxyUrl.constData());
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Exchange::headerLine);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Exchange::bodyBytes);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Exchange::progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    const QByteArray& method = m_request.method;
    if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (m_request.body || isWriteMethod(method)) {
        // The body is read through a callback that cannot rewind: libcurl sends a request once
        // more on a fresh connection when a kept one closed before any reply, and a write that
        // went out may have been taken by the server, so it fails instead of going again.
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_request.body ? m_request.body->size() : 0));
        curl_easy_setopt(e, CURLOPT_READFUNCTION, &Exchange::uploadBytes);
        curl_easy_setopt(e, CURLOPT_READDATA, this);
        curl_easy_setopt(e, CURLOPT_SEEKFUNCTION, +[](void*, curl_off_t, int) { return int(CURL_SEEKFUNC_CANTSEEK); });
        if (method != "POST")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        if (method != "GET")
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    auto given = [this](const char* name) {
        for (const auto& h : m_request.headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto add = [this](const QByteArray& line) {
        curl_slist* next = curl_slist_append(m_headerList, line.constData());
        if (next)
            m_headerList = next;
        return next != nullptr;
    };
    bool listed = true;
    for (const auto& [name, value] : m_request.headers) {
        const QByteArray n = name.toLower();
        if (n == "host" || n == "content-length" || n == "transfer-encoding")
            continue;
        // "Name;" is libcurl's way of sending a header whose value is empty.
        listed &= add(value.isEmpty() ? name + ';' : name + ": " + value);
    }
    // The client offers the codings it inflates itself; a caller that names its own reads the
    // body as it comes.
    m_offeredCompression = !given("accept-encoding");
    if (m_offeredCompression)
        listed &= add("Accept-Encoding: gzip, deflate");
    if (!given("accept-language"))
        listed &= add("Accept-Language: en-US,*");
    if (!given("user-agent"))
        listed &= add("User-Agent: Mozilla/5.0");
    if (!given("connection"))
        listed &= add("Connection: keep-alive"); // dropped by libcurl on HTTP/2, as it must be
    if (!given("accept"))
        listed &= add("Accept:"); // libcurl's own "*/*" is not ours to send
    // A body goes at once, without waiting for a "100 Continue" the server may never send.
    listed &= add("Expect:");
    if (!m_request.body && !given("content-type"))
        listed &= add("Content-Type:"); // a write without a body names no type of body
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, m_headerList);
    return listed;
}

size_t Exchange::uploadBytes(char* data, size_t size, size_t count, void* self)
{
    auto* ex = static_cast<Exchange*>(self);
    if (ex->m_done)
        return CURL_READFUNC_ABORT;
    if (!ex->m_request.body)
        return 0;
    const QByteArray& body = *ex->m_request.body;
    const qint64 left = body.size() - ex->m_uploadAt;
    const qint64 n = std::min<qint64>(left, qint64(size * count));
    if (n > 0)
        std::memcpy(data, body.constData() + ex->m_uploadAt, size_t(n));
    ex->m_uploadAt += n;
    return size_t(n);
}

int Exchange::progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulNow)
{
    auto* ex = static_cast<Exchange*>(self);
    if (ex->m_done)
        return 1;
    if (ulNow != ex->m_uploadedSeen) {
        ex->m_uploadedSeen = ulNow;
        ex->m_moved = true;
    }
    return ex->m_done ? 1 : 0;
}

size_t Exchange::headerLine(char* data, size_t size, size_t count, void* self)
{
    auto* ex = static_cast<Exchange*>(self);
    const size_t n = size * count;
    if (ex->m_done)
        return 0;
    ex->m_moved = true;
    ex->m_headBytes += qint64(n);
    ++ex->m_headLines;
    if (ex->m_headBytes > kMaxHeadBytes || ex->m_headLines > kMaxHeaderLines) {
        ex->finish(WireEnd::Malformed, QStringLiteral("The reply's head is larger than the client reads"));
        return 0;
    }
    // libcurl hands the head over a line at a time and ends it with an empty line; what the head
    // says is read through its header API once the head is whole.
    const bool endOfHead = (n == 2 && data[0] == '\r' && data[1] == '\n') || (n == 1 && data[0] == '\n');
    if (!endOfHead)
        return n;
    long status = 0;
    curl_easy_getinfo(ex->m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200)
        return n; // an interim reply: the final one follows
    if (!ex->readHead())
        return 0;
    return ex->m_done ? 0 : n;
}

bool Exchange::readHead()
{
    if (m_headReady)
        return true;
    m_headReady = true;
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    m_head.status = int(status);
    m_head.contentType = joined(headerValues(m_easy, "Content-Type"));
    m_head.location = joined(headerValues(m_easy, "Location"));
    m_head.contentEncoding = joined(headerValues(m_easy, "Content-Encoding"));
    const qint64 stated = statedLength(headerValues(m_easy, "Content-Length"));
    if (stated == -2) {
        finish(WireEnd::Malformed, QStringLiteral("The reply states its length more than once, or not as a length"));
        return false;
    }
    const bool bodiless = m_request.method == "HEAD" || m_head.status == 204 || m_head.status == 304;
    // A reply without a body (HEAD, 204, 304) may still name the coding its body would have.
    if (m_offeredCompression && !bodiless)
        m_inflater = Inflater::forEncoding(m_head.contentEncoding);
    // A compressed body's stated length counts what goes over the wire, not the body.
    m_head.statedLength = m_inflater || bodiless ? -1 : stated;
    if (onHead)
        onHead(m_head);
    return !m_done;
}

size_t Exchange::bodyBytes(char* data, size_t size, size_t count, void* self)
{
    auto* ex = static_cast<Exchange*>(self);
    const size_t n = size * count;
    if (ex->m_done)
        return 0;
    if (!ex->m_headReady && !ex->readHead())
        return 0;
    ex->m_moved = true;
    ex->m_bodyBytes += qint64(n);
    // libcurl's own buffer, lent for this call only (onBody copies what it keeps).
    if (n > 0 && !ex->deliver(QByteArray::fromRawData(data, qsizetype(n))))
        return 0;
    return ex->m_done ? 0 : n;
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

QString Exchange::curlText(CURLcode code) const
{
    const QString detail = QString::fromUtf8(m_errorText.constData()).trimmed();
    return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

void Exchange::completed(CURLcode code)
{
    if (m_done)
        return;
    if (code == CURLE_OK) {
        if (!m_headReady && !readHead())
            return;
        if (m_inflater && m_bodyBytes > 0 && !m_inflater->ended()) {
            finish(WireEnd::Undecodable, QStringLiteral("The compressed body ended before the end of its stream"));
            return;
        }
        finish(WireEnd::Reply, QString());
        return;
    }
    const QString why = curlText(code);
    if (m_headReady) {
        // libcurl ends a reply whose connection closed before its length, its last chunk or
        // its HTTP/2 stream's end with an error: never data, whatever came of it so far.
        finish(WireEnd::Cut, QStringLiteral("The reply ended before it was complete: ") + why);
        return;
    }
    if (!m_proxy.direct()) {
        long tunnelStatus = 0;
        curl_easy_getinfo(m_easy, CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
        const bool proxyUnreached = code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT;
        if (proxyUnreached || tunnelStatus >= 300 || code == CURLE_PROXY) {
            const QString what = proxyUnreached ? QStringLiteral("could not be reached")
                : tunnelStatus >= 300            ? QStringLiteral("refused the connection (HTTP %1)").arg(tunnelStatus)
                                                 : QStringLiteral("refused the connection");
            finish(WireEnd::ProxyFailed,
                   QStringLiteral("The proxy %1 (set by %2) %3: %4").arg(m_proxy.shown(), m_proxy.variable, what, why));
            return;
        }
    }
    if (isCertificateFailure(code))
        finish(WireEnd::BadCertificate, why);
    else if (code == CURLE_OPERATION_TIMEDOUT)
        finish(WireEnd::SocketTimeout, why);
    else if (code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_BAD_CONTENT_ENCODING)
        finish(WireEnd::Malformed, why);
    else if (code == CURLE_URL_MALFORMAT)
        finish(WireEnd::Refused, why);
    else
        finish(WireEnd::ConnectionLost, why); // a write that went out is never sent again here
}

void Exchange::abort()
{
    if (m_done)
        return;
    finish(WireEnd::Aborted, QStringLiteral("Operation canceled"));
}

void Exchange::leaveMulti()
{
    if (m_inMulti && m_pool)
        m_pool->remove(*this);
    m_inMulti = false;
}

void Exchange::finish(WireEnd end, QString message)
{
    if (m_done)
        return;
    m_done = true;
    m_end = end;
    m_message = std::move(message);
    const bool insideCurl = m_pool && (m_pool->m_driving > 0 || m_pool->m_harvesting);
    leaveMulti();
    if (!m_waiter) {
        // Ended by libcurl before its request waits for it (inside start()): the request is
        // resumed from the event loop all the same, never as if the reply came at once.
        m_resumeLater = insideCurl;
        return;
    }
    const std::coroutine_handle<> h = std::exchange(m_waiter, nullptr);
    // An exchange ended by its caller (a limit, a cancel, the client's close) resumes its request
    // at once: a client closed for a new address ends its requests before the new address is in
    // place. One ended by libcurl resumes from the event loop, never inside libcurl's own call.
    if (!insideCurl && end == WireEnd::Aborted)
        h.resume();
    else
        QMetaObject::invokeMethod(this, [h] { h.resume(); }, Qt::QueuedConnection);
}

Pool::Pool(std::shared_ptr<const QSslConfiguration> tls, bool cookies) : m_cookies(cookies)
{
    initialiseCurlOnce();
    if (tls)
        for (const QSslCertificate& certificate : tls->caCertificates())
            m_trust += certificate.toPem();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { drive(CURL_SOCKET_TIMEOUT, 0); });
    openMulti();
    if (cookies) {
        m_share = curl_share_init();
        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    }
}

void Pool::openMulti()
{
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Pool::socketChanged);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Pool::timerChanged);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
    curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, long(CURLPIPE_MULTIPLEX));
}

void Pool::dropKeptConnections()
{
    if (m_driving > 0) {
        QMetaObject::invokeMethod(this, [this] { dropKeptConnections(); }, Qt::QueuedConnection);
        return;
    }
    for (Exchange* ex : m_live)
        if (ex->m_inMulti)
            return; // a request under way: libcurl checks a kept connection before it reuses it
    m_timer->stop();
    curl_multi_cleanup(m_multi);
    openMulti();
}

void Pool::watchKept(curl_socket_t socket)
{
    if (socket == CURL_SOCKET_BAD)
        return;
    Watch& w = m_watches[socket];
    if (w.watched)
        return; // libcurl watches it itself (a request of its own on it already)
    w.kept = true;
    if (!w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, socket] { readable(socket); });
    }
    w.read->setEnabled(true);
}

void Pool::readable(curl_socket_t socket)
{
    auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    Watch& w = it->second;
    if (w.watched && w.wantsRead) {
        drive(socket, CURL_CSELECT_IN);
        return;
    }
    // Left on past the end of a request: nobody reads here now.
    w.read->setEnabled(false);
    if (w.kept)
        dropKeptConnections();
}

void Pool::forgetSocket(curl_socket_t socket)
{
    auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    for (QSocketNotifier* notifier : {it->second.read, it->second.write})
        if (notifier) {
            // Possibly inside this notifier's own signal: deleted once it has returned.
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    m_watches.erase(it);
}

int Pool::socketClosing(void* self, curl_socket_t socket)
{
    static_cast<Pool*>(self)->forgetSocket(socket);
    return ::close(socket);
}

Pool::~Pool()
{
    m_timer->stop();
    for (Exchange* ex : std::set<Exchange*>(m_live)) {
        if (ex->m_inMulti)
            curl_multi_remove_handle(m_multi, ex->m_easy);
        if (ex->m_easy)
            curl_easy_setopt(ex->m_easy, CURLOPT_SHARE, nullptr);
        ex->m_inMulti = false;
        ex->m_pool = nullptr;
    }
    curl_multi_cleanup(m_multi);
    if (m_share)
        curl_share_cleanup(m_share);
}

void Pool::abortAll()
{
    const std::set<Exchange*> live = m_live;
    for (Exchange* ex : live)
        if (m_live.count(ex))
            ex->abort();
    dropKeptConnections();
}

void Pool::add(Exchange& ex)
{
    if (curl_multi_add_handle(m_multi, ex.m_easy) != CURLM_OK) {
        ex.finish(WireEnd::Refused, QStringLiteral("The request could not be started"));
        return;
    }
    ex.m_inMulti = true;
    // Started now rather than at the timer's next turn of the event loop: the request is on the
    // wire while this thread goes on with its own work. Should the whole reply come in this very
    // call, its request still resumes only from the event loop (finish()).
    if (m_driving == 0)
        drive(CURL_SOCKET_TIMEOUT, 0);
}

void Pool::remove(Exchange& ex)
{
    if (m_driving > 0)
        m_leaving.push_back(ex.m_easy); // taken out once libcurl's call returns
    else
        curl_multi_remove_handle(m_multi, ex.m_easy);
}

int Pool::timerChanged(CURLM*, long timeoutMs, void* self)
{
    auto* pool = static_cast<Pool*>(self);
    if (timeoutMs < 0) {
        pool->m_timer->stop();
        return 0;
    }
    const int ms = int(std::min<long>(timeoutMs, 24L * 3600 * 1000));
    // libcurl asks for "at once" many times over in one call; a turn already asked for stands.
    if (ms == 0 && pool->m_timer->isActive() && pool->m_timer->interval() == 0)
        return 0;
    pool->m_timer->start(ms);
    return 0;
}

int Pool::socketChanged(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<Pool*>(self)->watch(socket, what);
    return 0;
}

void Pool::watch(curl_socket_t socket, int what)
{
    // A socket's notifiers live as long as the socket (libcurl closes it through socketClosing):
    // between requests on a kept connection they are only switched off, and the read notifier
    // not even that (see Watch).
    Watch& w = m_watches[socket];
    if (what == CURL_POLL_REMOVE) {
        // The read notifier stays on for harvest() to watch the connection libcurl keeps; if it
        // keeps none, the notifier's next activation switches it off.
        w.watched = false;
        w.wantsRead = false;
        if (w.write)
            w.write->setEnabled(false);
        return;
    }
    w.watched = true;
    w.kept = false; // in use again
    const bool wantsRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantsWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    w.wantsRead = wantsRead;
    if (wantsRead && !w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, socket] { readable(socket); });
    }
    if (wantsWrite && !w.write) {
        w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this, [this, socket] { drive(socket, CURL_CSELECT_OUT); });
    }
    if (w.read)
        w.read->setEnabled(wantsRead);
    if (w.write)
        w.write->setEnabled(wantsWrite);
}

void Pool::drive(curl_socket_t socket, int events)
{
    const QPointer<Pool> alive(this);
    int running = 0;
    ++m_driving;
    curl_multi_socket_action(m_multi, socket, events, &running);
    --m_driving;
    if (!alive)
        return;
    // Bytes that moved in this call restart their request's idle limit once, not once a line.
    QVarLengthArray<Exchange*, 8> moved;
    for (Exchange* ex : m_live)
        if (std::exchange(ex->m_moved, false) && !ex->m_done && ex->onActivity)
            moved.append(ex);
    for (Exchange* ex : moved)
        if (m_live.count(ex) && !ex->m_done)
            ex->onActivity();
    harvest();
    // libcurl does not always say that nothing is left to wait for: after a run of its timeouts
    // asked for early (add() runs one at once rather than at the timer's next turn) or a transfer
    // taken out, the turn it asked for would only run libcurl once more for nothing (and its look
    // at the socket, a system call).
    long next = -1;
    if (m_timer->isActive() && curl_multi_timeout(m_multi, &next) == CURLM_OK && next < 0)
        m_timer->stop();
}

void Pool::harvest()
{
    const QScopedValueRollback<bool> harvesting(m_harvesting, true);
    for (CURL* easy : std::exchange(m_leaving, {}))
        curl_multi_remove_handle(m_multi, easy);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        Exchange* ex = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &ex);
        // The connection it leaves kept, watched from now on (forgotten again if libcurl closes it).
        curl_socket_t kept = CURL_SOCKET_BAD;
        if (result == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &kept) == CURLE_OK)
            watchKept(kept);
        curl_multi_remove_handle(m_multi, easy);
        if (ex && m_live.count(ex)) {
            ex->m_inMulti = false;
            ex->completed(result);
        }
    }
}

} // namespace remote::wire
