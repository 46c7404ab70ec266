/*
 * Runs tinyproxy as a child process, and reads back from its log what it was asked. Starting picks
 * a free port, writes a configuration into the object's temporary folder, launches the program and
 * returns once a test connection succeeds. The port, the error text and the process are kept
 * between calls, while the list of requests is parsed afresh from the log each time, so it can
 * still be read after a stop.
 */
#include "support/forwarding_proxy.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace testsupport {

// Listening on port 0 lets the system choose a free port; 0 comes back when even that fails.
int closedLocalPort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    // Read before closing, since a closed server reports port 0.
    const int port = server.serverPort();
    server.close();
    return port;
}

// Defined here, like the destructor, because the header only forward-declares QProcess and the
// unique_ptr needs the whole type.
ForwardingProxy::ForwardingProxy() = default;

// The process ends before the members go, so the folder with its log is not removed under a
// running proxy.
ForwardingProxy::~ForwardingProxy()
{
    stop();
}

QString ForwardingProxy::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

bool ForwardingProxy::start(std::chrono::milliseconds limit)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
    if (program.isEmpty()) {
        m_error = QStringLiteral("tinyproxy is not installed (tools/deps installs it)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no folder for the proxy's configuration");
        return false;
    }
    // One deadline covers all the attempts together, not each of them.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // A free port can be taken by another program between the look and the proxy's start: a few
    // tries, each on a port of its own.
    for (int attempt = 0; attempt < 5 && std::chrono::steady_clock::now() < deadline; ++attempt) {
        m_port = closedLocalPort();
        const QString config = m_dir.filePath(QStringLiteral("tinyproxy-%1.conf").arg(attempt));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = QStringLiteral("the proxy's configuration could not be written");
            return false;
        }
        // requests() depends on this log file and on the Connect level, at which tinyproxy writes
        // its request lines.
        file.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 60\nLogFile \"%2\"\nLogLevel Connect\nMaxClients 100\n"
                                  "Allow 127.0.0.1\nDisableViaHeader Yes\n")
                       .arg(m_port)
                       .arg(m_dir.filePath(QStringLiteral("tinyproxy.log")))
                       .toUtf8());
        // Closing flushes the text to disk before the proxy reads it.
        file.close();
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // With -d tinyproxy stays in the foreground, so the process held here is the proxy itself
        // and stop() reaches it.
        m_process->start(program, {QStringLiteral("-d"), QStringLiteral("-c"), config});
        if (!m_process->waitForStarted(5000)) {
            m_error = QStringLiteral("tinyproxy did not start: ") + m_process->errorString();
            m_process.reset();
            continue;
        }
        while (std::chrono::steady_clock::now() < deadline && m_process->state() == QProcess::Running) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            if (probe.waitForConnected(200)) {
                // The probe sends no bytes, so it adds no request to the log.
                probe.abort();
                m_error.clear();
                return true;
            }
            QThread::msleep(50);
        }
        m_error = QStringLiteral("tinyproxy never listened on port %1: %2").arg(m_port).arg(QString::fromUtf8(m_process->readAll()));
        stop();
    }
    return false;
}

void ForwardingProxy::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    // Asks politely first, then kills: at worst this blocks for about ten seconds.
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}

QStringList ForwardingProxy::requests() const
{
    QFile log(m_dir.filePath(QStringLiteral("tinyproxy.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression request(QStringLiteral(R"(Request \(file descriptor \d+\): (.+)$)"));
    QStringList out;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const auto match = request.match(QString::fromUtf8(line).trimmed());
        if (match.hasMatch())
            out.append(match.captured(1));
    }
    return out;
}

} // namespace testsupport
