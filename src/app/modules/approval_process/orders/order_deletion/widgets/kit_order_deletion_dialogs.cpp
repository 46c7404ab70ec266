#include "app/modules/approval_process/orders/order_deletion/widgets/kit_order_deletion_dialogs.h"

#include "app/core/utils/order_deletion_utility.h"
#include "app/custom_widgets/dialogs/order_deletion_progress_dialog.h"
#include "app/custom_widgets/dialogs/password_confirm_dialog.h"
#include "app/modules/approval_process/orders/order_deletion/controllers/order_deletion_dialogs.h"
#include "data/remote/v1/deletions/order_deletion_api.h"

namespace kit_order_deletion_detail {

// The server's word on a typed password: nothing for a match, else what the person reads.
QCoro::Task<QString> checkWithServer(QString setting, QString password)
{
    auto checking = OrderDeletionApi::checkConfirmation(setting, password);
    const remote::ApiResult<bool> reply = co_await std::move(checking);
    if (reply.isSuccess())
        co_return QString();
    if (reply.error()->code() == QLatin1String("CONFIRMATION_PASSWORD_WRONG"))
        co_return QStringLiteral("Incorrect password");
    co_return reply.error()->userMessage();
}

class KitOrderDeletionDialogs final : public OrderDeletionDialogs {
public:
    QCoro::Task<std::optional<QString>> askPassword(QString title, QString message, QString setting) override
    {
        PasswordConfirmSetup setup;
        setup.title = title;
        setup.message = message;
        setup.check = [setting](QString password) { return checkWithServer(setting, std::move(password)); };
        auto asking = openPasswordConfirmDialog(std::move(setup));
        const fw::RouteOutcome<QString> outcome = co_await std::move(asking);
        if (!outcome.hasValue())
            co_return std::nullopt;
        co_return outcome.value;
    }

    QCoro::Task<void> deleteWithProgress(QStringList orderIds, QStringList businessIds, QString title, QString password) override
    {
        auto run = std::make_shared<OrderDeletionRun>(
            std::move(orderIds), std::move(businessIds), std::move(title),
            [password](QString orderId, QString businessId, OrderDeletionRun::Progress progress) {
                return OrderDeletionUtility::deleteOrderCompletely(std::move(orderId), std::move(businessId), password, std::move(progress));
            });
        auto showing = showOrderDeletionProgress(run);
        co_await std::move(showing);
    }
};

} // namespace kit_order_deletion_detail

std::shared_ptr<OrderDeletionDialogs> kitOrderDeletionDialogs()
{
    return std::make_shared<kit_order_deletion_detail::KitOrderDeletionDialogs>();
}
