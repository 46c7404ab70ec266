/*
 * Describes the PIN change screen to the shared PIN screen view through its texts and three
 * fields, and builds it with the controller found in the route context.
 */
#include "app/modules/settings/change_pin_code/shared/views/change_pin_code_view.h"

#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"
#include "framework/route_context.h"

// `controller` is copied, not moved, into the base: the field addresses are taken from it in the
// same call, and a move could empty it first.
ChangePinCodeView::ChangePinCodeView(std::shared_ptr<ChangePinCodeController> controller, QWidget* parent)
    : PinCodeScreenView(
        controller,
        {QStringLiteral("changePinCodeView"), QStringLiteral("Change Pin Code"),
         QStringLiteral("In order to change your pin code, please confirm old pin first and then add new pin code")},
        {{QStringLiteral("Old Pin Code"), &controller->oldPin, QStringLiteral("oldPinField")},
         {QStringLiteral("New Pin Code"), &controller->newPin, QStringLiteral("newPinField")},
         {QStringLiteral("Confirm New Pin Code"), &controller->confirmPin, QStringLiteral("confirmPinField")}},
        parent)
{}

QWidget* ChangePinCodeView::page(const fw::RouteContext& ctx)
{
    return new ChangePinCodeView(ctx.find<ChangePinCodeController>());
}
