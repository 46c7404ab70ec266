// A Socket.IO 5 client over Engine.IO 4, for the default namespace only: the WebSocket transport
// first, HTTP long-polling when the server does not take a WebSocket. It connects once and never
// reconnects by itself (its owner decides when to try again). The authentication map goes only
// into the CONNECT packet, never into a URL, and no packet is ever logged. Binary packets are
// ignored: the back end sends none.
#pragma once

#include "app/base/json/json_fwd.h"
#include "framework/clock.h"
#include "framework/signal.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace remote {
class HttpClient;
}

enum class SocketTransport { WebSocket, Polling };

struct SocketIoOptions {
    QUrl origin; // http or https, host and port; the path below is added
    QString path = QStringLiteral("/socket.io");
    std::vector<SocketTransport> transports{SocketTransport::WebSocket, SocketTransport::Polling};
    std::shared_ptr<const jsonio::Object> auth; // the CONNECT packet's data; none sends none
    fw::Millis connectTimeout{45000};
    // The largest packet (a WebSocket message, or a polling reply with all its packets) taken
    // from the server; a larger one ends the connection ("transport error") before it is read
    // whole. Decoding costs a multiple of the size in memory, so the bound keeps one odd event
    // from taking the program's memory.
    qint64 maxPacketBytes = 16 * 1024 * 1024;
};

// One connection to the realtime server, as the realtime service drives it; tests stand a
// scripted one in.
class RealtimeSocket {
public:
    using Ack = std::function<void(const jsonio::Array& args)>;

    virtual ~RealtimeSocket() = default;
    // Starts connecting; the outcome is `connected` or `connectError`.
    virtual void open() = 0;
    // Closes the connection. When it was connected, `disconnected` is raised with
    // "io client disconnect" before this returns; after it nothing more is raised.
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    // Sends an event with one argument; with an acknowledgement, `ack` is called with the
    // server's answer (never when the connection ends first).
    virtual void send(const QString& event, const jsonio::Value& data, Ack ack = {}) = 0;

    fw::Signal<> connected;
    // The reason: "io server disconnect", "io client disconnect", "ping timeout",
    // "transport close" or "transport error".
    fw::Signal<QString> disconnected;
    // The connection could not be made: the server's message ("timeout" when it took too long,
    // "transport error" when no transport reached it) and its error code when it sent one. A
    // refusal that comes after the connection was made ends it: `disconnected` first
    // ("io server disconnect"), then this with the server's reason.
    fw::Signal<QString, QString> connectError;
    // An event and its arguments, in the order they arrived.
    fw::Signal<QString, const jsonio::Array&> event;
};

class SocketIoClient : public QObject, public RealtimeSocket {
public:
    // `http` serves the polling transport; the client makes its own when none is given.
    explicit SocketIoClient(SocketIoOptions options, std::shared_ptr<remote::HttpClient> http = nullptr);
    // A client for the polling transport: every status a reply, replies up to `maxPacketBytes`.
    static std::shared_ptr<remote::HttpClient> makePollingClient(qint64 maxPacketBytes);
    ~SocketIoClient() override;

    // The event signal, not QObject::event().
    using RealtimeSocket::event;

    void open() override;
    void close() override;
    bool isConnected() const override;
    void send(const QString& event, const jsonio::Value& data, Ack ack = {}) override;
    // The transport the connection runs on (meaningful while connected).
    SocketTransport transport() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
