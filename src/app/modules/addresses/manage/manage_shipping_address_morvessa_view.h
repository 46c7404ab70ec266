// The address list of the settings hub and the customer account (shipping_address_list_view.h).
#pragma once

#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageShippingAddressMorvessaController;

class ManageShippingAddressMorvessaView final : public QWidget {
public:
    explicit ManageShippingAddressMorvessaView(std::shared_ptr<ManageShippingAddressMorvessaController> controller,
                                               QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
