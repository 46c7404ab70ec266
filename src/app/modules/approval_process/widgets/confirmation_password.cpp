#include "app/modules/approval_process/widgets/confirmation_password.h"

#include "app/custom_widgets/dialogs/password_confirm_dialog.h"
#include "data/remote/v1/deletions/order_deletion_api.h"

namespace confirmation_password_detail {

QString wrongPasswordText(const QString& setting)
{
    // The order steps' dialog words it with a capital, the business and product steps' without.
    return setting.startsWith(QLatin1String("order")) ? QStringLiteral("Incorrect password") : QStringLiteral("incorrect password");
}

// The server's word on a typed password: nothing for a match, else what the person reads.
QCoro::Task<QString> checkWithServer(QString setting, QString password)
{
    auto checking = OrderDeletionApi::checkConfirmation(setting, password);
    const remote::ApiResult<bool> reply = co_await std::move(checking);
    if (reply.isSuccess())
        co_return QString();
    if (reply.error()->code() == QLatin1String("CONFIRMATION_PASSWORD_WRONG"))
        co_return wrongPasswordText(setting);
    co_return reply.error()->userMessage();
}

} // namespace confirmation_password_detail

QCoro::Task<std::optional<QString>> askConfirmationPassword(QString title, QString message, QString setting)
{
    PasswordConfirmSetup setup;
    setup.title = std::move(title);
    setup.message = std::move(message);
    setup.check = [setting](QString password) { return confirmation_password_detail::checkWithServer(setting, std::move(password)); };
    auto asking = openPasswordConfirmDialog(std::move(setup));
    const fw::RouteOutcome<QString> outcome = co_await std::move(asking);
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return outcome.value;
}
