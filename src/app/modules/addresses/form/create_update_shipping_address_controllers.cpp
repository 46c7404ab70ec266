/*
 * Fills an address form from the opener's arguments, takes changes from the place picker and the
 * inputs, and on Save either hands the address back or stores it through ShippingAddressApi first.
 * Two places hold the state: shippingAddress keeps what has no input (id, owner, point, city,
 * country), while the fields keep the typed name, phone and address text. handleSaveClick joins
 * both in a copy, which replaces shippingAddress only once the checks, and the back end where it
 * is asked, have accepted it. start has to run before the form is used, and both ways of saving
 * end in closeWith.
 */
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"

#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

ShippingAddressFormFields::ShippingAddressFormFields()
{
    phone.addFormatter(kit::asFieldFormatter(phone, {kit::InputType::number()}));
    // Save checks the form through this group, so an input left out of the list would be neither
    // required nor validated.
    for (fw::FormField* f : {&name, &phone, &address}) {
        f->setRequired(true, QStringLiteral("This field is required"));
        group.add(*f);
    }
}

// The delegated constructor stores the dialogs and the close callback before start runs. With
// alwaysSave false, the opener's isRequiredToSaveOnServer decides where Save goes.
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
    // Has to be set before prefill(), which reads it to choose whether a new address gets an
    // owner.
    isRequiredToSaveOnServer =
        alwaysSave || fw::argValue<bool>(arguments, QStringLiteral("isRequiredToSaveOnServer")).value_or(false);
    shippingAddress =
        fw::argValue<ShippingAddress>(arguments, QStringLiteral("shippingAddress")).value_or(ShippingAddress::empty());
    // Replaces the owner, name and number even if the opener's address brought its own; an address
    // being edited keeps them.
    if (isCreate)
        prefill();
    fields->name.text.set(shippingAddress.fullName);
    // The input holds the number without its dial code, because the page shows the code as a
    // separate prefix.
    fields->phone.text.set(PhoneNumberUtils::stripDialCode(shippingAddress.contactNo));
    fields->address.text.set(shippingAddress.address);
}

void CreateUpdateShippingAddressMorvessaController::prefill()
{
    // A signed-in user owns the new address whether or not it will be saved, so this case comes
    // before the look at isRequiredToSaveOnServer.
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

QCoro::Task<void> CreateUpdateShippingAddressMorvessaController::selectLocationFromMap(QWidget* context)
{
    if (useStandardDeliveryCharges())
        co_return;
    // The answer comes after the dialog has closed; a form gone by then takes nothing.
    const fw::LifeToken alive = lifeToken();
    auto picking = showPlacePickerDialog(
        context, GeoCoordinates{33.7022, 73.0712},
        [this, alive](PickResult place) {
            if (alive)
                applyPickedPlace(place);
        },
        [this, alive](ShippingAddress address) {
            if (alive)
                applyPreviousAddress(address);
        },
        /*fetchCurrentLocationBefore=*/true, /*showPreviousShippingAddress=*/true);
    // Nothing after this wait touches the form: the two callbacks alone change it, each behind the
    // life token.
    co_await std::move(picking);
}

void CreateUpdateShippingAddressMorvessaController::applyPickedPlace(const PickResult& place)
{
    // The shortest decimal text that reads back as the same coordinate.
    const auto text = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    // A pick without a location clears both coordinates, so the point of an earlier pick can't
    // stay beside the new address text. The shortest form keeps the precision: with the default
    // six digits of QString::number, 73.0712345 would turn into 73.0712.
    shippingAddress.latitude = place.location ? text(place.location->latitude) : QString();
    shippingAddress.longitude = place.location ? text(place.location->longitude) : QString();
    shippingAddress.address = place.formattedAddress;
    const CityAndCountry where = AppUtils::getCityAndCountry(place.addressComponents);
    shippingAddress.city = where.city;
    shippingAddress.country = where.country;
    // Save reads the address text from the input, not from shippingAddress, so the input has to
    // follow each pick.
    fields->address.text.set(shippingAddress.address);
}

void CreateUpdateShippingAddressMorvessaController::applyPreviousAddress(const ShippingAddress& address)
{
    // The previous address's name and number land here only; Save overwrites them with what the
    // inputs hold.
    shippingAddress = address;
    fields->address.text.set(shippingAddress.address);
}

bool CreateUpdateShippingAddressMorvessaController::validate()
{
    if (!fields->group.validateAll()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        return false;
    }
    return true;
}

QCoro::Task<void> CreateUpdateShippingAddressMorvessaController::handleSaveClick()
{
    // Drops a second press while a save is running, which could otherwise create the address
    // twice. No co_await stands between this test and isSaving.set(true), so no other press can
    // slip in between.
    if (isSaving.value())
        co_return;
    // Edited on a copy: a refused Save, then back, leaves the opener's address as it was.
    ShippingAddress edited = shippingAddress;
    if (!validate())
        co_return;
    // Asked once per Save, so that the check for a point and the clearing of it below follow the
    // same answer.
    const bool standard = useStandardDeliveryCharges();
    // Both halves of the point are needed: latitude "33.7022" with a longitude of " " is refused,
    // as the blank trims to nothing.
    if (!standard && (edited.latitude.trimmed().isEmpty() || edited.longitude.trimmed().isEmpty())) {
        fw::toastError(QStringLiteral("Please select address and then proceed"));
        co_return;
    }
    // The phone rules say themselves what is wrong with the number.
    const QString phone = AppUtils::formatPhoneNumber(fields->phone.text.value(), true);
    if (phone.isEmpty())
        co_return;
    edited.fullName = fields->name.text.value();
    edited.contactNo = phone;
    if (standard) {
        // Priced by the restaurant's standard charge: the typed address carries no point.
        edited.latitude.clear();
        edited.longitude.clear();
        edited.address = fields->address.text.value().trimmed();
    } else {
        edited.address = fields->address.text.value();
    }
    if (!isRequiredToSaveOnServer) {
        // An edited address also gets a new id and time on this path, so the opener can't find it
        // by the id it passed in.
        edited.id = AppUtils::newLocalTempKey();
        edited.createdDate = fw::Clock::instance().now().toUTC();
        shippingAddress = edited;
        fw::ArgMap result;
        // No "result" key is set here; only an address the back end has taken carries it.
        result[QStringLiteral("shippingAddress")] = edited;
        closeWith(std::move(result));
        co_return;
    }
    isSaving.set(true);
    auto saving = saveOnServer(std::move(edited));
    co_await fw::guarded(lifeToken(), std::move(saving));
    // Reached after a refused save too, so the user can try again. After a successful one
    // closeWith has already run, so the controller must outlive the closing of its page.
    isSaving.set(false);
}

// The address is taken by value because the coroutine still needs it after its waits, when a
// caller's object could be gone.
QCoro::Task<void> CreateUpdateShippingAddressMorvessaController::saveOnServer(ShippingAddress edited)
{
    QString message;
    if (isCreate) {
        // Stamped only on creation; an update sends the date the address already has.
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
    // A failed reply returns before this line, leaving shippingAddress as it was and the inputs as
    // typed.
    shippingAddress = edited;
    // The form closes only after this dialog is done, and Save stays busy until then.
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
    // This function is no coroutine, so closing the route is started here and not waited for.
    fw::spawn(handleBackClicked(std::move(result)), QStringLiteral("addresses.form.close"));
}

// Goes through the base constructor that doesn't call start, so m_standardCharges is set first.
// Inside a base constructor, a virtual call to useStandardDeliveryCharges would still reach the
// base version, which answers false.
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
    // An empty callback counts as no standard charges, so a point is then required; calling it
    // unchecked would throw std::bad_function_call.
    return m_standardCharges && m_standardCharges();
}
