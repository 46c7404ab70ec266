/*
 * Serves scripted HTTP replies from a worker object that lives on its own thread. Starting the
 * server moves the worker there and has it listen; each connection then gathers bytes until a
 * whole request is in, asks answer() for the reply, writes it and lets feed() stream and close.
 * feed() runs again whenever the socket reports written bytes, which keeps a long stream going
 * without a loop that blocks. The test's thread and the worker share the handler and request log
 * under a mutex, and the byte count as an atomic.
 */
#include "support/raw_http_server.h"

#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace testsupport {

namespace {
constexpr qint64 kStreamChunk = 64 * 1024;
// Refill the socket while less than this waits to go out, so the stream runs exactly as fast as
// the peer's socket takes bytes.
constexpr qint64 kStreamBacklog = 256 * 1024;

// A file that cannot be read gives an empty array, so the failure shows later, as a missing
// certificate or key.
QByteArray tlsFile(const char* name)
{
    QFile file(QStringLiteral(MORVESSA_TEST_SOURCE_DIR "/support/tls/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

std::shared_ptr<const QSslConfiguration> trustingTestCa()
{
    // Works on a copy, so the process-wide default configuration does not gain the test CA.
    auto tls = std::make_shared<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
    tls->addCaCertificates(QSslCertificate::fromData(tlsFile("test_ca.pem"), QSsl::Pem));
    return tls;
}

QByteArray RawRequest::header(const QByteArray& lowerName) const
{
    // Names were lowered when the request was parsed, so `lowerName` must be lower case to match.
    // The first of several equal headers wins, and a missing header looks the same as an empty
    // one.
    for (const auto& [name, value] : headers)
        if (name == lowerName)
            return value;
    return {};
}

RawReply RawReply::json(int status, const QByteArray& body)
{
    RawReply r;
    // "X" stands in the place of the reason phrase; the number carries the status.
    r.bytes = "HTTP/1.1 " + QByteArray::number(status)
        + " X\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    return r;
}

class RawHttpServer::Worker : public QObject {
public:
    explicit Worker(RawHttpServer& owner) : m_owner(owner) {}

    // Must run on the worker's thread, so that the server and the sockets it creates belong there.
    // Returns the port, or 0 when listening failed.
    quint16 listen(bool tls)
    {
        if (tls) {
            auto* server = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(QSslCertificate(tlsFile("loopback_cert.pem"), QSsl::Pem));
            config.setPrivateKey(QSslKey(tlsFile("loopback_key.pem"), QSsl::Ec, QSsl::Pem));
            // The server asks the client for no certificate; checking is left to the client's
            // side.
            config.setPeerVerifyMode(QSslSocket::VerifyNone);
            server->setSslConfiguration(config);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        // Port 0 lets the system pick a free one, so servers can run side by side.
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        // Emitted once a connection is ready to read: for TLS, after its handshake.
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
        return m_server->serverPort();
    }

private:
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray buffer;
        qint64 streamLeft = 0;
        bool closeWhenDrained = false;
        std::chrono::milliseconds pauseBeforeClose{0};
    };

    void accept()
    {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            // The lambdas below share ownership, so the state lives as long as the socket's
            // connections do.
            auto c = std::make_shared<Connection>();
            c->socket = socket;
            connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(*c); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, c](qint64 n) {
                m_owner.m_bytesWritten += n;
                feed(*c);
            });
            connect(socket, &QTcpSocket::disconnected, this, [c] {
                c->streamLeft = 0;
                c->socket->deleteLater();
            });
            // Bytes may have arrived before readyRead was connected, and no further signal is
            // certain to come for them.
            readFrom(*c);
        }
    }

    void readFrom(Connection& c)
    {
        c.buffer += c.socket->readAll();
        // One read can bring part of a request or several at once; what is incomplete stays in the
        // buffer for the next read.
        for (;;) {
            const qsizetype end = c.buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            RawRequest req;
            const QList<QByteArray> lines = c.buffer.left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.target = first.value(1);
            qint64 length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                req.headers.append({name, value});
                if (name == "content-length")
                    length = value.toLongLong();
            }
            // With the blank line found at 40 and a Content-Length of 10, the request needs 40 + 4
            // + 10 = 54 bytes.
            if (c.buffer.size() < end + 4 + length)
                return;
            req.body = c.buffer.mid(end + 4, length);
            c.buffer.remove(0, end + 4 + length);
            const RawReply reply = m_owner.answer(req);
            c.socket->write(reply.bytes);
            c.streamLeft = reply.streamBytes;
            c.closeWhenDrained = reply.close;
            c.pauseBeforeClose = reply.pauseBeforeClose;
            feed(c);
            // A reply that closes the connection is the last one, so requests buffered behind it
            // get no answer from this loop.
            if (c.closeWhenDrained)
                return;
        }
    }

    void feed(Connection& c)
    {
        if (c.socket->state() != QAbstractSocket::ConnectedState)
            return;
        // The size line is in hex, "10000" for 64 KiB, as chunked encoding requires.
        static const QByteArray chunk = QByteArray::number(kStreamChunk, 16) + "\r\n" + QByteArray(kStreamChunk, 'x') + "\r\n";
        // Whole chunks only: a stream of 100000 bytes takes two, 131072 body bytes in all. Chunk
        // framing is not counted in streamLeft.
        while (c.streamLeft > 0 && c.socket->bytesToWrite() < kStreamBacklog) {
            c.socket->write(chunk);
            c.streamLeft -= kStreamChunk;
        }
        // Closing waits for an empty write buffer; until then bytesWritten brings control back
        // here.
        if (c.streamLeft <= 0 && c.closeWhenDrained && c.socket->bytesToWrite() == 0) {
            if (c.pauseBeforeClose.count() <= 0) {
                c.socket->disconnectFromHost();
                return;
            }
            // Cleared so that a later call cannot start a second timer.
            c.closeWhenDrained = false;
            // The socket is the timer's context, so the call is dropped if the socket is deleted
            // during the pause.
            QTimer::singleShot(c.pauseBeforeClose, c.socket, [s = c.socket] { s->disconnectFromHost(); });
        }
    }

    RawHttpServer& m_owner;
    QTcpServer* m_server = nullptr;
};

RawHttpServer::RawHttpServer() : m_thread(std::make_unique<QThread>()) {}

RawHttpServer::~RawHttpServer()
{
    if (m_worker) {
        // The worker, its server and its sockets end on their own thread.
        QMetaObject::invokeMethod(
            m_worker, [w = m_worker] { delete w; }, Qt::BlockingQueuedConnection);
        m_worker = nullptr;
    }
    m_thread->quit();
    m_thread->wait();
}

bool RawHttpServer::start()
{
    return startServing(false);
}

bool RawHttpServer::startTls()
{
    return startServing(true);
}

bool RawHttpServer::startServing(bool tls)
{
    m_tls = tls;
    m_thread->start();
    m_worker = new Worker(*this);
    m_worker->moveToThread(m_thread.get());
    quint16 port = 0;
    // Blocking keeps the captured `port` alive and makes the result ready on return. After a
    // failure the worker stays, and the destructor removes it.
    QMetaObject::invokeMethod(
        m_worker, [&] { port = m_worker->listen(tls); }, Qt::BlockingQueuedConnection);
    m_port = port;
    return port != 0;
}

QString RawHttpServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

void RawHttpServer::setHandler(Handler handler)
{
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

QList<RawRequest> RawHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

RawReply RawHttpServer::answer(const RawRequest& request)
{
    // The handler is copied under the lock and called outside it, so it may itself call requests()
    // or setHandler() without a deadlock. The request is logged first, so a client that has its
    // reply also finds it in requests().
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        handler = m_handler;
    }
    return handler ? handler(request) : RawReply::json(404, R"({"error":{"code":"NOT_FOUND"}})");
}

} // namespace testsupport
