#include "app/modules/refund/web/views/refund_dialogs_over_pop_dialog.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/product_editor/product_editor_feature.h"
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

    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        const fw::DialogHandle handle = PopDialog::confirmationDialog(message, {}, confirmText, title);
        auto closing = handle.outcome<DialogChoice>();
        const fw::RouteOutcome<DialogChoice> outcome = co_await std::move(closing);
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

    // The catalogue picker a deal's fixed items are chosen in, over the business's products
    // (deals among them): one dialog with both panels on the large screen, the whole window and
    // one panel at a time on the phone.
    QCoro::Task<std::optional<std::vector<Product>>> pickAddOns(std::vector<Product> previous, Business business) override
    {
        ProductPickerLook look;
        look.name = QStringLiteral("refundAddOnPicker");
        look.title = TranslationKeys::textAddItemsForCustomer();
        look.offerDeals = true;
        look.outlinedCount = true;
        look.onePanelAtATime = !AppPlateform::isWebOrDesktopPlateform;
        auto picking = openProductPicker(std::move(previous), std::move(business), std::move(look));
        co_return co_await std::move(picking);
    }
};

} // namespace

std::shared_ptr<RefundDialogs> refundDialogsOverPopDialog()
{
    return std::make_shared<PopRefundDialogs>();
}
