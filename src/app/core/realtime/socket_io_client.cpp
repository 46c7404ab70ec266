#include "app/core/realtime/socket_io_client.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/log.h"

#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include "data/remote/proxy_from_environment.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/async.h"

#include <QtNetwork/QNetworkProxy>
#include <QtWebSockets/QWebSocket>

#include <algorithm>
#include <map>

namespace {

// Engine.IO packet types (the first character of a text packet).
constexpr char kEioOpen = '0';
constexpr char kEioClose = '1';
constexpr char kEioPing = '2';
constexpr char kEioPong = '3';
constexpr char kEioMessage = '4';

// Socket.IO packet types (the first character of an Engine.IO message).
constexpr char kSioConnect = '0';
constexpr char kSioDisconnect = '1';
constexpr char kSioEvent = '2';
constexpr char kSioAck = '3';
constexpr char kSioConnectError = '4';

// Polling bodies carry several packets separated by the record separator.
constexpr char kEioRecordSeparator = '\x1e';

struct SioPacket {
    char type = 0;
    std::optional<qint64> ackId;
    QByteArray data;
};

// Splits "<type>[/nsp,][<ack id>][json]"; a packet for another namespace gives nothing.
std::optional<SioPacket> splitSioPacket(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    SioPacket p;
    p.type = text.at(0);
    qsizetype i = 1;
    if (i < text.size() && text.at(i) == '/') {
        const qsizetype comma = text.indexOf(',', i);
        const QByteArray nsp = text.mid(i, comma < 0 ? -1 : comma - i);
        if (nsp != "/")
            return std::nullopt;
        i = comma < 0 ? text.size() : comma + 1;
    }
    const qsizetype digits = i;
    while (i < text.size() && text.at(i) >= '0' && text.at(i) <= '9')
        ++i;
    if (i > digits)
        p.ackId = text.mid(digits, i - digits).toLongLong();
    p.data = text.mid(i);
    return p;
}

} // namespace

struct SocketIoClient::Impl {
    enum class Phase { Idle, Opening, Handshake, Connected, Closed };

    SocketIoClient* q;
    SocketIoOptions options;
    // The polling transport's HTTP client (libcurl, as every request of the program).
    std::shared_ptr<remote::HttpClient> http;
    // Dropped with the client: an answer that comes later reaches nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    Phase phase = Phase::Idle;
    size_t transportIndex = 0;
    bool engineOpen = false;
    QString sid;
    fw::Millis pingDeadline{45000};
    fw::Timer pingTimer;
    fw::Timer connectTimer;
    qint64 nextAckId = 0;
    std::map<qint64, Ack> acks;
    // Replies and socket signals of a transport that was replaced or closed carry an older
    // generation and are ignored.
    quint64 generation = 0;

    // WebSocket transport.
    QWebSocket* ws = nullptr;
    // Polling transport.
    QList<QByteArray> outbox;
    bool posting = false;
    QList<fw::CancelToken> polls; // the polls under way, cut by their token
    bool abortPolls = true;

    Impl(SocketIoClient* owner, SocketIoOptions o, std::shared_ptr<remote::HttpClient> h)
        : q(owner), options(std::move(o)), http(std::move(h))
    {
        if (options.transports.empty())
            options.transports.push_back(SocketTransport::WebSocket);
    }

    SocketTransport current() const { return options.transports.at(transportIndex); }

    QUrl engineUrl(SocketTransport transport) const
    {
        QUrl url = options.origin;
        QString path = options.path;
        if (!path.endsWith(u'/'))
            path += u'/';
        url.setPath(path);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
        query.addQueryItem(QStringLiteral("transport"),
                           transport == SocketTransport::WebSocket ? QStringLiteral("websocket") : QStringLiteral("polling"));
        if (!sid.isEmpty())
            query.addQueryItem(QStringLiteral("sid"), sid);
        url.setQuery(query);
        url.setFragment({});
        if (transport == SocketTransport::WebSocket)
            url.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
        return url;
    }

    // ---- lifecycle --------------------------------------------------------------------------

    void open()
    {
        if (phase != Phase::Idle)
            return;
        phase = Phase::Opening;
        connectTimer = fw::Clock::instance().singleShot(options.connectTimeout, q, [this] {
            if (phase == Phase::Opening || phase == Phase::Handshake)
                fail(QStringLiteral("timeout"), {});
        });
        startTransport();
    }

    void startTransport()
    {
        ++generation;
        engineOpen = false;
        sid.clear();
        if (current() == SocketTransport::WebSocket)
            openWebSocket();
        else
            poll();
    }

    // The transport broke before the engine opened: the next transport, if any, is tried.
    void transportFailed(const QString& reason)
    {
        if (phase == Phase::Opening && !engineOpen && transportIndex + 1 < options.transports.size()) {
            teardownTransport();
            ++transportIndex;
            startTransport();
            return;
        }
        if (phase == Phase::Connected)
            end(reason);
        else
            fail(QStringLiteral("transport error"), {});
    }

    // A connection that had not been made fails with `message` and `code`.
    void fail(const QString& message, const QString& code)
    {
        if (phase == Phase::Closed)
            return;
        teardown();
        q->connectError.emit(message, code);
    }

    // An established connection ended for `reason`.
    void end(const QString& reason)
    {
        if (phase == Phase::Closed)
            return;
        const bool wasConnected = phase == Phase::Connected;
        teardown();
        if (wasConnected)
            q->disconnected.emit(reason);
    }

    void close()
    {
        if (phase == Phase::Closed || phase == Phase::Idle) {
            phase = Phase::Closed;
            return;
        }
        bool keepPoll = false;
        if (engineOpen) {
            const QByteArray leave = QByteArray(1, kEioMessage) + kSioDisconnect;
            if (current() == SocketTransport::WebSocket) {
                if (phase == Phase::Connected)
                    write(leave);
            } else {
                // Sent on its own, even while another write is under way, and before the pending
                // poll ends: a poll cut first reads to the server as a broken transport.
                // The leave goes in a write of its own: in one payload with the close, the server
                // would see the transport go before the namespace.
                // Both run to their end on their own, whatever becomes of this client.
                const remote::HttpRequest closing = pollingRequest("POST", QByteArray(1, kEioClose), {});
                std::optional<remote::HttpRequest> leaving;
                if (phase == Phase::Connected)
                    leaving = pollingRequest("POST", leave, {});
                fw::spawn(
                    [client = net(), leaving, closing]() -> QCoro::Task<void> {
                        if (leaving) {
                            auto left = client->send(*leaving);
                            co_await std::move(left);
                        }
                        auto closed = client->send(closing);
                        co_await std::move(closed);
                    },
                    QStringLiteral("realtime polling close"));
                keepPoll = true;
            }
        }
        abortPolls = !keepPoll;
        end(QStringLiteral("io client disconnect"));
        abortPolls = true;
    }

    void teardown()
    {
        phase = Phase::Closed;
        connectTimer.cancel();
        pingTimer.cancel();
        acks.clear();
        teardownTransport();
    }

    void teardownTransport()
    {
        ++generation;
        if (ws) {
            QObject::disconnect(ws, nullptr, q, nullptr);
            ws->close();
            ws->deleteLater();
            ws = nullptr;
        }
        // The closing POST, if any, is left to finish; pending polls are dropped.
        // A pending poll is left to the server to end after a closing write; otherwise cut.
        for (fw::CancelToken& poll : polls)
            if (abortPolls)
                poll.cancel();
        polls.clear();
        outbox.clear();
        posting = false;
    }

    // ---- transports -------------------------------------------------------------------------

    void openWebSocket()
    {
        ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, q);
        // A larger message is refused by the socket itself (closed with "too much data"), so it
        // is never gathered in memory.
        const auto limit = quint64(std::max<qint64>(options.maxPacketBytes, 1));
        ws->setMaxAllowedIncomingMessageSize(limit);
        ws->setMaxAllowedIncomingFrameSize(std::min<quint64>(limit, QWebSocket::maxIncomingFrameSize()));
        // Through the proxy the HTTP requests take (none when the environment names none).
        ws->setProxy(remote::toNetworkProxy(remote::proxyFor(engineUrl(SocketTransport::WebSocket))));
        const quint64 gen = generation;
        QObject::connect(ws, &QWebSocket::textMessageReceived, q, [this, gen](const QString& text) {
            if (gen == generation)
                enginePacket(text.toUtf8());
        });
        // Binary frames carry attachments of binary packets, which are ignored.
        QObject::connect(ws, &QWebSocket::disconnected, q, [this, gen] {
            if (gen == generation)
                transportFailed(QStringLiteral("transport close"));
        });
        // A refused handshake (a server that takes no WebSocket) is reported as an error only.
        QObject::connect(ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), q,
                         [this, gen](QAbstractSocket::SocketError) {
                             if (gen == generation)
                                 transportFailed(QStringLiteral("transport error"));
                         });
        ws->open(engineUrl(SocketTransport::WebSocket));
    }

    std::shared_ptr<remote::HttpClient> net()
    {
        if (!http)
            http = SocketIoClient::makePollingClient(options.maxPacketBytes);
        return http;
    }

    remote::HttpRequest pollingRequest(const QByteArray& method, std::optional<QByteArray> body, fw::CancelToken cancel) const
    {
        remote::HttpRequest request;
        request.method = method;
        request.path = engineUrl(SocketTransport::Polling).toString(QUrl::FullyEncoded);
        request.setHeader("Accept", "*/*");
        if (body)
            request.setHeader("Content-Type", "text/plain;charset=UTF-8");
        request.body = std::move(body);
        request.cancel = std::move(cancel);
        return request;
    }

    // Sends `request` on the polling client; `done` runs with its outcome unless this client
    // is gone by then.
    void exchange(remote::HttpRequest request, std::function<void(remote::HttpOutcome)> done)
    {
        fw::spawn(
            [client = net(), request = std::move(request), alive = std::weak_ptr<bool>(alive),
             done = std::move(done)]() mutable -> QCoro::Task<void> {
                auto sending = client->send(std::move(request));
                remote::HttpOutcome outcome = co_await std::move(sending);
                if (alive.lock())
                    done(std::move(outcome));
            },
            QStringLiteral("realtime polling"));
    }

    void poll()
    {
        const quint64 gen = generation;
        fw::CancelToken cancel;
        polls.append(cancel);
        exchange(pollingRequest("GET", std::nullopt, cancel), [this, gen, cancel](remote::HttpOutcome outcome) {
            if (gen != generation)
                return;
            polls.removeAll(cancel);
            // A reply that grows past the bound is cut while it arrives, never read whole.
            if (outcome.error && outcome.error->kind == remote::HttpErrorKind::ResponseTooLarge) {
                qCWarning(lcRealtime) << "SocketIoClient: a polling reply above" << options.maxPacketBytes
                                      << "bytes ends the connection";
                transportFailed(QStringLiteral("transport error"));
                return;
            }
            if (!outcome.response || outcome.response->status != 200) {
                transportFailed(QStringLiteral("transport close"));
                return;
            }
            const QByteArray body = std::move(outcome.response->body);
            for (const QByteArray& packet : body.split(kEioRecordSeparator)) {
                enginePacket(packet);
                if (gen != generation)
                    return; // the packet ended or replaced this transport
            }
            if (engineOpen)
                poll();
        });
    }

    void flushPolling()
    {
        if (posting || outbox.isEmpty() || !engineOpen)
            return;
        QByteArray body;
        for (qsizetype i = 0; i < outbox.size(); ++i) {
            if (i)
                body += kEioRecordSeparator;
            body += outbox.at(i);
        }
        outbox.clear();
        posting = true;
        const quint64 gen = generation;
        exchange(pollingRequest("POST", body, {}), [this, gen](remote::HttpOutcome outcome) {
            if (gen != generation)
                return;
            posting = false;
            if (!outcome.response || outcome.response->status != 200) {
                transportFailed(QStringLiteral("transport error"));
                return;
            }
            flushPolling();
        });
    }

    void write(const QByteArray& packet)
    {
        if (current() == SocketTransport::WebSocket) {
            if (ws)
                ws->sendTextMessage(QString::fromUtf8(packet));
            return;
        }
        outbox.append(packet);
        flushPolling();
    }

    // ---- Engine.IO --------------------------------------------------------------------------

    void armPingDeadline()
    {
        pingTimer.cancel();
        pingTimer = fw::Clock::instance().singleShot(pingDeadline, q, [this] {
            if (phase == Phase::Connected)
                end(QStringLiteral("ping timeout"));
            else
                fail(QStringLiteral("timeout"), {});
        });
    }

    void enginePacket(const QByteArray& packet)
    {
        if (packet.isEmpty() || phase == Phase::Closed)
            return;
        switch (packet.at(0)) {
        case kEioOpen: engineOpened(packet.mid(1)); break;
        case kEioPing:
            armPingDeadline();
            write(QByteArray(1, kEioPong) + packet.mid(1));
            break;
        case kEioClose:
            if (phase == Phase::Connected)
                end(QStringLiteral("transport close"));
            else
                transportFailed(QStringLiteral("transport close"));
            break;
        case kEioMessage: socketPacket(packet.mid(1)); break;
        default: // pong, upgrade, noop, and binary payloads ("b…") of the polling transport
            break;
        }
    }

    void engineOpened(const QByteArray& json)
    {
        const std::optional<jsonio::Value> parsed = jsonio::parseText(json);
        if (!parsed || !parsed->is_object() || engineOpen) {
            transportFailed(QStringLiteral("transport error"));
            return;
        }
        const jsonio::Object& map = parsed->get_object();
        sid = jsonio::readAnyAsText(jsonio::find(map, "sid"));
        const int64_t interval = jsonio::coerceToInt(jsonio::find(map, "pingInterval"), 25000);
        const int64_t timeout = jsonio::coerceToInt(jsonio::find(map, "pingTimeout"), 20000);
        // Each bounded (2^40 ms is some 35 years) only so that the sum cannot overflow; the clock
        // takes delays of any length.
        constexpr int64_t kLongest = int64_t(1) << 40;
        pingDeadline = fw::Millis(std::clamp<int64_t>(interval, 0, kLongest) + std::clamp<int64_t>(timeout, 0, kLongest));
        engineOpen = true;
        phase = Phase::Handshake;
        armPingDeadline();
        QByteArray connect = QByteArray(1, kEioMessage) + kSioConnect;
        if (options.auth)
            connect += jsonio::toJsonText(jsonio::Value(*options.auth));
        write(connect);
    }

    // ---- Socket.IO --------------------------------------------------------------------------

    void socketPacket(const QByteArray& text)
    {
        const std::optional<SioPacket> packet = splitSioPacket(text);
        if (!packet)
            return;
        switch (packet->type) {
        case kSioConnect:
            if (phase == Phase::Handshake) {
                phase = Phase::Connected;
                connectTimer.cancel();
                q->connected.emit();
            }
            break;
        case kSioConnectError: {
            const std::optional<jsonio::Value> data = jsonio::parseText(packet->data);
            QString message, code;
            if (data && data->is_object()) {
                const jsonio::Object& map = data->get_object();
                message = jsonio::readAnyAsText(jsonio::find(map, "message"));
                if (const jsonio::Value* extra = jsonio::find(map, "data"); extra && extra->is_object())
                    code = jsonio::readAnyAsText(jsonio::find(extra->get_object(), "code"));
            }
            if (phase == Phase::Connected) {
                // The server took the connection back: its listeners hear that it ended, then why.
                end(QStringLiteral("io server disconnect"));
                q->connectError.emit(message, code);
                break;
            }
            fail(message, code);
            break;
        }
        case kSioDisconnect: end(QStringLiteral("io server disconnect")); break;
        case kSioEvent: {
            if (phase != Phase::Connected)
                break;
            const std::optional<jsonio::Value> data = jsonio::parseText(packet->data);
            if (!data || !data->is_array() || data->get_array().empty() || !data->get_array().front().is_string()) {
                qCWarning(lcRealtime) << "ignored an event packet that is not [name, ...]";
                break;
            }
            jsonio::Array args = data->get_array();
            const QString name = jsonio::toQString(args.front().get_string());
            args.erase(args.begin());
            q->event.emit(name, args);
            break;
        }
        case kSioAck: {
            if (!packet->ackId)
                break;
            const auto it = acks.find(*packet->ackId);
            if (it == acks.end())
                break;
            Ack ack = std::move(it->second);
            acks.erase(it);
            const std::optional<jsonio::Value> data = jsonio::parseText(packet->data);
            const jsonio::Array args = data && data->is_array() ? data->get_array() : jsonio::Array();
            if (ack)
                ack(args);
            break;
        }
        default: // binary events and acknowledgements
            break;
        }
    }

    void send(const QString& name, const jsonio::Value& data, Ack ack)
    {
        if (phase != Phase::Connected)
            return;
        jsonio::Array args;
        args.emplace_back(jsonio::toJsonString(name));
        args.push_back(data);
        QByteArray packet = QByteArray(1, kEioMessage) + kSioEvent;
        if (ack) {
            const qint64 id = nextAckId++;
            acks.emplace(id, std::move(ack));
            packet += QByteArray::number(id);
        }
        packet += jsonio::toJsonText(jsonio::Value(std::move(args)));
        write(packet);
    }
};

std::shared_ptr<remote::HttpClient> SocketIoClient::makePollingClient(qint64 maxPacketBytes)
{
    remote::HttpClient::Options o;
    o.everyStatusIsAReply = true;
    o.limits.maxBodyBytes = std::max<qint64>(maxPacketBytes, 1);
    // A poll waits for the server's next packet (a ping at the latest); the channel's own ping
    // deadline decides when the server is gone, not these.
    o.limits.idle = std::chrono::minutes(5);
    o.limits.deadline = std::chrono::minutes(10);
    return remote::HttpClient::create(QString(), {}, o);
}

SocketIoClient::SocketIoClient(SocketIoOptions options, std::shared_ptr<remote::HttpClient> http)
    : d(std::make_unique<Impl>(this, std::move(options), std::move(http)))
{}

SocketIoClient::~SocketIoClient()
{
    d->teardown();
}

void SocketIoClient::open()
{
    d->open();
}

void SocketIoClient::close()
{
    d->close();
}

bool SocketIoClient::isConnected() const
{
    return d->phase == Impl::Phase::Connected;
}

SocketTransport SocketIoClient::transport() const
{
    return d->current();
}

void SocketIoClient::send(const QString& event, const jsonio::Value& data, Ack ack)
{
    d->send(event, data, std::move(ack));
}
