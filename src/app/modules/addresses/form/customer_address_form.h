// The pieces of the receiver's address form at the till (the map pick, the label chips, the
// typed point and the address row), and the map action row the address form pages share.
#pragma once

#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <functional>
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
    fw::FormField latitude;
    fw::FormField longitude;
    fw::FormField customLabel;
    fw::Rx<QString> labelType{QStringLiteral("home")};
    // From a picked place; no field shows them.
    QString city;
    QString country;
    fw::FormGroup group;
};

// The parts of the receiver's form at the till: "Pick on map" (shown only where the delivery
// price depends on the point; the place confirmed there fills the address, its point, City and
// country), the Home/Work/Other chips, and the point typed by hand.
// The button that opens the desktop address picker; `text` is its label and, with `withIcon`,
// a location pin leads it (the customer's "Select From Map" row).
kit::FormRow mapPickRow(const std::shared_ptr<Fields>& fields, const QString& name,
                        const QString& text = QStringLiteral("Pick on map"), bool withIcon = false);
// An outlined button that opens a map, `onTap` on a tap; with `withIcon` a location pin leads it.
kit::FormRow mapActionRow(const QString& name, const QString& text, bool withIcon, std::function<void()> onTap);
// The chips are named `<names>_home`, `<names>_work` and `<names>_other`.
QWidget* labelChips(const std::shared_ptr<Fields>& fields, QWidget* parent,
                    const QString& names = QStringLiteral("receiverAddressLabel"));
kit::FormRow pointRow(Fields& fields, const QString& names);
// The address itself, added to `rows`: the shipping address, required, up to three lines and
// 1000 characters, named `<names>Text`.
void addAddressRows(std::vector<kit::FormRow>& rows, const std::shared_ptr<Fields>& fields, const QString& names);

// The label kind a stored label reads as: "" and "home" are "home", "work" is "work", anything
// else "other"; and the text of a label of the user's own ("" for Home, Work and the bare word
// "other").
QString labelTypeOf(const QString& label);
QString customLabelOf(const QString& label);

} // namespace receiver_address_form
