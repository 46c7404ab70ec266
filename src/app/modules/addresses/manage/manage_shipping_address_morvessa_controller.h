// The signed-in profile's saved delivery addresses (the customer's own, or the default business's):
// the list from the back end, newest first, a search by name or number, and add, edit and delete
// through the back end, each followed by a fresh load.
#pragma once

#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

class ManageShippingAddressMorvessaController : public BaseController {
public:
    // The address form: the address as the person left it, nothing when they closed it.
    using Editor = std::function<QCoro::Task<std::optional<ShippingAddress>>(ShippingAddress)>;

    ManageShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, Editor editor);

    fw::FormField searchText;
    fw::Rx<std::vector<ShippingAddress>> shippingAddressList; // what the screen shows
    fw::Rx<bool> isLoading{false};
    // Why the last load failed; the list shown is then the last one that loaded.
    fw::Rx<QString> loadError;

    // The profile whose addresses these are: the signed-in user when the default profile is the
    // user, else the default business.
    static QString linkedProfileId();

    QCoro::Task<void> fetchDataFromServer();
    void filterList(const QString& query);
    QCoro::Task<void> addNewDeliveryAddresss();
    QCoro::Task<void> onEditClick(ShippingAddress address);
    QCoro::Task<void> onDeleteClick(ShippingAddress address);

protected:
    void onReady() override;

private:
    // Saves what the form gave back; true once the back end took it.
    QCoro::Task<bool> save(ShippingAddress address, bool create);
    void applySearch();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    Editor m_editor;
    std::vector<ShippingAddress> m_all;
    fw::RequestGuard m_guard{this};
};
