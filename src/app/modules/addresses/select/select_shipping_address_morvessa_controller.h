// The address selection: the signed-in profile's saved addresses, searched by name or number,
// one of them chosen for an order from a restaurant, and a new one added on the way. "Select"
// checks that the restaurant delivers there and closes the screen with
// {"shippingAddress": the address, "objectSelectedAreaInfo": the delivery area found}; back
// closes it with an empty map.
//
// The checkout opens it: as a pop-up over the large checkout (its add form then a pop-up too),
// as a page of its own elsewhere (the add form its route).
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"

#include <any>
#include <functional>

class SelectShippingAddressMorvessaController final : public ShippingAddressListController {
public:
    // Opens the customer's address form for `blank` and answers what it closed with.
    using AddForm = std::function<QCoro::Task<std::any>(ShippingAddress blank)>;
    // Closes the screen with its result; without one the top route is closed (handleBackClicked).
    using Close = std::function<void(std::any result)>;

    struct Options {
        // The restaurant whose delivery is checked; from the route's "selectedBusiness" when the
        // screen is opened by its path.
        std::optional<Business> selectedBusiness;
        // Accepted from the opener, as the route's "verifyMainArea"; the check is the same.
        bool verifyMainArea = false;
        // Shown as a pop-up by the opener, which then hands the restaurant itself.
        bool showFormsOnPop = false;
    };

    SelectShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, std::any arguments, Options options,
                                            AddForm addForm, Close close = {});

    Business selectedBusiness;
    // The chosen address; an empty id is no choice.
    fw::Rx<ShippingAddress> selection{ShippingAddress::empty()};
    const bool showFormsOnPop;

    // The loaded list; the newest address is chosen when `selectFirstItem`.
    QCoro::Task<void> fetchDataFromServer(bool selectFirstItem);
    void select(const ShippingAddress& address);
    bool isSelected(const ShippingAddress& address) const;
    // "Select": the chosen address read whole, checked against the restaurant, and handed back.
    QCoro::Task<void> handleSelection();

protected:
    void onReady() override;
    QCoro::Task<bool> openForm(ShippingAddress address, bool create) override;

private:
    AddForm m_addForm;
    Close m_close;
};
