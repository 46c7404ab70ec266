// How the address screens open one another: the selection at its path or as a pop-up, and from
// it the customer's address form the same way.
#include "app/modules/addresses/select/address_selection.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"
#include "app/modules/addresses/form/create_update_shipping_address_views.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_controller.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_view.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtWidgets/QWidget>

namespace {
// The address pop-ups' width, as a share of the window's: the app bar's Refresh and a card's
// address on one line fit.
constexpr qreal kPopupWidthShare = 0.4;

// Both address pop-ups stand in the middle of the window, over a share of its width.
ScreenPopupOptions addressPopup(const QString& name)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    // With a share of 0.4, a window 1500 pixels wide gives a pop-up of 600.
    options.desktopWebPopupWidthFraction = kPopupWidthShare;
    options.name = name;
    return options;
}
} // namespace

// The pop-up form is handed this function, not its answer, so each call reads the business
// selected at that moment. It needs the CustomBaseController instance to exist.
bool address_selection::storefrontUsesStandardCharges()
{
    return CustomBaseController::instance()->shippingAddressController()->selectedBusiness.value().useStandardDeliveryCharges;
}

// Answers whatever the form's route closed with, unread. Without a root navigator the answer is an
// empty value, which a caller cannot tell from a form closed with nothing.
QCoro::Task<std::any> address_selection::openCustomerFormRoute(ShippingAddress blank)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return std::any{};
    fw::ArgMap arguments;
    arguments[QStringLiteral("isCreate")] = true;
    // Only the route is told this; openCustomerFormPopup leaves the argument out, so the two ways
    // of opening the form do not pass it the same arguments.
    arguments[QStringLiteral("isRequiredToSaveOnServer")] = true;
    arguments[QStringLiteral("shippingAddress")] = std::move(blank);
    auto opened =
        navigator->toNamed(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA, std::any(std::move(arguments)));
    co_return co_await std::move(opened);
}

// The same form in a dialog. The builder below makes the controller and the page, and the task
// then waits until the dialog closes.
QCoro::Task<std::any> address_selection::openCustomerFormPopup(ShippingAddress blank)
{
    auto dialogs = fw::Registry::instance().require<ControllerDialogs>();
    fw::ArgMap arguments;
    arguments[QStringLiteral("isCreate")] = true;
    arguments[QStringLiteral("shippingAddress")] = std::move(blank);
    const ScreenPopupOptions options = addressPopup(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA);
    // A fresh form every time: nothing typed before survives into the next opening.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [dialogs, arguments](const fw::RouteContext& ctx) -> QWidget* {
            // The handle is captured by the controller's closing callback: what the form closes
            // with becomes the dialog's result, which the last line of this function returns.
            const fw::DialogHandle self = ctx.dialog();
            // The captured arguments are copied into the controller, not moved, so the builder
            // keeps its blank address intact.
            auto controller = std::make_shared<CreateUpdateShippingAddressForCustomerMorvessaController>(
                dialogs, std::any(arguments), &storefrontUsesStandardCharges,
                [self](std::any result) { self.close(std::move(result)); });
            QWidget* page =
                create_update_shipping_address_views::formPage(controller, "CreateUpdateShippingAddressForCustomerMorvessaView");
            controller->attachView(page);
            return page;
        },
        options);
    co_return co_await handle.result();
}

// Both branches end in one `result`, read the same way below. `business` is taken by value because
// the task outlives the call that started it, waiting for the person to choose.
QCoro::Task<std::optional<AddressSelection::Chosen>> AddressSelection::choose(Business business, bool asPopup)
{
    std::any result;
    if (asPopup) {
        auto dialogs = fw::Registry::instance().require<ControllerDialogs>();
        const ScreenPopupOptions options = addressPopup(Routes::SELECT_SHIPPING_ADDRESS_MORVESSA);
        const fw::DialogHandle handle = showScreenDesignInPopup(
            [dialogs, business](const fw::RouteContext& ctx) -> QWidget* {
                const fw::DialogHandle self = ctx.dialog();
                // The pop-up gets its settings through Options and an empty argument value, while
                // the route branch sends the business and verifyMainArea as named arguments.
                // showFormsOnPop is set only here.
                SelectShippingAddressMorvessaController::Options o;
                o.selectedBusiness = business;
                o.verifyMainArea = true;
                o.showFormsOnPop = true;
                // The address form is passed in as a pop-up too, so adding an address from here
                // opens a second dialog and leaves the current route alone.
                auto controller = std::make_shared<SelectShippingAddressMorvessaController>(
                    dialogs, std::any{}, std::move(o), &address_selection::openCustomerFormPopup,
                    [self](std::any chosen) { self.close(std::move(chosen)); });
                QWidget* page = select_shipping_address_view::build(controller);
                page->setObjectName(QStringLiteral("SelectShippingAddressMorvessaView"));
                // A fixed floor in pixels, not scaled, so the pop-up stays usable when there are
                // few or no cards.
                page->setMinimumHeight(520);
                controller->attachView(page);
                return page;
            },
            options);
        result = co_await handle.result();
    } else {
        auto* navigator = fw::Navigator::root();
        if (!navigator)
            co_return std::nullopt;
        fw::ArgMap arguments;
        arguments[QStringLiteral("selectedBusiness")] = business;
        arguments[QStringLiteral("verifyMainArea")] = true;
        auto opened = navigator->toNamed(Routes::SELECT_SHIPPING_ADDRESS_MORVESSA, std::any(std::move(arguments)));
        result = co_await std::move(opened);
    }
    // Both values must be present under these names and with these types. A result holding an
    // address but no area, or the empty value of a closed screen, counts as nothing chosen.
    const auto address = fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress"));
    const auto area = fw::argValue<AreaInfo>(result, QStringLiteral("objectSelectedAreaInfo"));
    if (!address || !area)
        co_return std::nullopt;
    co_return Chosen{*address, *area};
}
