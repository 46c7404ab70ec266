// The address list: refresh, a search by name or number, "Add New Address", and one card per
// saved address with Edit and Delete.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class ManageShippingAddressMorvessaController;
namespace fw {
class RouteContext;
}

class ManageShippingAddressMorvessaView final : public QWidget {
public:
    explicit ManageShippingAddressMorvessaView(std::shared_ptr<ManageShippingAddressMorvessaController> controller,
                                               QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ManageShippingAddressMorvessaController> m_controller;
};
