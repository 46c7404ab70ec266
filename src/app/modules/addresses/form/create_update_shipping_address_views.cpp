/*
 * Builds the address form's page over a controller: name, phone and address rows with a back
 * control and Save. formPage does the work, and the two route functions only find their controller
 * and name the view. Back and Save hold the controller strongly, and the busy flag is a shared_ptr
 * that points at isSaving but owns the whole controller; the map action holds it weakly.
 */
#include "app/modules/addresses/form/create_update_shipping_address_views.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"
#include "app/modules/addresses/form/customer_address_form.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>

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
    // Without a controller the caller still gets a named, empty widget; everything below
    // dereferences c.
    if (!c)
        return page;
    kit::FormSetup frame;
    frame.look = kit::FormLook::Page;
    frame.names = QStringLiteral("customerAddress");
    frame.title = QStringLiteral("Add/Update Shipping Address");
    // A plain pointer into the controller's fields, valid only while the controller lives; the
    // captures of c in this frame keep it alive.
    frame.group = &c->fields->group;
    frame.back = [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("addresses.form.back"), std::any{}); };
    // The button turns busy while the back end saves; the form keeps its controller that long.
    frame.primary = kit::FormAction{QStringLiteral("Save"), QStringLiteral("customerAddressSave"),
                                    [c] {
                                        fw::spawnHeld(c, &CreateUpdateShippingAddressMorvessaController::handleSaveClick,
                                                      QStringLiteral("addresses.form.save"));
                                    },
                                    std::shared_ptr<fw::Rx<bool>>(c, &c->isSaving)};
    ShippingAddressFormFields& fields = *c->fields;
    kit::FormSection section;
    section.rows.push_back(kit::textRow(fields.name, QStringLiteral("customerAddressName"), QStringLiteral("Name")));
    kit::FormRow phone = kit::textRow(fields.phone, QStringLiteral("customerAddressPhone"), QStringLiteral("Phone Number"),
                                      PhoneNumberUtils::getPlaceholder());
    // Shown beside the input and not part of its text, so the limit of 10 characters doesn't count
    // the dial code.
    phone.prefix = PhoneNumberUtils::phoneCodeText();
    phone.maxLength = 10;
    section.rows.push_back(std::move(phone));
    // With standard charges the address is typed; otherwise it comes from the map only.
    const bool fromMap = !c->useStandardDeliveryCharges();
    // Reads as null once the page is deleted, where a captured plain pointer would dangle.
    const QPointer<QWidget> context = page;
    // Holding the map action doesn't prolong the controller's life: a tap after it has gone does
    // nothing, and a tap before that holds it while the picker runs.
    const std::weak_ptr<CreateUpdateShippingAddressMorvessaController> weak = c;
    const auto openMap = [weak, context] {
        if (const auto held = weak.lock())
            fw::spawnHeld(held, &CreateUpdateShippingAddressMorvessaController::selectLocationFromMap,
                          QStringLiteral("addresses.form.map"), context.data());
    };
    kit::TextInputOptions address;
    address.name = QStringLiteral("customerAddressText");
    address.labelText = QStringLiteral("Shipping address");
    address.maxLength = 1000;
    // Typing is blocked so that the text can't drift from the picked point; a tap on the input
    // opens the same picker as the row below. This is fixed when the page is built, whereas Save
    // asks about the charges again.
    address.readOnly = fromMap;
    if (fromMap)
        address.onClick = openMap;
    section.rows.push_back(kit::inputRow(fields.address, std::move(address)));
    if (fromMap)
        section.rows.push_back(receiver_address_form::mapActionRow(QStringLiteral("customerAddressSelectFromMap"),
                                                                   QStringLiteral("Select From Map"), true, openMap));
    frame.sections = {std::move(section)};
    layout->addWidget(kit::form(std::move(frame), page));
    return page;
}

QWidget* create_update_shipping_address_views::shippingAddressPage(const fw::RouteContext& ctx)
{
    // If the registry answers null, formPage returns its empty page.
    return formPage(ctx.registry().find<CreateUpdateShippingAddressMorvessaController>(),
                    "CreateUpdateShippingAddressMorvessaView");
}

QWidget* create_update_shipping_address_views::customerShippingAddressPage(const fw::RouteContext& ctx)
{
    // Looked up under its own type but passed on as the base class; the virtual
    // useStandardDeliveryCharges then decides between a typed address and the map.
    return formPage(ctx.registry().find<CreateUpdateShippingAddressForCustomerMorvessaController>(),
                    "CreateUpdateShippingAddressForCustomerMorvessaView");
}
