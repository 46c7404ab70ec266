// The receiver's address form of a business: the till gives the receiver of an order (a customer
// with a record) a delivery address, either a new one saved under the receiver, or one of the
// receiver's saved addresses. It is the page at its path, and the same page in a pop-up over the
// till's address picker. It reads "shippingAddress", "receiverInfo" and "customerManagementMode"
// and closes with {"shippingAddress": the stored or chosen address}, or an empty map on back.
//
// Whether the address has a point depends on the default business: with its standard delivery
// charges the address is text only; otherwise a latitude and a longitude are needed, picked on
// the map or typed.
#pragma once

#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"
#include "app/modules/addresses/form/customer_address_form.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CreateUpdateShippingAddressForBusinessMorvessaController : public BaseController {
public:
    // Closes the form with its result; without one the top route is closed (handleBackClicked).
    using Close = std::function<void(std::any result)>;
    // Keeps the address Save checked, in the opener's way (the customer records save it with the
    // customer, or at once for a saved one); answers the kept address, or nothing once a toast
    // has said why, and the form then stays open with what was typed. Without one, the form
    // writes the address under the receiver itself.
    using Keep = std::function<QCoro::Task<std::optional<ShippingAddress>>(ShippingAddress address)>;

    explicit CreateUpdateShippingAddressForBusinessMorvessaController(const std::any& arguments, Close close = {},
                                                                      Keep keep = {});

    static constexpr int kNewAddressTab = 0;
    static constexpr int kSavedTab = 1;

    ShippingAddress shippingAddress = ShippingAddress::empty();
    ReceiverInfo receiverInfo;
    // The customer records' mode: the receiver's name and number are shown, not asked, and no
    // saved addresses are offered.
    bool customerManagementMode = false;
    std::shared_ptr<receiver_address_form::Fields> fields;
    fw::Rx<int> selectedTab{kNewAddressTab};
    fw::Rx<std::vector<ShippingAddress>> savedAddresses; // newest first
    fw::Rx<bool> loading{false};
    fw::Rx<QString> selectedSavedId;
    fw::Rx<bool> isSaving{false};
    // Save is offered on the new address tab, or always in the customer records' mode.
    fw::Rx<bool> saveShown{true};

    // The default business's flag, read afresh each time.
    bool useStandardDeliveryCharges() const;
    void selectTab(int index);
    // A saved address chosen: a copy of it goes back at once, nothing is written.
    void onSavedAddressTapped(const ShippingAddress& address);
    QCoro::Task<void> handleSaveClick();
    QCoro::Task<void> loadSavedAddressesForReceiver();
    // Back: the form closes with an empty map (its pop-up through its own handle).
    void goBack();

protected:
    void onReady() override;

private:
    // The address as the fields hold it, or nothing once a toast has said what is missing.
    std::optional<ShippingAddress> validated();
    QCoro::Task<std::optional<ShippingAddress>> saveForReceiver(ShippingAddress address);
    void closeWith(std::any result);

    Close m_close;
    Keep m_keep;
    fw::RequestGuard m_savedGuard{this};
};

namespace business_address_form {
// The form as a page (its title, back control, tabs and Save) over `controller`.
QWidget* formPage(std::shared_ptr<CreateUpdateShippingAddressForBusinessMorvessaController> controller,
                  QWidget* parent = nullptr);
QWidget* routePage(const fw::RouteContext& ctx);
// The form in a pop-up over the current screen, a fresh controller each time (keeping the
// address through `keep` when given); answers what it closed with.
QCoro::Task<std::any> openPopup(fw::ArgMap arguments, CreateUpdateShippingAddressForBusinessMorvessaController::Keep keep = {});
} // namespace business_address_form
