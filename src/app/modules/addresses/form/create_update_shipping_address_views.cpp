#include "app/modules/addresses/form/create_update_shipping_address_views.h"

#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

QWidget* create_update_shipping_address_views::formPage(std::shared_ptr<CreateUpdateShippingAddressMorvessaController> controller,
                                                        const char* viewName, QWidget* parent)
{
    auto c = std::move(controller);
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(viewName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!c)
        return page;
    kit::FormSetup frame;
    frame.look = kit::FormLook::Page;
    frame.title = QStringLiteral("Add/Update Shipping Address");
    frame.back = [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("addresses.form.back"), std::any{}); };
    // The button turns busy while the back end saves; the form keeps its controller that long.
    frame.primary = kit::FormAction{QStringLiteral("Save"), QStringLiteral("customerAddressSave"),
                                    [c] {
                                        fw::spawnHeld(c, &CreateUpdateShippingAddressMorvessaController::handleSaveClick,
                                                      QStringLiteral("addresses.form.save"));
                                    },
                                    std::shared_ptr<fw::Rx<bool>>(c, &c->isSaving)};
    layout->addWidget(receiver_address_form::customerForm(c->fields, ReceiverInfo{}, c->formOptions(), std::move(frame), page));
    return page;
}

QWidget* create_update_shipping_address_views::shippingAddressPage(const fw::RouteContext& ctx)
{
    return formPage(ctx.registry().find<CreateUpdateShippingAddressMorvessaController>(),
                    "CreateUpdateShippingAddressMorvessaView");
}

QWidget* create_update_shipping_address_views::customerShippingAddressPage(const fw::RouteContext& ctx)
{
    return formPage(ctx.registry().find<CreateUpdateShippingAddressForCustomerMorvessaController>(),
                    "CreateUpdateShippingAddressForCustomerMorvessaView");
}
