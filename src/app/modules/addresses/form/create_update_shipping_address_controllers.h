// The address form pages: one delivery address of the signed-in profile made or edited in the
// customer's address form, opened at its path with the arguments "isCreate" and "shippingAddress".
//
//   CreateUpdateShippingAddressMorvessaController   the plain form: saved on the back end only
//       when the opener asks ("isRequiredToSaveOnServer"); otherwise the checked address goes
//       back under a new local id, for the opener to keep.
//   CreateUpdateShippingAddressForCustomerMorvessaController   the storefront's form: always
//       saved; a restaurant that charges its standard delivery price takes a typed address
//       without a point, any other one needs the point of the address.
//
// The form asks for the name, the phone number and the address; the address and its point come
// from the place picker (a picked place, or one of the user's previous addresses), except with
// standard charges, where the address is typed and carries no point.
//
// Save closes the page with {"result": true, "shippingAddress": the address} after the back end
// took it (or {"shippingAddress": the address} when it is not saved); back closes it with an
// empty map.
#pragma once

#include "app/core/services/place_pick.h"
#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <any>
#include <functional>
#include <memory>

class ControllerDialogs;
class QWidget;

// The three inputs of the address form; all required.
struct ShippingAddressFormFields {
    ShippingAddressFormFields();
    fw::FormField name;
    fw::FormField phone; // digits and points, without the dial code
    fw::FormField address;
    fw::FormGroup group;
};

class CreateUpdateShippingAddressMorvessaController : public BaseController {
public:
    // Closes the page with its result; without one the top route is closed (handleBackClicked).
    using Close = std::function<void(std::any result)>;

    CreateUpdateShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, std::any arguments,
                                                  Close close = {});

    bool isCreate = false;
    bool isRequiredToSaveOnServer = false;
    ShippingAddress shippingAddress = ShippingAddress::empty();
    std::shared_ptr<ShippingAddressFormFields> fields = std::make_shared<ShippingAddressFormFields>();
    fw::Rx<bool> isSaving{false};

    virtual bool useStandardDeliveryCharges() const { return false; }

    // The place picker over `context`, starting at the current position (else the default
    // centre) and offering the user's previous addresses; its answer fills the form. With
    // standard charges there is nothing to pick.
    QCoro::Task<void> selectLocationFromMap(QWidget* context);
    // A picked place: its point, its address, its city and country.
    void applyPickedPlace(const PickResult& place);
    // A previous address: it becomes the form's address, whole; the name and phone typed stay.
    void applyPreviousAddress(const ShippingAddress& address);

    QCoro::Task<void> handleSaveClick();

protected:
    // For the storefront's form, which starts itself once it is whole.
    CreateUpdateShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, Close close);
    // Reads the arguments, prefills a new address and fills the fields.
    void start(const std::any& arguments, bool alwaysSave);
    // A new address takes the profile's id, name and number.
    void prefill();

private:
    // The three fields, each showing its own error; "Please input and then proceed" when one fails.
    bool validate();
    QCoro::Task<void> saveOnServer(ShippingAddress edited);
    void closeWith(std::any result);

    std::shared_ptr<ControllerDialogs> m_dialogs;
    Close m_close;
};

class CreateUpdateShippingAddressForCustomerMorvessaController final : public CreateUpdateShippingAddressMorvessaController {
public:
    // `standardCharges`: whether the restaurant of the order charges its standard delivery price;
    // asked at each Save.
    CreateUpdateShippingAddressForCustomerMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, std::any arguments,
                                                             std::function<bool()> standardCharges, Close close = {});

    bool useStandardDeliveryCharges() const override;

private:
    std::function<bool()> m_standardCharges;
};
