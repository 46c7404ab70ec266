// The signed-in profile's saved delivery addresses (the customer's own, or the default business's):
// the list from the back end, newest first, a search by name or number, and add, edit and delete,
// each save or deletion followed by a fresh load. Both flavours of the address list share this;
// they differ only in the form route that adds and edits an address (openForm). The form saves
// on its own and closes with a map whose "result" is true when it did.
#pragma once

#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ControllerDialogs;

class ShippingAddressListController : public BaseController {
public:
    // Opens a route with its arguments and answers what the route closed with.
    using RouteOpener = std::function<QCoro::Task<std::any>(QString path, fw::ArgMap arguments)>;

    // Without an opener the program's navigator opens the form's route.
    ShippingAddressListController(std::shared_ptr<ControllerDialogs> dialogs, RouteOpener opener = {});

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
    // The flavour's address form for `address` (a blank one when `create`); true once the form
    // says the address was saved, which is when the list loads again.
    virtual QCoro::Task<bool> openForm(ShippingAddress address, bool create) = 0;
    // Opens the form at `path` on `address` (a new one when `create`), told `extra` besides; true
    // when it closed saying it saved.
    QCoro::Task<bool> openFormAt(QString path, ShippingAddress address, bool create, fw::ArgMap extra = {});
    ControllerDialogs& dialogs() const { return *m_dialogs; }

private:
    void applySearch();

    std::shared_ptr<ControllerDialogs> m_dialogs;
    RouteOpener m_opener;
    std::vector<ShippingAddress> m_all;
    fw::RequestGuard m_guard{this};
};

// The address list behind the settings hub's and the customer account's Addresses: add and edit
// open the storefront's customer address form at its path.
class ManageShippingAddressMorvessaController final : public ShippingAddressListController {
public:
    explicit ManageShippingAddressMorvessaController(std::shared_ptr<ControllerDialogs> dialogs, RouteOpener opener = {});

protected:
    QCoro::Task<bool> openForm(ShippingAddress address, bool create) override;
};

// The second brand's address list: add and edit open its customer form route.
class ManageShippingAddressDolvaneController final : public ShippingAddressListController {
public:
    explicit ManageShippingAddressDolvaneController(std::shared_ptr<ControllerDialogs> dialogs, RouteOpener opener = {});

protected:
    QCoro::Task<bool> openForm(ShippingAddress address, bool create) override;
};
