/*
 * Keeps a short epoch text in step between running copies through a file with a mirror in the box,
 * and runs an action under a lock file in the same folder. Writes go to the file first and then to
 * the box; reads prefer the file and fall back to the box. The poll compares what it reads with a
 * last-seen value shared by its ticks and calls back on a difference. Off the desktop build only
 * the box is used, with no polling and no lock.
 */
#include "app/core/session/v1_shared_session_epoch.h"

#include "app/core/storage/hive_service.h"
#include "app/core/storage/single_copy.h"
#include "data/remote/remote_env.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryFile>

#include <memory>
#include <optional>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

QString& V1SharedSessionEpoch::runtimeFolderSlot()
{
    static QString folder;
    return folder;
}

namespace {

QString sessionEpochBoxValue()
{
    if (!HiveService::isInitialized())
        return {};
    return HiveService::getString(V1SharedSessionEpoch::kBoxKey).value_or(QString()).trimmed();
}

void sessionEpochPutBox(const QString& epoch)
{
    if (HiveService::isInitialized())
        HiveService::putString(V1SharedSessionEpoch::kBoxKey, epoch);
}

// Kept apart because read() recreates the file from the box only when it is Missing; Unreadable
// falls back to the box and leaves the file alone.
enum class EpochFileState { Missing, Read, Unreadable };

// Reads the file without following a link; a link where the file should be reads as unreadable.
EpochFileState readSessionEpochFile(const QString& path, QString* text)
{
    if (path.isEmpty())
        return EpochFileState::Unreadable;
    const QByteArray native = QFile::encodeName(path);
    // On a link O_NOFOLLOW makes the open fail with an error other than ENOENT, so it counts as
    // Unreadable.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? EpochFileState::Missing : EpochFileState::Unreadable;
    QFile file;
    // QFile takes over the descriptor only when this open succeeds; until then it has to be closed
    // by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EpochFileState::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    // A failed read can also give empty bytes, so the error state is what tells it from an empty
    // file.
    if (file.error() != QFileDevice::NoError)
        return EpochFileState::Unreadable;
    *text = QString::fromUtf8(bytes).trimmed();
    return EpochFileState::Read;
}

// Written whole under a new private name, flushed to disk and renamed over the old file, so a
// reader never sees half an epoch and a link at the name is replaced, never followed.
bool writeSessionEpochFile(const QString& path, const QByteArray& bytes)
{
    // The temporary sits beside the target, so the rename stays within one directory and replaces
    // the old file in a single step.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    // The order matters: flush() hands Qt's buffer to the kernel, and only then can fsync() put
    // those bytes on disk. Any failure leaves auto-remove on, which deletes the temporary.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return false;
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(path);
    if (::rename(from.constData(), to.constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

QCoro::Task<void> sessionEpochPoll(std::shared_ptr<QString> lastSeen, std::function<void()> onChange)
{
    const QString epoch = co_await V1SharedSessionEpoch::read();
    // An empty read does not reset the last-seen value: reads of "", "100", "", "100", "200" call
    // back twice, at the first "100" and at "200". This copy's own writes are reported too, since
    // write() does not touch that value.
    if (epoch.isEmpty() || epoch == *lastSeen)
        co_return;
    *lastSeen = epoch;
    onChange();
}

} // namespace

QString V1SharedSessionEpoch::folder()
{
    const QString runtime = runtimeFolderSlot();
    if (!runtime.isEmpty())
        QDir().mkpath(runtime);
    QString error;
    const QString folder = storage::SingleCopy::privateFolder(runtime, &error);
    if (folder.isEmpty())
        qCWarning(lcAuth).noquote() << "[V1Auth] no private folder for the session files:" << error;
    return folder;
}

QString V1SharedSessionEpoch::runtimeFolder()
{
    return runtimeFolderSlot();
}

QString V1SharedSessionEpoch::epochFilePath()
{
    const QString dir = folder();
    // Stays empty without a folder; joining anyway would give a path in the root directory.
    return dir.isEmpty() ? QString() : dir + u'/' + kEpochFileName;
}

QString V1SharedSessionEpoch::lockFilePath()
{
    const QString dir = folder();
    return dir.isEmpty() ? QString() : dir + u'/' + kLockFileName;
}

QCoro::Task<QString> V1SharedSessionEpoch::read()
{
    if (!remote::switches().isDesktop)
        co_return sessionEpochBoxValue();
    QString text;
    switch (readSessionEpochFile(epochFilePath(), &text)) {
    case EpochFileState::Read: co_return text;
    case EpochFileState::Unreadable: co_return sessionEpochBoxValue();
    case EpochFileState::Missing: break;
    }
    // The first read without a file seeds it from the box; an empty box creates no file.
    const QString boxed = sessionEpochBoxValue();
    if (!boxed.isEmpty())
        co_await write(boxed);
    co_return boxed;
}

QCoro::Task<void> V1SharedSessionEpoch::write(QString epoch)
{
    const QString e = epoch.trimmed();
    if (remote::switches().isDesktop) {
        const QString path = epochFilePath();
        // An empty path is skipped quietly because folder() has already logged why, and a failed
        // file write still lets the box take the epoch.
        if (!path.isEmpty() && !writeSessionEpochFile(path, e.toUtf8()))
            qCWarning(lcAuth).noquote() << "[V1Auth] the session epoch file cannot be written:" << path;
    }
    sessionEpochPutBox(e);
    co_return;
}

fw::Timer startV1AuthMultiTabSync(std::function<void()> onChange)
{
    if (!remote::switches().isDesktop)
        return {};
    auto lastSeen = std::make_shared<QString>();
    auto poll = [lastSeen, onChange] { fw::spawn(sessionEpochPoll(lastSeen, onChange), QStringLiteral("v1auth.epochPoll")); };
    poll();
    return fw::Clock::instance().every(fw::Millis(2000), QCoreApplication::instance(), poll);
}

QCoro::Task<bool> V1CrossProcessRefreshLock::synchronized(std::function<QCoro::Task<bool>()> action)
{
    std::optional<storage::FileLock> held;
    if (remote::switches().isDesktop) {
        const QString path = V1SharedSessionEpoch::lockFilePath();
        // The count is the deadline plus 10 s, divided by the delay: a 30 s deadline would give
        // 40000 / 120 = 333 tries.
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (!path.isEmpty()) {
                storage::FileLock lock = storage::FileLock::acquire(path, fw::Millis(0));
                if (lock.held()) {
                    held.emplace(std::move(lock));
                    break;
                }
            }
            co_await fw::sleepFor(kRetryDelay);
        }
        if (!held)
            qCWarning(lcAuth) << "[V1Auth] the refresh lock was not free after" << kAttempts << "tries; refreshing without it";
    }
    // The lock is released when `held` goes, also when the action throws.
    auto task = action();
    // Awaited here so that `held` outlives the action; returning the task unawaited would free the
    // lock before the work was done.
    const bool result = co_await std::move(task);
    co_return result;
}
