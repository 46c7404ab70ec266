// The shared session epoch and the cross-process refresh lock: what keeps several running copies
// of the program for one user on the same sign-in.
//
// The epoch is a short text (milliseconds since 1970 of the last store or clear of tokens by any
// copy). It is written to a file that every copy polls every 2 seconds, and mirrored in the
// encrypted box (the only copy on builds other than the desktop). Only equality matters.
//
// The refresh lock is an exclusive flock on a lock file, tried without waiting every 120 ms for a
// little longer than a refresh may take (its client's deadline), so a copy never gives up while
// another's refresh of the same token is still on the wire; after that the action runs unlocked. Every attempt opens the file anew, so a second
// attempt from the same process is refused exactly as one from another process is.
//
// Both files live in the user's private runtime folder (0700, owned by the user, never reached
// through a link), the same folder that holds the one-running-copy claim; the lock file is opened
// without following links and never truncated.
#pragma once

#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/clock.h"

#include <QtCore/QString>

#include <functional>

#include <qcoro/qcorotask.h>

class V1SharedSessionEpoch {
public:
    static inline const QString kBoxKey = QStringLiteral("v1AuthSessionEpoch");
    static inline const QString kEpochFileName = QStringLiteral("morvessa_v1_auth_session_epoch");
    static inline const QString kLockFileName = QStringLiteral("morvessa_v1_auth_refresh.lock");

    // The private folder both files live in; empty when none can be made (then the file steps
    // fail as an unreadable file does).
    static QString folder();
    // The runtime folder the files are under; empty: the user's runtime folder.
    static QString runtimeFolder();
    static QString epochFilePath();
    static QString lockFilePath();

    // The epoch text, empty when there is none.
    static QCoro::Task<QString> read();
    static QCoro::Task<void> write(QString epoch);

private:
    friend struct V1SharedSessionEpochProbe; // points the files of a test or a second copy elsewhere
    static QString& runtimeFolderSlot();
};

// Polls the epoch at once and then every 2 seconds; calls `onChange` each time it reads a
// non-empty epoch different from the last one it saw (so once at the first poll when an epoch
// exists). Desktop build only; elsewhere it returns an inactive timer. The poll runs until the
// returned timer is cancelled (the token service keeps it for the life of the process).
fw::Timer startV1AuthMultiTabSync(std::function<void()> onChange);

class V1CrossProcessRefreshLock {
public:
    static constexpr fw::Millis kRetryDelay{120};
    static constexpr int kAttempts =
        int((std::chrono::duration_cast<fw::Millis>(remote::kTypedClientDeadline) + fw::Millis(10000)) / kRetryDelay);

    // Runs `action` holding the lock and gives back its result; an exception of the action
    // reaches the caller after the lock is released.
    static QCoro::Task<bool> synchronized(std::function<QCoro::Task<bool>()> action);
};
