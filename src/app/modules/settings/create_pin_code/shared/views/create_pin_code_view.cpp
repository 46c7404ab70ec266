/*
 * Describes the PIN create screen to the shared PIN screen view through its texts and two fields,
 * with no old PIN, and builds it with the controller from the route context.
 */
#include "app/modules/settings/create_pin_code/shared/views/create_pin_code_view.h"

#include "app/modules/settings/create_pin_code/shared/controllers/create_pin_code_controller.h"
#include "framework/route_context.h"

// The field pointers lead into the controller, so `controller` is passed on as a copy and must not
// be null.
CreatePinCodeView::CreatePinCodeView(std::shared_ptr<CreatePinCodeController> controller, QWidget* parent)
    : PinCodeScreenView(controller,
                        {QStringLiteral("createPinCodeView"), QStringLiteral("Create Pin Code"),
                         QStringLiteral("In order to create your pin code, please add new pin code, and confirm pin code")},
                        {{QStringLiteral("New Pin Code"), &controller->newPin, QStringLiteral("newPinField")},
                         {QStringLiteral("Confirm New Pin Code"), &controller->confirmPin, QStringLiteral("confirmPinField")}},
                        parent)
{}

QWidget* CreatePinCodeView::page(const fw::RouteContext& ctx)
{
    return new CreatePinCodeView(ctx.find<CreatePinCodeController>());
}
