#include "app/modules/addresses/manage/manage_shipping_address_morvessa_view.h"

#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/modules/addresses/manage/shipping_address_list_view.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

ManageShippingAddressMorvessaView::ManageShippingAddressMorvessaView(
    std::shared_ptr<ManageShippingAddressMorvessaController> controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("manageShippingAddressMorvessaView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shipping_address_list_view::build(std::move(controller),
                                                        {.viewName = QStringLiteral("manageShippingAddressMorvessaList"),
                                                         .actionPlaceholders = true},
                                                        this));
}

QWidget* ManageShippingAddressMorvessaView::page(const fw::RouteContext& ctx)
{
    return new ManageShippingAddressMorvessaView(ctx.registry().find<ManageShippingAddressMorvessaController>());
}
