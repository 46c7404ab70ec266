// The delivery details editor: the address on a small map, its floor, street, contact phone,
// delivery instructions and label, and Save.
#pragma once

#include "framework/controller_view.h"
#include "app/models/shipping_address.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AddUpdateDeliveryInstructionsMobController;

class AddUpdateDeliveryInstructionsMobView : public fw::ControllerView<AddUpdateDeliveryInstructionsMobController> {
public:
    // `onFinished` runs with the saved address after the customer has seen it saved.
    AddUpdateDeliveryInstructionsMobView(std::shared_ptr<AddUpdateDeliveryInstructionsMobController> controller,
                                         std::function<void(const ShippingAddress&)> onFinished, QWidget* parent = nullptr);
    ~AddUpdateDeliveryInstructionsMobView() override;
    // The route's page: the saved address goes back as {"shippingAddress": address}.
    static QWidget* page(const fw::RouteContext& ctx);
    // Opens the editor on `address` as a pop-up over the window; gives the address the back end
    // saved, or nothing when the customer left without saving (or no window is open).
    static QCoro::Task<std::optional<ShippingAddress>> editOver(ShippingAddress address);
    // 480 x 720 where the window has the room; a phone's narrower window gets the sheet at its width.
    QSize sizeHint() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
