// The shared session epoch and the cross-process refresh lock. Both files live in a per-user
// private folder (created 0700), never at a predictable name in a shared temporary folder.
#pragma once

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

class V1SharedSessionEpoch {
public:
    static QString folder();
    // Tests and special builds point the files elsewhere; the folder is created 0700.
    static void setFolder(const QString& path);
    static QString epochFilePath();
    static QString lockFilePath();

    static QCoro::Task<QString> read();
    static QCoro::Task<void> write(QString epoch);
};

class V1CrossProcessRefreshLock {
public:
    // Runs `action` holding the lock: queued behind other holders of this process, then an
    // exclusive lock on the lock file against other processes (150 tries 120 ms apart, after
    // which the action runs unlocked).
    static QCoro::Task<bool> synchronized(std::function<QCoro::Task<bool>()> action);
};
