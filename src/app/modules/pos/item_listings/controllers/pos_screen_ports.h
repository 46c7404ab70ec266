// What the desktop point-of-sale screen needs beyond the catalogue: its dialogs (drawn by the
// view, scripted in tests) and the server's store of held orders. Both are ports, so the
// controller's checkout and hold rules run in tests without a window or a back end.
#pragma once

#include "app/core/config/order_status_options.h"
#include "app/models/order.h"
#include "app/models/pos_cart.h"
#include "app/models/product.h"
#include "app/models/user.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class PointOfSaleSelectItemsListingBaseController;

class PosScreenDialogs {
public:
    virtual ~PosScreenDialogs() = default;

    // The catalogue of the business holds no product at all.
    virtual void showNoProductDialog() = 0;
    // The product pop-up over `items` (one product, or the variants of one); completes when it
    // has closed. `editItem` is the sale's line being edited, if any.
    virtual QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                           std::vector<Product> items, std::optional<Product> editItem) = 0;
    // The status dialog of checkout: the status the new order starts with, none when dismissed.
    virtual QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) = 0;
    // A confirmation with "OK" and "Cancel": true for "OK".
    virtual QCoro::Task<bool> confirm(QString title, QString message) = 0;
    // A question with its own buttons: the index of the button pressed, -1 when dismissed.
    virtual QCoro::Task<int> choose(QString title, QString message, QStringList buttons) = 0;
    // An error dialog with one "OK" button.
    virtual void showErrorDialog(QString title, QString message) = 0;
    // The staff picker named by a status option's "selectRoleFromFunction"; none when closed.
    virtual QCoro::Task<std::optional<User>> pickStaff(QString picker) = 0;
    virtual void showCartValidationFailure(const PosCartValidation& validation) = 0;
    // Leaves the screen (back, or to the dashboard when there is nothing to go back to).
    virtual void leaveScreen() = 0;
};

// Held orders kept on the server under their hold ids.
class PosHeldOrdersStore {
public:
    virtual ~PosHeldOrdersStore() = default;
    // An error text when the order was not stored.
    virtual QCoro::Task<std::optional<QString>> upsert(QString holdId, Order order) = 0;
    // An error text when the held copy was not deleted.
    virtual QCoro::Task<std::optional<QString>> remove(QString holdId) = 0;
    struct Listing {
        std::vector<Order> orders;
        QString error; // empty when the list was read
    };
    virtual QCoro::Task<Listing> list(QString businessId) = 0;
    virtual QCoro::Task<std::optional<Order>> load(QString holdId, QString senderId) = 0;
};
