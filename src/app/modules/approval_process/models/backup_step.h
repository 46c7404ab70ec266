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
