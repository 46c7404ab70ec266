/*
 * Runs the Node server from the tools folder as a child process and follows it through the lines
 * it prints. start() launches it and waits for its ready line, which carries the port that
 * apiRoot() uses. drain() is the one place that moves standard output into the shared line list;
 * now(), waitForLines() and the refusal check then read that list, the clock and the check each
 * keeping an own position in it. stop() ends the process and reports refused requests the test did
 * not expect, and the destructor calls it too. The lines outlive a restart.
 */
#include "support/local_backend.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>


#include <algorithm>

namespace testsupport {

LocalBackend::LocalBackend() : LocalBackend(Options{}) {}

LocalBackend::LocalBackend(Options options) : m_options(options) {}

LocalBackend::~LocalBackend()
{
    stop();
}

// The source folder is a string fixed at compile time, so the result does not depend on the
// directory the test runs in.
QString LocalBackend::folder()
{
    return QDir::cleanPath(QStringLiteral(MORVESSA_TEST_SOURCE_DIR) + QStringLiteral("/../tools/local_backend"));
}

// Zero stands for no running process, whether never started, stopped or exited by itself.
qint64 LocalBackend::pid() const
{
    return m_process && m_process->state() != QProcess::NotRunning ? m_process->processId() : 0;
}

// The server's clock is not asked for but worked out: the last time it announced plus the time
// passed here since that line was read. After "CLOCK 2030-01-01T12:00:00.000Z", a call 1500 ms
// later gives 12:00:01.500. With no set clock it is the system time.
QDateTime LocalBackend::now()
{
    drain();
    static const QRegularExpression changed(QStringLiteral("^CLOCK (\\S+)$"));
    // The position is a member, so each line is examined once and an old CLOCK line cannot set the
    // clock back on a later call.
    for (; m_clockLines < m_lines.size(); ++m_clockLines)
        if (const auto m = changed.match(m_lines.at(m_clockLines)); m.hasMatch()) {
            const QDateTime at = QDateTime::fromString(m.captured(1), Qt::ISODateWithMs);
            if (at.isValid()) {
                m_clockAtReady = at;
                m_sinceReady.start();
            }
        }
    if (!m_clockAtReady.isValid())
        return QDateTime::currentDateTimeUtc();
    return m_clockAtReady.addMSecs(m_sinceReady.elapsed()).toUTC();
}

QString LocalBackend::apiRoot() const
{
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

// Output arrives in chunks that may end anywhere. Bytes after the last newline stay pending until
// the rest comes, which also keeps a multi-byte UTF-8 character from being decoded in halves.
void LocalBackend::drain()
{
    if (!m_process)
        return;
    m_pending += m_process->readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_pending.left(end)));
        m_pending.remove(0, end + 1);
    }
}

QStringList LocalBackend::lines()
{
    drain();
    return m_lines;
}

// Counts matching lines from the whole list, so those printed before the call, or by an earlier
// run, count as well. On a timeout or when the process ends it returns what was found, which may
// be fewer than count; the caller must check the size.
QStringList LocalBackend::waitForLines(const QString& prefix, int count, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    for (;;) {
        drain();
        QStringList found;
        for (const QString& line : std::as_const(m_lines))
            if (line.startsWith(prefix))
                found.append(line);
        if (found.size() >= count || deadline.hasExpired() || !m_process || m_process->state() == QProcess::NotRunning)
            return found;
        // The program's events keep being handled meanwhile, as they would be in a running
        // program: a request that is only under way (Qt starts it and hands it its body from this
        // thread) would otherwise stand still until the wait ends, and the back end would close
        // its idle connection under it.
        QEventLoop wait;
        QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, &wait, &QEventLoop::quit);
        QObject::connect(m_process.get(), &QProcess::finished, &wait, &QEventLoop::quit);
        // The cap of 100 ms makes the loop look again at the output and the process state even if
        // neither signal arrives, and the remaining time keeps the wait within the limit.
        QTimer::singleShot(int(std::min<qint64>(deadline.remainingTime(), 100)), &wait, &QEventLoop::quit);
        wait.exec();
    }
}

// Returns true only once the ready line is read; on false, m_error holds the reason.
bool LocalBackend::start(std::chrono::milliseconds limit)
{
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        node = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    if (node.isEmpty()) {
        m_error = QStringLiteral("node is not installed (tools/deps installs it)");
        return false;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setWorkingDirectory(folder());
    QStringList arguments{folder() + QStringLiteral("/server.js"), QStringLiteral("--port"), QString::number(m_wantedPort),
                          QStringLiteral("--access-ttl"), QString::number(m_options.accessTtlSeconds)};
    // A restart goes on from where the clock had come to, not from its first start.
    const QDateTime clockAt = m_clockAtReady.isValid() ? now() : m_options.clockAt;
    // A set clock brings the test controls with it, even if the options did not ask for them.
    if (m_options.testControls || clockAt.isValid())
        arguments << QStringLiteral("--test-controls");
    if (clockAt.isValid())
        arguments << QStringLiteral("--clock-at") << clockAt.toUTC().toString(Qt::ISODateWithMs);
    if (m_options.noDedupe)
        arguments << QStringLiteral("--no-dedupe");
    if (!m_options.fixture.isEmpty())
        arguments << QStringLiteral("--fixture") << m_options.fixture;
    if (!m_options.stateFile.isEmpty())
        arguments << QStringLiteral("--state") << m_options.stateFile;
    m_process->start(node, arguments);
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("node did not start: ") + m_process->errorString();
        return false;
    }
    static const QRegularExpression ready(QStringLiteral("^LOCAL_BACKEND_READY port=(\\d+) "));
    const QDeadlineTimer deadline(limit);
    // The lines of an earlier run stay for the test to read, but only this run's ready line counts.
    const qsizetype firstLine = m_lines.size();
    while (!deadline.hasExpired()) {
        drain();
        for (qsizetype i = firstLine; i < m_lines.size(); ++i) {
            const QString& line = m_lines.at(i);
            if (const auto m = ready.match(line); m.hasMatch()) {
                m_port = m.captured(1).toInt();
                // The clock counts from the ready line, so the time node takes to come up is not
                // added. An invalid clockAt makes now() use the system time.
                m_clockAtReady = clockAt;
                m_sinceReady.start();
                // CLOCK lines up to here are passed over, or now() would apply those of an earlier
                // run to this one.
                m_clockLines = m_lines.size();
                return true;
            }
        }
        // A server that exits early ends the wait at once instead of using up the limit.
        if (m_process->state() == QProcess::NotRunning)
            break;
        m_process->waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 200)));
    }
    // The error output must be read before stop(), which destroys the process object.
    m_error = QStringLiteral("no ready line from the local back end; it said: ")
        + QString::fromUtf8(m_process->readAllStandardError()).trimmed();
    stop();
    return false;
}

// Returns the request lines with a status of 400 or above that no expected refusal covers. Method,
// status and path must all match, the method in any letter case.
QStringList LocalBackend::unexpectedRefusals(const QStringList& lines, const std::vector<Refusal>& expected)
{
    // "REQ <method> /api/<path> <status> <code>…"
    static const QRegularExpression request(QStringLiteral("^REQ (\\S+) (\\S+) (\\d{3})(?: |$)"));
    QStringList found;
    for (const QString& line : lines) {
        const auto m = request.match(line);
        if (!m.hasMatch() || m.captured(3).toInt() < 400)
            continue;
        QString path = m.captured(2);
        // The order matters, as "v1/" leads the path only after "/api/" is gone:
        // "/api/v1/orders/7/pay" becomes "orders/7/pay".
        for (const QLatin1String prefix : {QLatin1String("/api/"), QLatin1String("v1/")})
            if (path.startsWith(prefix))
                path.remove(0, prefix.size());
        const bool meant = std::any_of(expected.begin(), expected.end(), [&](const Refusal& r) {
            if (r.status != m.captured(3).toInt() || r.method.compare(m.captured(1), Qt::CaseInsensitive) != 0)
                return false;
            QString pattern = r.path;
            if (pattern.startsWith(u'/'))
                pattern.remove(0, 1);
            const QString expression = QRegularExpression::escape(pattern).replace(QLatin1String("\\*"), QLatin1String("[^/]*"));
            return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(path).hasMatch();
        });
        if (!meant)
            found.append(line);
    }
    return found;
}

namespace {
// One reporter is shared by all instances; until a test replaces it, the text goes out as a
// warning.
std::function<void(const QString&)>& refusalReporter()
{
    static std::function<void(const QString&)> report = [](const QString& text) { qWarning().noquote() << text; };
    return report;
}
} // namespace

// The function is called without a check for empty, so it must be callable.
void LocalBackend::setRefusalReporter(std::function<void(const QString&)> report)
{
    refusalReporter() = std::move(report);
}

void LocalBackend::checkRefusals()
{
    const QStringList unchecked = m_lines.mid(m_checkedLines);
    // Moving the mark before reporting means a stop after a restart checks only the newer lines
    // and repeats no refusal.
    m_checkedLines = m_lines.size();
    const QStringList unexpected = unexpectedRefusals(unchecked, m_options.expectedRefusals);
    if (!unexpected.isEmpty())
        refusalReporter()(QStringLiteral("the local back end refused requests this test does not expect (add a refusal the "
                                         "test means to LocalBackend::Options::expectedRefusals with its reason):\n")
                          + unexpected.join(u'\n'));
}

// Asks the process to end, gives it 5 seconds, then kills it. A second call does nothing, so an
// explicit stop before the destructor is fine.
void LocalBackend::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    // The last output can be read only while the process object exists, and the refusal check
    // after it needs those lines.
    drain();
    m_process.reset();
    checkRefusals();
}

// Asks for the port of the previous run again, so addresses already built from apiRoot() still
// hold.
bool LocalBackend::restart(std::chrono::milliseconds limit)
{
    m_wantedPort = m_port;
    stop();
    // A half line left by the old process would otherwise be joined to the first line of the new
    // one, which could hide its ready line.
    m_pending.clear();
    return start(limit);
}

QString LocalBackend::demoPin(const QString& userId)
{
    return demoField(userId, QStringLiteral("demoPin"));
}

QString LocalBackend::demoPassword(const QString& userId)
{
    return demoField(userId, QStringLiteral("demoPassword"));
}

// Reads the fixture anew on each call. An unreadable file, an unknown user or a field that is not
// text all give an empty string, and the first entry wins if an id occurs twice.
QString LocalBackend::demoField(const QString& userId, const QString& field)
{
    QFile file(folder() + QStringLiteral("/fixtures/demo_restaurant.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray users = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("users")).toArray();
    for (const auto& u : users)
        if (u.toObject().value(QStringLiteral("userId")).toString() == userId)
            return u.toObject().value(field).toString();
    return {};
}

} // namespace testsupport
