#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"

#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

CreateUpdateShippingAddressMorvessaController::CreateUpdateShippingAddressMorvessaController(
    std::shared_ptr<ControllerDialogs> dialogs, std::any arguments, Close close)
    : CreateUpdateShippingAddressMorvessaController(std::move(dialogs), std::move(close))
{
    start(arguments, false);
}

CreateUpdateShippingAddressMorvessaController::CreateUpdateShippingAddressMorvessaController(
    std::shared_ptr<ControllerDialogs> dialogs, Close close)
    : m_dialogs(std::move(dialogs)),
      m_close(std::move(close))
{}

void CreateUpdateShippingAddressMorvessaController::start(const std::any& arguments, bool alwaysSave)
{
    // The fields are filled before the page is built on them, so it opens showing the address.
    isCreate = fw::argValue<bool>(arguments, QStringLiteral("isCreate")).value_or(false);
    isRequiredToSaveOnServer =
        alwaysSave || fw::argValue<bool>(arguments, QStringLiteral("isRequiredToSaveOnServer")).value_or(false);
    shippingAddress =
        fw::argValue<ShippingAddress>(arguments, QStringLiteral("shippingAddress")).value_or(ShippingAddress::empty());
    if (isCreate)
        prefill();
    fields = receiver_address_form::customerFields(ReceiverInfo{}, shippingAddress, /*askContact=*/true);
}

void CreateUpdateShippingAddressMorvessaController::prefill()
{
    if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
        const User user = Session::getLoggedInUser();
        shippingAddress.linkedWithId = user.id;
        shippingAddress.fullName = user.name;
        shippingAddress.contactNo = user.phoneNo;
        return;
    }
    // An address only handed back belongs to nobody yet.
    if (!isRequiredToSaveOnServer) {
        shippingAddress.linkedWithId.clear();
        shippingAddress.fullName.clear();
        shippingAddress.contactNo.clear();
        return;
    }
    const Business business = session_view::defaultBusinessOrEmpty();
    shippingAddress.linkedWithId = business.id;
    shippingAddress.fullName = business.name;
    shippingAddress.contactNo = business.phoneNo;
}

receiver_address_form::CustomerFormOptions CreateUpdateShippingAddressMorvessaController::formOptions() const
{
    const bool standard = useStandardDeliveryCharges();
    return {.askContact = true, .withPoint = !standard, .requirePoint = !standard};
}

QCoro::Task<void> CreateUpdateShippingAddressMorvessaController::handleSaveClick()
{
    if (isSaving.value())
        co_return;
    const receiver_address_form::CustomerFormOptions options = formOptions();
    std::optional<ShippingAddress> edited =
        receiver_address_form::customerAddressFromFields(*fields, ReceiverInfo{}, shippingAddress, options);
    if (!edited)
        co_return;
    if (useStandardDeliveryCharges()) {
        // Priced by the restaurant's standard charge: the address carries no point.
        edited->latitude.clear();
        edited->longitude.clear();
        edited->address = edited->address.trimmed();
    }
    if (!isRequiredToSaveOnServer) {
        edited->id = AppUtils::newLocalTempKey();
        edited->createdDate = fw::Clock::instance().now().toUTC();
        shippingAddress = *edited;
        fw::ArgMap result;
        result[QStringLiteral("shippingAddress")] = *edited;
        closeWith(std::move(result));
        co_return;
    }
    isSaving.set(true);
    auto saving = saveOnServer(std::move(*edited));
    co_await fw::guarded(lifeToken(), std::move(saving));
    isSaving.set(false);
}

QCoro::Task<void> CreateUpdateShippingAddressMorvessaController::saveOnServer(ShippingAddress edited)
{
    QString message;
    if (isCreate) {
        edited.createdDate = fw::Clock::instance().now().toUTC();
        auto creating = ShippingAddressApi::create(edited, edited.linkedWithId);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(creating));
        if (reply.isFailure()) {
            fw::toastError(reply.error()->userMessage());
            co_return;
        }
        // Only the id is taken from the reply: the address is the one the form holds.
        if (!reply.data()->id.trimmed().isEmpty())
            edited.id = reply.data()->id;
        message = QStringLiteral("Record added successfully");
    } else {
        auto updating = ShippingAddressApi::update(edited.id, edited, edited.linkedWithId);
        const auto reply = co_await fw::guarded(lifeToken(), std::move(updating));
        if (reply.isFailure()) {
            fw::toastError(reply.error()->userMessage());
            co_return;
        }
        message = QStringLiteral("Record has been updated successfully");
    }
    shippingAddress = edited;
    co_await fw::guarded(lifeToken(), m_dialogs->success(QStringLiteral("Success"), message, QStringLiteral("Continue")));
    fw::ArgMap result;
    result[QStringLiteral("result")] = true;
    result[QStringLiteral("shippingAddress")] = edited;
    closeWith(std::move(result));
}

void CreateUpdateShippingAddressMorvessaController::closeWith(std::any result)
{
    if (m_close) {
        m_close(std::move(result));
        return;
    }
    fw::spawn(handleBackClicked(std::move(result)), QStringLiteral("addresses.form.close"));
}

CreateUpdateShippingAddressForCustomerMorvessaController::CreateUpdateShippingAddressForCustomerMorvessaController(
    std::shared_ptr<ControllerDialogs> dialogs, std::any arguments, std::function<bool()> standardCharges, Close close)
    : CreateUpdateShippingAddressMorvessaController(std::move(dialogs), std::move(close)),
      m_standardCharges(std::move(standardCharges))
{
    // Every Save writes to the back end; an opener's "isRequiredToSaveOnServer" changes nothing,
    // so a new address is prefilled as one the back end keeps.
    start(arguments, true);
}

bool CreateUpdateShippingAddressForCustomerMorvessaController::useStandardDeliveryCharges() const
{
    return m_standardCharges && m_standardCharges();
}
