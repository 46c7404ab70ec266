// The restaurant list's delivery address chooser: the current address on a small map and the
// customer's other saved addresses; choosing one closes the panel and loads the list for it.
#pragma once

#include "app/models/shipping_address.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class MorvessaSfrRestaurantsListingMobController;

namespace fw {
class DialogHandle;
}

class DeliveryAddressChooserView : public QWidget {
public:
    DeliveryAddressChooserView(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                               std::vector<ShippingAddress> saved, fw::DialogHandle handle, QWidget* parent = nullptr);
    ~DeliveryAddressChooserView() override;

    // Opens the chooser over the list (once; a second request while it is open does nothing).
    // Without saved addresses no panel opens and the list is loaded again.
    static void open(const std::shared_ptr<MorvessaSfrRestaurantsListingMobController>& controller);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
