#include "app/core/services/v1_shared_session_epoch.h"

#include "framework/clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <coroutine>
#include <deque>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString& folderSlot()
{
    static QString f;
    return f;
}

bool ensurePrivateFolder(const QString& path)
{
    QDir dir;
    if (!dir.mkpath(path))
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// FIFO queue of this process's lock holders.
struct LocalQueue {
    bool held = false;
    std::deque<std::coroutine_handle<>> waiters;
};
LocalQueue& localQueue()
{
    static LocalQueue q;
    return q;
}

struct LocalAcquire {
    bool await_ready() const noexcept
    {
        auto& q = localQueue();
        if (!q.held) {
            q.held = true;
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) const { localQueue().waiters.push_back(h); }
    void await_resume() const noexcept {}
};

void localRelease()
{
    auto& q = localQueue();
    if (q.waiters.empty()) {
        q.held = false;
        return;
    }
    auto next = q.waiters.front();
    q.waiters.pop_front();
    // Ownership passes straight to the next waiter; resumed from the event loop.
    QMetaObject::invokeMethod(
        qApp ? static_cast<QObject*>(qApp) : nullptr, [next] { next.resume(); }, Qt::QueuedConnection);
}

} // namespace

QString V1SharedSessionEpoch::folder()
{
    QString f = folderSlot();
    if (f.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.morvessa");
        f = base + QStringLiteral("/session");
    }
    ensurePrivateFolder(f);
    return f;
}

void V1SharedSessionEpoch::setFolder(const QString& path)
{
    folderSlot() = path;
}

QString V1SharedSessionEpoch::epochFilePath()
{
    return folder() + QStringLiteral("/morvessa_v1_auth_session_epoch");
}

QString V1SharedSessionEpoch::lockFilePath()
{
    return folder() + QStringLiteral("/morvessa_v1_auth_refresh.lock");
}

QCoro::Task<QString> V1SharedSessionEpoch::read()
{
    QFile f(epochFilePath());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        co_return QString();
    co_return QString::fromUtf8(f.readAll()).trimmed();
}

QCoro::Task<void> V1SharedSessionEpoch::write(QString epoch)
{
    QSaveFile f(epochFilePath());
    if (f.open(QIODevice::WriteOnly)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(epoch.trimmed().toUtf8());
        f.commit();
    }
    co_return;
}

QCoro::Task<bool> V1CrossProcessRefreshLock::synchronized(std::function<QCoro::Task<bool>()> action)
{
    co_await LocalAcquire{};
    struct LocalGuard {
        ~LocalGuard() { localRelease(); }
    } localGuard;

    const QByteArray path = QFile::encodeName(V1SharedSessionEpoch::lockFilePath());
    int fd = -1;
    for (int attempt = 0; attempt < 150; ++attempt) {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        co_await fw::sleepFor(fw::Millis(120));
    }
    struct FileGuard {
        int fd;
        ~FileGuard()
        {
            if (fd >= 0) {
                ::flock(fd, LOCK_UN);
                ::close(fd);
            }
        }
    } fileGuard{fd};
    if (fd < 0)
        qWarning() << "[V1Auth] refresh lock not taken; refreshing without it";
    co_return co_await action();
}
