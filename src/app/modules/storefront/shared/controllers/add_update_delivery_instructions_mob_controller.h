// Completing the checkout's delivery address: floor, street, contact phone, delivery
// instructions and a label. The editor works on its own copy of the address: nothing reaches the
// checkout's address until the back end has saved it, so leaving without saving (or a refused
// save) leaves the address as it was.
#pragma once

#include "app/models/shipping_address.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class AddUpdateDeliveryInstructionsMobController : public fw::Controller {
public:
    explicit AddUpdateDeliveryInstructionsMobController(ShippingAddress address = ShippingAddress::empty());

    static inline const QStringList kLabels = {QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Other")};

    struct Entries {
        QString floor;
        QString street;
        QString contactPhone;
        QString instruction;
    };

    fw::Rx<ShippingAddress> currentAddress{ShippingAddress::empty()};
    fw::Rx<QString> selectedLabel{QStringLiteral("Home")};
    // What the entries show when the editor opens.
    Entries entries;
    // The address as the back end saved it (set by a successful save).
    std::optional<ShippingAddress> savedAddress;

    void setValues(const ShippingAddress& address);
    void selectLabel(const QString& caption);
    // The stored number as the phone entry shows it: the configured dial code taken off.
    static QString nationalDigitsForPhoneField(const QString& number);
    // Validates and sends the typed entries; true once the back end has saved them.
    QCoro::Task<bool> saveAddress(Entries typed);

private:
    bool m_saving = false;
};
