// The address list as both brands show it: refresh, a search by name or number, "Add New
// Address", and one card per saved address with Edit and Delete.
#pragma once

#include <QtCore/QString>

#include <memory>

class QWidget;
class ShippingAddressListController;

namespace shipping_address_list_view {

struct Look {
    QString viewName;               // the page's object name
    bool actionPlaceholders = true; // the loading cards stand also for Edit and Delete
};

QWidget* build(std::shared_ptr<ShippingAddressListController> controller, const Look& look, QWidget* parent = nullptr);

} // namespace shipping_address_list_view
