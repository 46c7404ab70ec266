// The network between the program and the back end, which a journey can cut, mend or put behind
// a gateway whose back end is down: every connection to its port is carried to the back end's;
// cut, the port refuses and every open connection drops, as when the line goes down; behind a
// dead gateway, every request is answered "502 Bad Gateway" without reaching the back end. The
// back end keeps its sessions and data throughout.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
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
                m_gatewayDown ? answerBadGateway(in) : carry(in);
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
    void gatewayDown(bool down)
    {
        m_gatewayDown = down;
        if (down)
            dropOpenConnections();
    }
    // How many requests the dead gateway answered.
    int badGatewayAnswers() const { return m_badGatewayAnswers; }

private:
    void dropOpenConnections()
    {
        for (const QPointer<QTcpSocket>& s : std::as_const(m_sockets))
            if (s)
                s->abort();
        m_sockets.clear();
    }
    void answerBadGateway(QTcpSocket* in)
    {
        in->setParent(this);
        m_sockets << in;
        connect(in, &QTcpSocket::readyRead, this, [this, in] {
            // One answer per connection, once the request's head has arrived.
            m_pending[in] += in->readAll();
            if (!m_pending[in].contains("\r\n\r\n"))
                return;
            m_pending.remove(in);
            ++m_badGatewayAnswers;
            const QByteArray body = R"({"success":false,"message":"Bad Gateway","code":"BAD_GATEWAY"})";
            in->write("HTTP/1.1 502 Bad Gateway\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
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
    bool m_gatewayDown = false;
    int m_badGatewayAnswers = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

} // namespace e2e
