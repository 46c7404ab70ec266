// The npm socket.io server of tools/local_backend/test_support/socket_peer.js as a test
// fixture: started on a free loopback port, its console lines collected while the test's event
// loop runs (the client under test needs that loop), stopped by the destructor.
#pragma once

#include "support/async.h"
#include "support/local_backend.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

#include <csignal>
#include <memory>

namespace realtime_test {

class SocketPeer {
public:
    explicit SocketPeer(QStringList flags = {}) : m_flags(std::move(flags)) {}
    ~SocketPeer()
    {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        resume();
        m_process->terminate();
        if (!m_process->waitForFinished(5000))
            m_process->kill();
    }

    // False, with the reason in error(), when node is missing or the server did not come up.
    bool start()
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty()) {
            m_error = QStringLiteral("node is not installed (tools/deps installs it)");
            return false;
        }
        const QString folder = testsupport::LocalBackend::folder();
        m_process = std::make_unique<QProcess>();
        m_process->setWorkingDirectory(folder);
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, [this] {
            m_pending += m_process->readAllStandardOutput();
            qsizetype end;
            while ((end = m_pending.indexOf('\n')) >= 0) {
                m_lines.append(QString::fromUtf8(m_pending.left(end)));
                m_pending.remove(0, end + 1);
            }
        });
        m_process->start(node, QStringList{folder + QStringLiteral("/test_support/socket_peer.js")} + m_flags);
        static const QRegularExpression ready(QStringLiteral("^SOCKET_PEER_READY port=(\\d+)$"));
        testsupport::waitUntil(
            [&] {
                for (const QString& line : std::as_const(m_lines))
                    if (const auto m = ready.match(line); m.hasMatch())
                        m_port = m.captured(1).toInt();
                return m_port != 0 || m_process->state() == QProcess::NotRunning;
            },
            std::chrono::seconds(20));
        if (m_port == 0)
            m_error = QStringLiteral("no ready line: ") + QString::fromUtf8(m_process->readAllStandardError());
        return m_port != 0;
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    QString error() const { return m_error; }

    QStringList lines(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : m_lines)
            if (line.startsWith(prefix))
                found.append(line.mid(prefix.size()));
        return found;
    }
    // Waits until `count` lines begin with `prefix`; returns them.
    QStringList waitForLines(const QString& prefix, int count)
    {
        testsupport::waitUntil([&] { return lines(prefix).size() >= count; });
        return lines(prefix);
    }

    // Freezes and thaws the server process: its sockets stay open but it answers nothing.
    void pause() { ::kill(static_cast<pid_t>(m_process->processId()), SIGSTOP); }
    void resume() { ::kill(static_cast<pid_t>(m_process->processId()), SIGCONT); }

private:
    QStringList m_flags;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;
    QStringList m_lines;
    int m_port = 0;
    QString m_error;
};

} // namespace realtime_test
