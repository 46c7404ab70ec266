// The delivery details editor: the address on a small map, its floor, street, contact phone,
// delivery instructions and label, and Save.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class AddUpdateDeliveryInstructionsMobController;
struct ShippingAddress;

namespace fw {
class RouteContext;
}

class AddUpdateDeliveryInstructionsMobView : public QWidget {
public:
    // `onFinished` runs with the saved address after the customer has seen it saved.
    AddUpdateDeliveryInstructionsMobView(std::shared_ptr<AddUpdateDeliveryInstructionsMobController> controller,
                                         std::function<void(const ShippingAddress&)> onFinished, QWidget* parent = nullptr);
    ~AddUpdateDeliveryInstructionsMobView() override;
    // The route's page: the saved address goes back as {"shippingAddress": address}.
    static QWidget* page(const fw::RouteContext& ctx);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
