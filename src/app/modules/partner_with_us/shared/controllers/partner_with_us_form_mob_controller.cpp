/*
 * Holds the partner form's state and carries it from typed fields to a sent request. The
 * constructor sets the field rules, the map picker fills the address, and handleSubmit validates,
 * normalises the phone numbers, builds the request and sends it. Picking and sending each use an
 * injected function when one was given, else the place picker dialog or LeadApi. Both wait on
 * outside work, so they check a life token before touching the controller again.
 */
#include "app/modules/partner_with_us/shared/controllers/partner_with_us_form_mob_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/services/location_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/core/utils/typed_phone_digits.h"
#include "app/modules/base/form_submit.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "data/remote/v1/leads/lead_api.h"
#include "framework/log.h"
#include "place_picker/place_picker_dialog.h"

#include <exception>

PartnerWithUsFormMobController::PartnerWithUsFormMobController(Send send, PickPlace pickPlace)
    : m_send(std::move(send)),
      m_pickPlace(std::move(pickPlace))
{
    // Makes a formatter that cuts typed or pasted text to its first characters: with a length of
    // 3, "abcd" becomes "abc" and "ab" stays as it is.
    const auto atMost = [](int length) { return [length](const QString& typed) { return typed.left(length); }; };
    for (fw::FormField* field :
         {&userNameField, &contactNumberField, &restaurantNameField, &restaurantDescField, &restaurantAddressField})
        field->setRequired(true);
    userNameField.addFormatter(atMost(kMaxName));
    restaurantNameField.addFormatter(atMost(kMaxName));
    restaurantDescField.addFormatter(atMost(kMaxText));
    restaurantAddressField.addFormatter(atMost(kMaxText));
    contactNumberField.addFormatter(&keepTypedPhoneNumber);
    alternativeNumberField.addFormatter(&keepTypedPhoneNumber);
    // The address can't be typed; it comes from applyPickedPlace, which keeps the text in step
    // with the coordinates.
    restaurantAddressField.enabled.set(false);
    // Unlike the required list above, this one includes the alternative number, so the form knows
    // that field too.
    for (fw::FormField* field : {&userNameField, &contactNumberField, &alternativeNumberField, &restaurantNameField,
                                 &restaurantDescField, &restaurantAddressField})
        form.add(*field);
}

// Replaces the stored address with the picked place and mirrors its text in the disabled field.
void PartnerWithUsFormMobController::applyPickedPlace(const PickResult& place)
{
    const QMap<QString, QString> parts = LocationService::getCityAndCountry(place.addressComponents);
    if (place.location) {
        address.latitude = MapsIntegrationClient::numberText(place.location->latitude);
        address.longitude = MapsIntegrationClient::numberText(place.location->longitude);
    } else {
        // Coordinates of an earlier pick must not stay beside the new address. With both empty,
        // validate() refuses the form until a place with a location is picked.
        address.latitude.clear();
        address.longitude.clear();
    }
    address.address = place.formattedAddress.trimmed();
    // A place whose answer names no country keeps the form's country rather than none.
    if (const QString country = parts.value(QStringLiteral("country")).trimmed(); !country.isEmpty())
        address.countryName = country;
    // Unlike the country, the city is overwritten even when the place names none, so an old city
    // never stays with a new address.
    address.cityName = parts.value(QStringLiteral("city")).trimmed();
    restaurantAddressField.text.set(address.address);
    // An error left by an earlier submit no longer applies once a place is chosen.
    restaurantAddressField.clearError();
}

QCoro::Task<std::optional<PickResult>> PartnerWithUsFormMobController::pickOnMap(QWidget* context)
{
    // The dialog's callback writes into this local by reference, so the dialog has to be awaited
    // before the frame ends. Without a pick it stays empty.
    std::optional<PickResult> picked;
    // A desktop seldom knows where it is: the picker opens at the default place and the owner
    // searches the restaurant's address there.
    auto picking = showPlacePickerDialog(
        context, kDefaultPickerPosition, [&picked](PickResult place) { picked = std::move(place); }, {}, false, false);
    co_await std::move(picking);
    co_return picked;
}

QCoro::Task<void> PartnerWithUsFormMobController::selectLocationFromMap(QWidget* context)
{
    auto life = lifeToken();
    std::optional<PickResult> place;
    if (m_pickPlace) {
        auto picking = m_pickPlace(context);
        place = co_await std::move(picking);
    } else {
        auto picking = pickOnMap(context);
        place = co_await std::move(picking);
    }
    // Closing the picker without a choice keeps the previous address untouched.
    if (!life.alive() || !place)
        co_return;
    applyPickedPlace(*place);
}

bool PartnerWithUsFormMobController::validate()
{
    // The alternative number is optional; it is checked when it is sent.
    if (!form.validateAll())
        return false;
    // The field's text alone is not enough: a place with an address but no location passes the
    // required check and is stopped here by its empty latitude.
    if (address.address.trimmed().isEmpty() || address.latitude.trimmed().isEmpty() || address.longitude.trimmed().isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please select restaurant location from Map, and then proceed"));
        return false;
    }
    return true;
}

// Expects numbers already formatted by handleSubmit and an address already checked by validate();
// it does no checking itself.
PartnerRequest PartnerWithUsFormMobController::buildRequest(const QString& contactNumber, const QString& alternativeNumber) const
{
    PartnerRequest r = PartnerRequest::empty();
    r.id = AppUtils::newLocalTempKey();
    r.createdDate = now().toUTC();
    r.status = QStringLiteral("new");
    r.notes.clear();
    r.statusLogs.clear();
    // Texts go as typed, blanks and all.
    r.userName = userNameField.text.value();
    r.contactNumber = contactNumber;
    r.alternativeNumber = alternativeNumber;
    r.restaurantName = restaurantNameField.text.value();
    r.businessType.clear();
    r.restaurantDescription = restaurantDescField.text.value();
    r.addressInfo = address;
    return r;
}

// Returns true only when the reply was accepted by form_submit::finished; each early exit gives
// false.
QCoro::Task<bool> PartnerWithUsFormMobController::handleSubmit()
{
    if (!form_submit::mayStart(*submitting, form))
        co_return false;
    // A missing place is said on its own: a second toast straight after would replace it with a
    // line that does not say what is missing.
    if (!validate())
        co_return false;
    // Raised before the first wait, so another submit arriving during the send finds the flag
    // already set.
    submitting->set(true);
    auto life = lifeToken();
    try {
        const QString dial = PhoneNumberUtils::getDialCode();
        const QString contact = AppUtils::formatPhoneNumber(dial + contactNumberField.text.value(), true);
        const QString typedAlternative = alternativeNumberField.text.value().trimmed();
        // A blank alternative such as "  " trims to nothing and is sent empty. One that was typed
        // but formats to nothing stops the submit below, as an empty contact number does.
        const QString alternative =
            typedAlternative.isEmpty() ? QString() : AppUtils::formatPhoneNumber(dial + typedAlternative, true);
        if (contact.isEmpty() || (!typedAlternative.isEmpty() && alternative.isEmpty())) {
            // This exit never reaches form_submit::finished, so the flag is lowered here;
            // otherwise the form would stay busy.
            submitting->set(false);
            co_return false;
        }
        const PartnerRequest request = buildRequest(contact, alternative);
        // Filled by whichever branch runs, and kept in the frame because `reply` refers into it.
        std::optional<remote::ApiResult<PartnerRequest>> answered;
        if (m_send) {
            auto sending = m_send(request);
            answered = co_await std::move(sending);
        } else {
            auto sending = LeadApi::create(request);
            answered = co_await std::move(sending);
        }
        const remote::ApiResult<PartnerRequest>& reply = *answered;
        if (!life.alive())
            co_return false;
        co_return form_submit::finished(reply, *submitting);
    } catch (const std::exception& e) {
        if (!life.alive())
            co_return false;
        // An exception thrown while sending resurfaces at the co_await and lands here, so the flag
        // is lowered to let the owner try again.
        submitting->set(false);
        qCWarning(lcBusiness).noquote() << QStringLiteral("Error submitting partner request: ") + QString::fromUtf8(e.what());
        SnackBarHelper::error(QStringLiteral("Failed to submit request. Please try again."));
        co_return false;
    }
}
