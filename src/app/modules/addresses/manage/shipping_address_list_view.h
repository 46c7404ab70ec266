// The address list as both brands show it: refresh, a search by name or number, "Add New
// Address", and one card per saved address with Edit and Delete. The address selection shows the
// same list with cards of its own and its "Select" under it.
#pragma once

#include "app/models/shipping_address.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;
class QWidget;
class ShippingAddressListController;
namespace kit {
struct ListingPageOptions;
}

namespace shipping_address_list_view {

struct Look {
    QString viewName;               // the page's object name
    bool actionPlaceholders = true; // the loading cards stand also for Edit and Delete
    QString title = QStringLiteral("Manage Shipping Addresses"); // looked up in the texts
    // The card of an address; none: the card with Edit and Delete.
    std::function<QWidget*(const ShippingAddress& address, QWidget* holder)> card;
    // What the screen adds to the page (its footer, what else redraws the body).
    std::function<void(kit::ListingPageOptions& options)> extend;
};

QWidget* build(std::shared_ptr<ShippingAddressListController> controller, const Look& look, QWidget* parent = nullptr);
// A brand's manage page: the list alone, edge to edge, on a page named `pageName`.
QWidget* managePage(std::shared_ptr<ShippingAddressListController> controller, const QString& pageName, const Look& look);
// An address card's content, laid in `card`: the icon and the name, `trailing` (may be none) at
// the right of the name, and under them, indented past the icon, the address and the contact
// number. Returns the card's column.
QVBoxLayout* fillAddressCard(QWidget* card, const ShippingAddress& address, const std::vector<QWidget*>& trailing = {});

} // namespace shipping_address_list_view
