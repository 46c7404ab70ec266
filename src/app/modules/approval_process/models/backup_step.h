// A step of the approval listings that deletes a record or works on a deleted one's backup, behind
// a password the server checks: the password asked for, the step run behind the loader, and a
// failure told in the server's words, else the step's own.
#pragma once

#include "app/models/deletion_result.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/life_token.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace approval {

struct BackupStep {
    QString title;
    QString message;
    QString setting; // the password's setting, as the server names it
    QString told;    // said once it is done
    QString failed;  // said when it fails and the server gives no words
};

// The steps on a record's backup, worded for the kind of record (as a person reads it, "order",
// "product"): the setting of each password is named after the kind.
inline QString capitalised(const QString& word) { return word.left(1).toUpper() + word.mid(1); }

inline BackupStep deleteStep(const QString& record)
{
    return {QStringLiteral("Delete ") + capitalised(record), QStringLiteral("Enter password to delete this ") + record,
            record + QStringLiteral("DeletePassword"), capitalised(record) + QStringLiteral(" has been deleted successfully"),
            QStringLiteral("Error deleting ") + record};
}

inline BackupStep restoreStep(const QString& record)
{
    return {QStringLiteral("Restore ") + capitalised(record), QStringLiteral("Enter password to restore this ") + record,
            record + QStringLiteral("RestorePassword"), capitalised(record) + QStringLiteral(" has been restored successfully"),
            QStringLiteral("Error restoring ") + record};
}

inline BackupStep permanentDeleteStep(const QString& record)
{
    return {QStringLiteral("Permanently Delete"), QStringLiteral("Enter password to permanently delete this ") + record + QStringLiteral(" from backup"),
            record + QStringLiteral("PermanentDeletePassword"), capitalised(record) + QStringLiteral(" has been permanently deleted from backup"),
            QStringLiteral("Error permanently deleting ") + record};
}

using PasswordAsk = std::function<QCoro::Task<std::optional<QString>>(QString title, QString message, QString setting)>;
using BackupRun = std::function<QCoro::Task<DeletionResult>(QString password)>;

// Whether the step was done; asking nothing of a person who gives no password. The loader goes
// away with the step even when the owner behind `life` closes during it.
inline QCoro::Task<bool> runBackupStep(fw::LifeToken life, BackupStep step, PasswordAsk ask, BackupRun run)
{
    auto asking = ask(step.title, step.message, step.setting);
    const std::optional<QString> password = co_await fw::guarded(life, std::move(asking));
    if (!password)
        co_return false;
    DeletionResult result;
    {
        fw::LoaderScope loader;
        auto running = run(*password);
        result = co_await fw::guarded(life, std::move(running));
    }
    if (!result.success) {
        fw::toastError(result.message.isEmpty() ? step.failed : result.message);
        co_return false;
    }
    co_return true;
}

} // namespace approval
