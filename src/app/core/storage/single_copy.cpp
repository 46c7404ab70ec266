/*
 * Makes sure one copy runs by taking file locks, and lets a later start wake the running copy over
 * a local socket. claim() prepares the private folder, locks the data folder when one is given,
 * then locks the runtime folder; the copy that gets through starts listening, and one that finds a
 * lock busy sends a request line and waits for the reply. Locks are kept in static pointers so
 * they outlast the call. The callback run on a request is normally the one from raiser(), which
 * shows the window or waits until it is shown.
 */
#include "app/core/storage/single_copy.h"

#include "framework/log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QWidget>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

const QByteArray kSingleCopyActivate = QByteArrayLiteral("activate\n");
const QByteArray kSingleCopyAnswer = QByteArrayLiteral("ok");
constexpr auto kSingleCopyHandOverLimit = std::chrono::milliseconds(5000);

QString singleCopyErrno(const char* what, const QString& path)
{
    // Reads errno, so it has to be called straight after the failing system call, before another
    // one can overwrite it.
    return QStringLiteral("%1 \"%2\": %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

// Asks the running copy to come to the front; true once it answered.
bool singleCopyAskToActivate(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kSingleCopyActivate);
    if (!socket.waitForBytesWritten(1000))
        return false;
    // The reply may arrive in pieces, so reading goes on until a whole line is there; a closed
    // connection or two seconds of silence ends the attempt.
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(2000))
            return false;
    return socket.readLine().trimmed() == kSingleCopyAnswer;
}

// The running copy may still be starting to listen: asks again for a while; true once it answered.
bool singleCopyHandOver(const QString& socketPath)
{
    QElapsedTimer waited;
    waited.start();
    // The limit is checked between attempts, so one begun just before five seconds have passed may
    // still run past them.
    while (waited.elapsed() < kSingleCopyHandOverLimit.count()) {
        if (singleCopyAskToActivate(socketPath))
            return true;
        QThread::msleep(100);
    }
    return false;
}

void singleCopyListen(const QString& socketPath, std::function<void()> onActivate)
{
    auto* server = new QLocalServer(QCoreApplication::instance());
    // Restricts the socket to this user; it has to be set before listen(), which applies it.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that ended without cleaning up; the lock says none is running.
    QLocalServer::removeServer(socketPath);
    // A failure to listen is logged and the claim still stands, but later starts then get no
    // answer and end as Failed.
    if (!server->listen(socketPath)) {
        qCWarning(lcStorage).noquote() << "[SingleCopy] cannot listen for later starts:" << server->errorString();
        delete server;
        return;
    }
    QObject::connect(server, &QLocalServer::newConnection, server, [server, onActivate] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, onActivate] {
                // An unfinished line stays buffered until more bytes arrive. The expected request
                // is 9 bytes with its newline, so more than 64 without one is not a request and
                // the connection is dropped.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > 64)
                        socket->abort();
                    return;
                }
                const bool asked = socket->readLine() == kSingleCopyActivate;
                if (asked) {
                    // The answer is sent before the callback runs, so the waiting start does not
                    // depend on how long raising the window takes.
                    socket->write(kSingleCopyAnswer + '\n');
                    socket->flush();
                }
                socket->disconnectFromServer();
                if (asked && onActivate)
                    onActivate();
            });
        }
    });
}

} // namespace

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases the lock
}

FileLock FileLock::acquire(const QString& path, std::chrono::milliseconds wait)
{
    FileLock lock;
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW refuses a symbolic link at the end of the path. O_CLOEXEC matters because an
    // flock belongs to the open file description: a program started from here would otherwise
    // inherit it and keep the lock held after this process ends.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        lock.error = singleCopyErrno("cannot open the lock file", path);
        return lock;
    }
    struct stat st {};
    // Checks the descriptor rather than the path, so the file examined is the very one that will
    // be locked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        lock.error = QStringLiteral("the lock file \"%1\" is not a file of this user").arg(path);
        return lock;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // The descriptor is stored in the result only once the lock is granted, which is why
        // held() can simply test it; the other ways out of the loop close it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lock.m_fd = fd;
            return lock;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            lock.error = singleCopyErrno("cannot lock", path);
            break;
        }
        // A wait of 0 gives one try. With 50 ms the tries come at about 0, 20, 40 and 60 ms, and
        // the last of these gives up.
        if (waited.elapsed() >= wait.count()) {
            lock.m_busy = true;
            lock.error = QStringLiteral("the lock \"%1\" is held by another process").arg(path);
            break;
        }
        QThread::msleep(20);
    }
    ::close(fd);
    return lock;
}

QString SingleCopy::privateFolder(const QString& runtimeFolder, QString* error)
{
    const QString base =
        runtimeFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : runtimeFolder;
    if (base.isEmpty()) {
        *error = QStringLiteral("this user has no runtime folder");
        return {};
    }
    const QString folder = base + QStringLiteral("/morvessa-%1").arg(::geteuid());
    const QByteArray native = QFile::encodeName(folder);
    // An existing folder is no error here; the checks below decide whether it may be used.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error = singleCopyErrno("cannot create the private folder", folder);
        return {};
    }
    struct stat st {};
    // lstat does not follow links, so a link to a folder is refused even when its target belongs
    // to the user.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        *error = QStringLiteral("\"%1\" is not a folder of this user").arg(folder);
        return {};
    }
    // A folder with mode 0755 is narrowed to 0700, while one that already has no group or other
    // bits is left alone.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0) {
        *error = singleCopyErrno("cannot make the folder private", folder);
        return {};
    }
    return folder;
}

SingleCopy::Result SingleCopy::claim(const QString& runtimeFolder, std::function<void()> onActivate, const QString& dataFolder)
{
    QString error;
    const QString folder = privateFolder(runtimeFolder, &error);
    if (folder.isEmpty())
        return {Outcome::Failed, error};
    const QString socketPath = folder + QStringLiteral("/instance.sock");

    // The data folder has its own lock: two copies that do not share a runtime folder (two
    // sessions of the user, a changed XDG_RUNTIME_DIR) would otherwise both run on the same box,
    // database and queues, and both replay every queued write.
    if (!dataFolder.isEmpty()) {
        if (!QDir().mkpath(dataFolder))
            return {Outcome::Failed, QStringLiteral("cannot create the data folder \"%1\"").arg(dataFolder)};
        FileLock dataLock = FileLock::acquire(dataFolder + QStringLiteral("/instance.lock"), std::chrono::milliseconds(0));
        if (!dataLock.held()) {
            // A busy lock means another copy is running, while other errors say nothing of the
            // kind and fail at once. The request goes to the socket in this start's own runtime
            // folder, so a copy listening in a different one is not reached and the result is
            // Failed after about five seconds.
            if (!dataLock.m_busy)
                return {Outcome::Failed, dataLock.error};
            if (singleCopyHandOver(socketPath))
                return {Outcome::HandedOver, {}};
            return {Outcome::Failed,
                    QStringLiteral("another copy of the program is already using the data folder \"%1\"").arg(dataFolder)};
        }
        static FileLock* keptData = nullptr;
        delete keptData;
        // The move leaves -1 in dataLock, so its destructor closes nothing and the lock stays with
        // the kept object.
        keptData = new FileLock(std::move(dataLock));
    }

    FileLock lock = FileLock::acquire(folder + QStringLiteral("/instance.lock"), std::chrono::milliseconds(0));
    if (lock.held()) {
        // Kept until the process ends; the system releases it however the process ends.
        static FileLock* kept = nullptr;
        delete kept;
        kept = new FileLock(std::move(lock));
        // Listening has to wait for the lock, because it first removes the socket file and would
        // otherwise cut off a running copy.
        singleCopyListen(socketPath, std::move(onActivate));
        return {Outcome::First, {}};
    }
    if (!lock.m_busy)
        return {Outcome::Failed, lock.error};

    if (singleCopyHandOver(socketPath))
        return {Outcome::HandedOver, {}};
    return {Outcome::Failed, QStringLiteral("another copy of the program is running but does not answer")};
}

namespace {

void singleCopyRaise(QWidget* window)
{
    // Clears just the minimized flag, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

// Raises the window the first time it is shown, then goes.
class SingleCopyRaiseOnShow final : public QObject {
public:
    // The window is the parent, so the filter is destroyed with it if it is never shown.
    explicit SingleCopyRaiseOnShow(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(parent());
            // The filter sees the event before the window has handled it, so raising is queued
            // until the showing is done. Using the window as context drops the call if it is
            // destroyed first.
            QMetaObject::invokeMethod(
                window, [window] { singleCopyRaise(window); }, Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

} // namespace

std::function<void()> SingleCopy::raiser(QWidget* window)
{
    // The callback can outlive the window; the guarded pointer turns to null then and the call
    // does nothing.
    QPointer<QWidget> guarded(window);
    return [guarded] {
        if (!guarded)
            return;
        // A copy still starting has no window on screen yet: it comes to the front once shown.
        if (!guarded->isVisible()) {
            if (!guarded->findChild<SingleCopyRaiseOnShow*>(QString(), Qt::FindDirectChildrenOnly))
                new SingleCopyRaiseOnShow(guarded.data());
            return;
        }
        singleCopyRaise(guarded.data());
    };
}

} // namespace storage
