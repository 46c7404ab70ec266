#include "app/modules/refund/web/views/refund_dialogs_over_pop_dialog.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"

namespace {

class PopRefundDialogs final : public RefundDialogs {
public:
    QCoro::Task<void> error(QString title, QString message, QString buttonText) override
    {
        Q_UNUSED(buttonText) // the error dialog's own button reads "OK"
        const fw::DialogHandle handle = PopDialog::errorDialog(message, title);
        auto closing = handle.outcome<DialogChoice>();
        co_await std::move(closing);
    }

    QCoro::Task<void> success(QString message, QString buttonText) override
    {
        const fw::DialogHandle handle = PopDialog::successDialog(message, {}, buttonText);
        auto closing = handle.outcome<DialogChoice>();
        co_await std::move(closing);
    }
};

} // namespace

std::shared_ptr<RefundDialogs> refundDialogsOverPopDialog()
{
    return std::make_shared<PopRefundDialogs>();
}
