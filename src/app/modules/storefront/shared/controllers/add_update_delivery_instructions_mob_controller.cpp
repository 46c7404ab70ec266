/*
 * Loads a delivery address into editable entries and sends them to the back end, as a new address
 * or as an update. The screen hands its typed values to saveAddress, which combines them with the
 * current address and the selected label in a draft. Only a successful reply copies that draft
 * into the observable state. One save runs at a time.
 */
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/log.h"

AddUpdateDeliveryInstructionsMobController::AddUpdateDeliveryInstructionsMobController(ShippingAddress address)
{
    setValues(address);
}

// Replaces the address, the entries and the label together, so the three describe the same
// address. An address without a label is shown as Home.
void AddUpdateDeliveryInstructionsMobController::setValues(const ShippingAddress& address)
{
    currentAddress.set(address);
    entries = {address.floor, address.street, nationalDigitsForPhoneField(address.contactNo), address.deliveryInstruction};
    selectedLabel.set(address.label.isEmpty() ? QStringLiteral("Home") : address.label);
}

void AddUpdateDeliveryInstructionsMobController::selectLabel(const QString& caption)
{
    selectedLabel.set(caption);
}

// Strips a dial code only where the number starts with the configured code or a plus. A number
// such as 0123456 written without either is returned merely trimmed.
QString AddUpdateDeliveryInstructionsMobController::nationalDigitsForPhoneField(const QString& number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(PhoneNumberUtils::getDialCode()) || trimmed.startsWith(QLatin1Char('+')))
        return PhoneNumberUtils::stripDialCode(trimmed);
    return trimmed;
}

QCoro::Task<bool> AddUpdateDeliveryInstructionsMobController::saveAddress(Entries typed)
{
    // A second press during a running save is turned away, which prevents the same new address
    // from being created twice.
    if (m_saving)
        co_return false;
    if (typed.contactPhone.trimmed().isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please input and then proceed"));
        co_return false;
    }
    const QString phone = AppUtils::formatPhoneNumber(typed.contactPhone, true);
    // An empty result means the phone could not be formatted; the save ends before anything is
    // sent.
    if (phone.isEmpty())
        co_return false;
    ShippingAddress draft = currentAddress.value();
    draft.floor = typed.floor;
    draft.street = typed.street;
    draft.deliveryInstruction = typed.instruction;
    draft.label = selectedLabel.value();
    draft.contactNo = phone;
    m_saving = true;
    // Taken before waiting, because the controller may be gone when the reply arrives. No member
    // may be touched until the token has been checked.
    auto life = lifeToken();
    // An address the back end has not seen yet (no id) is created, with the id the back end gives.
    const bool isNew = draft.id.trimmed().isEmpty();
    auto request = isNew ? ShippingAddressApi::create(draft, draft.linkedWithId)
                         : ShippingAddressApi::update(draft.id, draft, draft.linkedWithId);
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return false;
    m_saving = false;
    if (!reply.isSuccess()) {
        SnackBarHelper::error(reply.error()->userMessage());
        co_return false;
    }
    // The entries as typed (the back end trims what it stores; the checkout keeps what was typed).
    if (isNew && reply.data())
        draft.id = reply.data()->id;
    // The draft now carries its id, so saving again from the same editor updates this address
    // instead of creating another.
    savedAddress = draft;
    currentAddress.set(draft);
    co_return true;
}
