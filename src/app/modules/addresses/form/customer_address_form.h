// The customer's address form, drawn once: the sheet over the address list and the customer
// records, and the pages at the two address form paths, all show this one body over the same
// fields, and read the edited address back from them the same way.
#pragma once

#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kit {
struct FormSetup;
struct FormRow;
}

namespace receiver_address_form {

// The inputs of the address forms (the customer's and the till's new address). The latitude and
// longitude take, key by key, only what can form a coordinate.
struct Fields {
    Fields();
    fw::FormField name;
    fw::FormField phone;
    fw::FormField address;
    fw::FormField street;
    fw::FormField floor;
    fw::FormField area;
    fw::FormField city;
    fw::FormField instructions;
    fw::FormField latitude;
    fw::FormField longitude;
    fw::FormField customLabel;
    fw::Rx<QString> labelType{QStringLiteral("home")};
    QString country; // from a picked place; no field shows it
    fw::FormGroup group;
};

// What the customer form asks besides the address.
struct CustomerFormOptions {
    // The name and phone number are asked (the customer's own address); otherwise they are the
    // receiver's and shown over the form.
    bool askContact = false;
    // The place search and the point; without them the address is typed and carries no point
    // (a restaurant charging its standard delivery price).
    bool withPoint = true;
    // Saving needs a point.
    bool requirePoint = false;
};

// The fields filled from `address`; with `askContact` the name and number are the address's, or
// else the receiver's, and both are required.
std::shared_ptr<Fields> customerFields(const ReceiverInfo& receiver, const ShippingAddress& address, bool askContact);

// The form over `fields`, its parts named "customerAddress…". `frame` says how it is drawn (as a
// sheet's body, or as a page with its title, back control and Save); its sections are this form's.
QWidget* customerForm(const std::shared_ptr<Fields>& fields, const ReceiverInfo& receiver, CustomerFormOptions options,
                      kit::FormSetup frame, QWidget* parent);

// `address` as edited in the fields, or nothing once a toast has said what is missing: the fields
// not valid, no point where one is needed, a phone number that is not one, a point out of range.
std::optional<ShippingAddress> customerAddressFromFields(Fields& fields, const ReceiverInfo& receiver,
                                                         const ShippingAddress& address, CustomerFormOptions options);

// The parts the receiver's form at the till shares with the customer's form: the place search
// (a chosen place fills the address, its street, area, City and point), "Pick on map" (shown only
// where the delivery price depends on the point), the Home/Work/Other chips, and the point typed
// by hand where no place is found.
kit::FormRow placeSearchRow(const std::shared_ptr<Fields>& fields, const QString& name);
// The button that opens the desktop address picker; `text` is its label and, with `withIcon`,
// a location pin leads it (the customer's "Select From Map" row).
kit::FormRow mapPickRow(const std::shared_ptr<Fields>& fields, const QString& name,
                        const QString& text = QStringLiteral("Pick on map"), bool withIcon = false);
// The chips are named `<names>_home`, `<names>_work` and `<names>_other`.
QWidget* labelChips(const std::shared_ptr<Fields>& fields, QWidget* parent,
                    const QString& names = QStringLiteral("receiverAddressLabel"));
kit::FormRow pointRow(Fields& fields, const QString& names);
// The address itself, as both forms ask for it, added to `rows`: the shipping address (up to 1000
// characters), street beside floor, area beside City, then the instructions; named
// `<names>Text`, `<names>Street`, `<names>Floor`, `<names>Area`, `<names>City` and
// `<names>Instructions`.
void addAddressRows(std::vector<kit::FormRow>& rows, const std::shared_ptr<Fields>& fields, const QString& names);

// The label kind a stored label reads as: "" and "home" are "home", "work" is "work", anything
// else "other"; and the text of a label of the user's own ("" for Home, Work and the bare word
// "other").
QString labelTypeOf(const QString& label);
QString customLabelOf(const QString& label);

} // namespace receiver_address_form
