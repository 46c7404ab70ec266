// The network between the program and the back end, which a journey can cut, mend or put in front
// of a failing server: every connection to its port is carried to the back end's; cut, the port
// refuses and every open connection drops, as when the line goes down; failing, every request is
// answered "500 Internal Server Error" without reaching the back end, as a server whose database
// is down answers. The back end keeps its sessions and data throughout.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <utility>

namespace e2e {

class NetworkLink final : public QObject {
public:
    explicit NetworkLink(int target) : m_target(quint16(target))
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* in = m_server.nextPendingConnection())
                m_failing ? answerServerError(in) : carry(in);
        });
    }
    // Listens again on the same port once it has listened before (a mended line).
    bool open() { return m_server.listen(QHostAddress::LocalHost, m_port) && (m_port = m_server.serverPort()) != 0; }
    QString apiRoot() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port); }
    void cut()
    {
        m_server.close();
        dropOpenConnections();
    }
    // Connections are taken but no request reaches the back end; the open ones drop first.
    void serverFailing(bool failing)
    {
        m_failing = failing;
        if (failing)
            dropOpenConnections();
    }
    // The request lines ("POST /api/batch HTTP/1.1") the failing server answered, in order.
    const QStringList& refusedRequests() const { return m_refused; }

private:
    void dropOpenConnections()
    {
        for (const QPointer<QTcpSocket>& s : std::as_const(m_sockets))
            if (s)
                s->abort();
        m_sockets.clear();
    }
    void answerServerError(QTcpSocket* in)
    {
        in->setParent(this);
        m_sockets << in;
        connect(in, &QTcpSocket::readyRead, this, [this, in] {
            // One answer per connection, once the request's head has arrived.
            m_pending[in] += in->readAll();
            if (!m_pending[in].contains("\r\n\r\n"))
                return;
            m_refused << QString::fromUtf8(m_pending[in].left(m_pending[in].indexOf("\r\n")));
            m_pending.remove(in);
            const QByteArray body = R"({"success":false,"message":"The server could not complete the request.","code":"INTERNAL_ERROR"})";
            in->write("HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\nConnection: close\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            in->disconnectFromHost();
        });
        connect(in, &QTcpSocket::disconnected, in, &QObject::deleteLater);
    }
    void carry(QTcpSocket* in)
    {
        auto* out = new QTcpSocket(this);
        in->setParent(this);
        m_sockets << in << out;
        const auto pass = [](QTcpSocket* from, QTcpSocket* to) {
            if (to->state() == QAbstractSocket::ConnectedState)
                to->write(from->readAll());
        };
        connect(in, &QTcpSocket::readyRead, this, [in, out, pass] { pass(in, out); });
        connect(out, &QTcpSocket::readyRead, this, [in, out, pass] { pass(out, in); });
        connect(out, &QTcpSocket::connected, this, [in, out, pass] { pass(in, out); });
        for (auto [a, b] : {std::pair{in, out}, std::pair{out, in}})
            connect(a, &QTcpSocket::disconnected, this, [a, b] {
                b->disconnectFromHost();
                a->deleteLater();
            });
        out->connectToHost(QHostAddress::LocalHost, m_target);
    }

    QTcpServer m_server;
    quint16 m_target;
    quint16 m_port = 0;
    bool m_failing = false;
    QStringList m_refused;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace e2e
