/*
 * Builds a complete CUPS setup in a temporary folder, runs cupsd on it as a child process and
 * reads back what it printed, logged and queued. start() writes the fixed files once, then tries
 * up to four ports, and accepts a server only when its log shows it took the port and lpstat lists
 * exactly the queues asked for. The queries and tools reach the server through the port start()
 * left in m_port, so they need a successful start() first. Printed bytes and the log are read
 * straight from the folder and stay readable after stop().
 */
#include "support/private_cups.h"

#include "support/async.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <cups/cups.h>

#include <algorithm>

namespace printingtest {

namespace {

// Replaces the whole file; a short write counts as failure. Permissions are set after the close,
// and an empty set leaves those the file already has.
bool writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return permissions == QFile::Permissions{} || file.setPermissions(permissions);
}

// Listening on port 0 makes the system pick a free port. The probe closes on return, so the number
// is only a candidate that cupsd still has to bind; 0 means none was found.
int freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// A queue that takes PDF documents and hands them to the device unchanged. (A queue without any
// driver writes nothing to a "file:" device for a single plain document, so the pass-through
// filter stands in for a printer's driver.)
const char* const kPassThroughPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ROLL80.PPD"
*Manufacturer: "Test"
*Product: "(Receipt roll)"
*ModelName: "Receipt roll"
*ShortNickName: "Receipt roll"
*NickName: "Receipt roll"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 passthrough"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Roll80
*PageSize Roll80: "<</PageSize[226.77 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Roll80
*ImageableArea Roll80: "0 0 226.77 842"
*DefaultPaperDimension: Roll80
*PaperDimension Roll80: "226.77 842"
)PPD";

// CUPS passes a sixth argument only when the filter is to read a file; otherwise the document
// arrives on standard input. Either way cat copies it to standard output unchanged.
const char* const kPassThroughFilter = "#!/bin/sh\n"
                                       "# job user title copies options [file]\n"
                                       "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n";

} // namespace

// Given a folder list, findExecutable() searches those folders and not PATH, which often lacks the
// sbin folders for ordinary users.
QString PrivateCups::cupsdPath()
{
    return QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
}

// Runs before the members are destroyed, so cupsd has exited by the time its temporary folder is
// removed.
PrivateCups::~PrivateCups()
{
    stop();
}

QString PrivateCups::start(const std::vector<QueueSpec>& queues, qint64 maxRequestBytes)
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // The server's helpers run as another user when the test runs as root: they must reach the
    // filter and the spooled files, never write here.
    QFile::setPermissions(m_dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                              | QFile::ReadOther | QFile::ExeOther);
    const QDir root(m_dir.path());
    for (const char* sub : {"conf", "conf/ppd", "spool", "cache", "state", "log", "tmp", "out", "bin", "bin/filter"})
        root.mkpath(QString::fromLatin1(sub));
    // The two exceptions to the read-only rule above: the helpers must be able to write the
    // printed files and their temporary files whichever user they run as.
    QFile::setPermissions(root.filePath(QStringLiteral("out")), QFile::Permissions(0x7777));
    QFile::setPermissions(root.filePath(QStringLiteral("tmp")), QFile::Permissions(0x7777));
    // The filters start through the server's own launcher.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root.filePath(QStringLiteral("bin/daemon")));
    if (!writeFile(root.filePath(QStringLiteral("bin/filter/passthrough")), kPassThroughFilter,
                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                       | QFile::ExeOther))
        return QStringLiteral("cannot write the filter");

    const QByteArray base = m_dir.path().toUtf8();
    // FileDevice Yes is needed because cupsd otherwise refuses queues with a "file:" device.
    // ServerBin points at the private bin folder, so the passthrough filter named in the PPD is
    // found there.
    const QByteArray files = "FileDevice Yes\n"
                             "ServerRoot "
        + base + "/conf\nStateDir " + base + "/state\nCacheDir " + base
        + "/cache\n"
          "RequestRoot "
        + base + "/spool\nTempDir " + base
        + "/tmp\n"
          "ErrorLog "
        + base + "/log/error_log\nAccessLog " + base
        + "/log/access_log\n"
          "PageLog "
        + base + "/log/page_log\nServerBin " + base + "/bin\nDataDir /usr/share/cups\n";
    QByteArray printers;
    QStringList names;
    for (const QueueSpec& queue : queues) {
        printers += "<" + QByteArray(queue.isDefault ? "DefaultPrinter " : "Printer ") + queue.name.toUtf8()
            + ">\n"
              "Info "
            + queue.info.toUtf8() + "\nDeviceURI file://" + outputPath(queue.name).toUtf8()
            + "\n"
              "State Idle\nAccepting Yes\n</"
            + QByteArray(queue.isDefault ? "DefaultPrinter" : "Printer") + ">\n";
        names << queue.name;
        // cupsd finds a queue's PPD by name, so the file name must equal the queue name in
        // printers.conf.
        if (!writeFile(root.filePath(QStringLiteral("conf/ppd/%1.ppd").arg(queue.name)), kPassThroughPpd))
            return QStringLiteral("cannot write a queue's description");
    }
    // destinations() returns a sorted list, so both sides can be compared whatever order the
    // queues were given in.
    names.sort();
    // The port is free when it is chosen, but another server started beside this test (each
    // journey shard runs its own) can take it before cupsd binds it. cupsd then runs on without
    // listening, and the port answers for the other server: so the server that answers is
    // checked to be this one, else it is started again on another port.
    QString failure;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Ends the server of the previous attempt, or of an earlier start(), before its files are
        // rewritten.
        stop();
        // An old log could still hold "Unable to open listen socket" from the last attempt and
        // would end the wait for this one too early.
        QFile::remove(root.filePath(QStringLiteral("log/error_log")));
        m_port = freeLoopbackPort();
        if (m_port == 0)
            return QStringLiteral("no free loopback port");
        // No request needs a login, so lpstat and the tools run by runTool() work without a
        // password prompt.
        QByteArray conf = "Listen 127.0.0.1:" + QByteArray::number(m_port)
            + "\n"
              "LogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
              "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n</Policy>\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n";
        // With 0 the line is left out and the server's own default limit applies.
        if (maxRequestBytes > 0)
            conf += "MaxRequestSize " + QByteArray::number(maxRequestBytes) + "\n";
        // cupsd rewrites its queue list as it runs: each start begins from the one asked for.
        if (!writeFile(root.filePath(QStringLiteral("conf/cupsd.conf")), conf)
            || !writeFile(root.filePath(QStringLiteral("conf/cups-files.conf")), files)
            || !writeFile(root.filePath(QStringLiteral("conf/printers.conf")), printers, QFile::ReadOwner | QFile::WriteOwner))
            return QStringLiteral("cannot write the configuration");

        m_cupsd = std::make_unique<QProcess>();
        m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, so it stays this QProcess's child and its state and
        // exit can be watched; -c and -s name the two private configuration files.
        m_cupsd->start(cupsdPath(),
                       {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("conf/cupsd.conf")),
                        QStringLiteral("-s"), root.filePath(QStringLiteral("conf/cups-files.conf"))});
        if (!m_cupsd->waitForStarted())
            return QStringLiteral("cupsd did not start: ") + m_cupsd->errorString();
        // Ready once it answers on its port; a server that exits on a bad configuration ends the wait.
        const bool answers = testsupport::waitUntil([this] {
            // Returning true here only ends the wait early; the state check after it tells a dead
            // server from one that answers.
            if (m_cupsd->state() != QProcess::Running)
                return true;
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
            return socket.waitForConnected(200);
        });
        // Returned at once instead of trying another port: a failure here is not the sign of a
        // taken port.
        if (!answers || m_cupsd->state() != QProcess::Running)
            return QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(m_cupsd->readAll()) + log();
        // Its log says whether it took the port or found it taken.
        const QString listening = QStringLiteral("Listening to 127.0.0.1:%1 ").arg(m_port);
        // The wait ends on success, on a refused port or on an exit; the second look at the log
        // tells which of them it was.
        const bool bound = testsupport::waitUntil([&] {
            const QString text = log();
            return text.contains(listening) || text.contains(QLatin1String("Unable to open listen socket"))
                || m_cupsd->state() != QProcess::Running;
        }) && log().contains(listening);
        if (!bound) {
            failure = QStringLiteral("cupsd could not take port %1: ").arg(m_port) + log();
            continue;
        }
        // Asks through the port itself, as a client would, so an answer from some other server
        // shows up as a different list.
        const QStringList answered = destinations();
        if (answered == names)
            return {};
        failure = QStringLiteral("the server on port %1 lists [%2], not [%3]: ")
                      .arg(m_port)
                      .arg(answered.join(u','), names.join(u','))
            + log();
    }
    // After the fourth failed attempt no server is left running, and the reason returned is that
    // of the last attempt.
    stop();
    return failure;
}

QStringList PrivateCups::destinations() const
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-e")});
    // Also taken when lpstat cannot be started. The text stands in for a queue name, so it fails
    // the comparison in start() and appears in its message.
    if (!process.waitForFinished(10000))
        return {QStringLiteral("(lpstat did not finish)")};
    QStringList names = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

// Asks cupsd to end, and kills it only after 10 seconds without an exit. Does nothing when no
// server was started, so it may be called repeatedly; m_port keeps its last value.
void PrivateCups::stop()
{
    if (!m_cupsd)
        return;
    m_cupsd->terminate();
    if (!m_cupsd->waitForFinished(10000)) {
        m_cupsd->kill();
        m_cupsd->waitForFinished();
    }
    m_cupsd.reset();
}

QString PrivateCups::server() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString PrivateCups::outputPath(const QString& queue) const
{
    return m_dir.filePath(QStringLiteral("out/") + queue);
}

// Empty both when the queue has printed nothing yet and when the file cannot be read. A job may
// still be writing, so wait for completedJobs() before comparing bytes.
QByteArray PrivateCups::output(const QString& queue) const
{
    QFile file(outputPath(queue));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server option goes in front of the caller's arguments, so the tool must accept -h there. A
// crash, a non-zero exit code or a run beyond 10 seconds gives false.
bool PrivateCups::runTool(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.start(tool, QStringList{QStringLiteral("-h"), server()} + arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// CUPS counts cancelled and aborted jobs as completed too, so the number alone does not prove that
// a document was printed.
int PrivateCups::completedJobs(const QString& queue) const
{
    // Connects without encryption and gives up after 5000 ms. A failed connection gives 0, the
    // same as a queue with no finished job.
    http_t* http = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return 0;
    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.toUtf8();
    // The 0 asks for every user's jobs, not just those of the user running the test.
    const int count = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_COMPLETED);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    // cupsGetJobs2() returns -1 on an error, which is reported as no finished jobs.
    return std::max(count, 0);
}

QStringList PrivateCups::jobTitles(const QString& queue) const
{
    QStringList titles;
    http_t* http = httpConnect2("127.0.0.1", m_port, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return titles;
    cups_job_t* jobs = nullptr;
    const QByteArray name = queue.toUtf8();
    const int count = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    // A count of -1 skips the loop and leaves the list empty. The titles are copied into QStrings
    // here because cupsFreeJobs() releases the originals.
    for (int i = 0; i < count; ++i)
        titles << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return titles;
}

// Empty while cupsd has not yet created its log, which the polling in start() relies on after
// removing the old one.
QString PrivateCups::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace printingtest
