#include "app/modules/addresses/addresses_feature.h"

#include "app/core/constants/routes.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/modules/addresses/dolvane/dolvane_address_views.h"
#include "app/modules/addresses/manage/manage_shipping_address_morvessa_view.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/route_context.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/feedback.h"
#include "framework/form_field.h"
#include "framework/form_group.h"

#include <memory>

Feature addressesFeature()
{
    Feature feature;
    feature.name = QStringLiteral("addresses");
    feature.routes = [] {
        std::vector<AppPages::PageRow> rows;
        // Signed in: the list is the signed-in profile's own, and nobody else's is asked for.
        rows.push_back({.path = Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE,
                        .title = QStringLiteral("Manage Shipping Addresses (Morvessa)"),
                        .screenName = QStringLiteral("ManageShippingAddressMorvessaView"),
                        .access = AppPages::Access::signedIn,
                        .shell = WebShellKind::businessWhenProfile,
                        .page = ManageShippingAddressMorvessaView::page,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            auto dialogs = ctx.registry().require<ControllerDialogs>();
                            ctx.registry().lazyPut<ManageShippingAddressMorvessaController>([dialogs] {
                                // The address is edited with its own name and number kept.
                                auto editor = [](ShippingAddress address) {
                                    ReceiverInfo receiver;
                                    receiver.name = address.fullName;
                                    receiver.phoneNo = address.contactNo;
                                    return ReceiverAddressPicker::editForCustomer(std::move(receiver), std::move(address));
                                };
                                return std::make_shared<ManageShippingAddressMorvessaController>(dialogs, std::move(editor));
                            });
                        }}});
        // The second brand's screens, opened by their paths alone. Its list is the signed-in
        // profile's own, as above.
        rows.push_back({.path = Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE,
                        .title = QStringLiteral("Manage Shipping Addresses (Dolvane)"),
                        .screenName = QStringLiteral("ManageShippingAddressDolvaneView"),
                        .access = AppPages::Access::signedIn,
                        .page = ManageShippingAddressDolvaneView::page,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            auto dialogs = ctx.registry().require<ControllerDialogs>();
                            ctx.registry().lazyPut<ManageShippingAddressDolvaneController>(
                                [dialogs] { return std::make_shared<ManageShippingAddressDolvaneController>(dialogs); });
                        }}});
        rows.push_back({.path = Routes::PATH_ORDERS_SHIPPING_ADDRESS_SELECT,
                        .title = QStringLiteral("Select Shipping Address (Dolvane)"),
                        .screenName = QStringLiteral("SelectShippingAddressDolvaneView"),
                        .access = AppPages::Access::open,
                        .page = dolvane_address_views::selectShippingAddressPage,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            ctx.registry().lazyPut<SelectShippingAddressDolvaneController>(
                                [] { return std::make_shared<SelectShippingAddressDolvaneController>(); });
                        }}});
        rows.push_back({.path = Routes::PATH_BUSINESS_SHIPPING_ADDRESS_CREATE_UPDATE,
                        .title = QStringLiteral("Create / Update Business Shipping Address (Dolvane)"),
                        .screenName = QStringLiteral("CreateUpdateShippingAddressForBusinessDolvaneView"),
                        .access = AppPages::Access::open,
                        .page = dolvane_address_views::businessFormPage,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            ctx.registry().lazyPut<CreateUpdateShippingAddressForBusinessDolvaneController>(
                                [] { return std::make_shared<CreateUpdateShippingAddressForBusinessDolvaneController>(); });
                        }}});
        rows.push_back({.path = Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE,
                        .title = QStringLiteral("Create / Update Customer Shipping Address (Dolvane)"),
                        .screenName = QStringLiteral("CreateUpdateShippingAddressForCustomerDolvaneView"),
                        .access = AppPages::Access::signedIn,
                        .page = dolvane_address_views::customerFormPage,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            ctx.registry().lazyPut<CreateUpdateShippingAddressForCustomerDolvaneController>(
                                [] { return std::make_shared<CreateUpdateShippingAddressForCustomerDolvaneController>(); });
                        }}});
        return rows;
    };
    feature.ports = {fw::Port::of<ControllerDialogs>()};
    return feature;
}

QString ReceiverAddressPicker::lineOf(const ShippingAddress& a)
{
    QStringList parts;
    for (const QString& part : {a.floor, a.address, a.street, a.area, a.city})
        if (const QString t = part.trimmed(); !t.isEmpty() && !parts.contains(t))
            parts << t;
    return parts.join(QStringLiteral(", "));
}

QCoro::Task<std::optional<ShippingAddress>> ReceiverAddressPicker::pick(fw::Navigator* navigator, ReceiverInfo receiver,
                                                                        ShippingAddress draft)
{
    const QString owner = receiver.id.trimmed();
    kit::Pick<ShippingAddress> p;
    p.setup.title = QStringLiteral("Delivery Address");
    p.setup.name = QStringLiteral("addressPicker");
    p.setup.emptyText = QStringLiteral("No saved address yet. Add one to continue.");
    if (!draft.id.trimmed().isEmpty())
        p.setup.preselected = QStringList{draft.id.trimmed()};
    p.load = [owner](QString, QString, QString* error) -> QCoro::Task<std::optional<std::vector<ShippingAddress>>> {
        auto request = ShippingAddressApi::listAll(owner);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            co_return std::nullopt;
        }
        co_return std::vector<ShippingAddress>(reply.data()->items.begin(), reply.data()->items.end());
    };
    p.row = [](const ShippingAddress& a) {
        kit::ChoiceRow row;
        row.key = a.id;
        row.title = lineOf(a).isEmpty() ? QStringLiteral("—") : lineOf(a);
        row.subtitle = QStringList{a.fullName.trimmed(), a.contactNo.trimmed()}.join(QStringLiteral(" · "));
        if (!a.label.trimmed().isEmpty())
            row.badges << a.label.trimmed();
        return row;
    };
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New Address");
    add.formTitle = QStringLiteral("New delivery address for ") + receiver.name;
    add.fields = {{QStringLiteral("address"), QStringLiteral("Address"), QStringLiteral("House, building"), true},
                  {QStringLiteral("street"), QStringLiteral("Street"), QString(), false},
                  {QStringLiteral("floor"), QStringLiteral("Floor"), QString(), false},
                  {QStringLiteral("area"), QStringLiteral("Area"), QString(), false},
                  {QStringLiteral("deliveryInstruction"), QStringLiteral("Instructions"), QString(), false},
                  // Without a map here the point is typed; a delivery priced by distance needs it.
                  {QStringLiteral("latitude"), QStringLiteral("Latitude"), QStringLiteral("33.7210"), false},
                  {QStringLiteral("longitude"), QStringLiteral("Longitude"), QStringLiteral("73.0560"), false}};
    add.save = [owner, receiver, draft](QMap<QString, QString> values) -> QCoro::Task<kit::PickCreated> {
        ShippingAddress address;
        address.fullName = receiver.name.trimmed();
        address.contactNo = receiver.phoneNo.trimmed();
        address.city = draft.city.trimmed();
        address.country = draft.country.trimmed();
        address.address = values.value(QStringLiteral("address"));
        address.street = values.value(QStringLiteral("street"));
        address.floor = values.value(QStringLiteral("floor"));
        address.area = values.value(QStringLiteral("area"));
        address.deliveryInstruction = values.value(QStringLiteral("deliveryInstruction"));
        kit::PickCreated outcome;
        bool latOk = true;
        bool lngOk = true;
        const double lat = values.value(QStringLiteral("latitude")).toDouble(&latOk);
        const double lng = values.value(QStringLiteral("longitude")).toDouble(&lngOk);
        if (!values.value(QStringLiteral("latitude")).isEmpty() || !values.value(QStringLiteral("longitude")).isEmpty()) {
            if (!latOk || !lngOk || lat < -90 || lat > 90 || lng < -180 || lng > 180) {
                outcome.error = QStringLiteral("Enter the latitude (-90 to 90) and longitude (-180 to 180) of the address.");
                co_return outcome;
            }
            address.latitude = values.value(QStringLiteral("latitude"));
            address.longitude = values.value(QStringLiteral("longitude"));
        }
        auto request = ShippingAddressApi::create(address, owner);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            outcome.error = reply.error()->userMessage();
            co_return outcome;
        }
        outcome.key = reply.data()->id;
        co_return outcome;
    };
    p.setup.addNew = std::move(add);
    auto picking = kit::pick(navigator, std::move(p));
    const auto picked = co_await std::move(picking);
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}

namespace receiver_address_form {
namespace {

// The typed point, or the refusal to show; an address without a point is kept without one.
std::optional<QString> pointRefusal(const QString& latitude, const QString& longitude)
{
    if (latitude.isEmpty() && longitude.isEmpty())
        return std::nullopt;
    bool latOk = false;
    bool lngOk = false;
    const double lat = latitude.toDouble(&latOk);
    const double lng = longitude.toDouble(&lngOk);
    if (!latOk || !lngOk || lat < -90 || lat > 90 || lng < -180 || lng > 180)
        return QStringLiteral("Enter the latitude (-90 to 90) and longitude (-180 to 180) of the address.");
    return std::nullopt;
}

struct Fields {
    fw::FormField label;
    fw::FormField address;
    fw::FormField street;
    fw::FormField floor;
    fw::FormField area;
    fw::FormField city;
    fw::FormField instructions;
    fw::FormField latitude;
    fw::FormField longitude;
    fw::FormGroup group;
};

} // namespace
} // namespace receiver_address_form

QCoro::Task<std::optional<ShippingAddress>> ReceiverAddressPicker::editForCustomer(ReceiverInfo receiver, ShippingAddress address)
{
    using receiver_address_form::Fields;
    auto fields = std::make_shared<Fields>();
    fields->label.text.set(address.label);
    fields->address.text.set(address.address);
    fields->street.text.set(address.street);
    fields->floor.text.set(address.floor);
    fields->area.text.set(address.area);
    fields->city.text.set(address.city);
    fields->instructions.text.set(address.deliveryInstruction);
    fields->latitude.text.set(address.latitude);
    fields->longitude.text.set(address.longitude);
    fields->address.setRequired(true, QStringLiteral("This field is required"));
    for (fw::FormField* f : {&fields->label, &fields->address, &fields->street, &fields->floor, &fields->area, &fields->city,
                             &fields->instructions, &fields->latitude, &fields->longitude})
        fields->group.add(*f);
    const QString contact = QStringList{receiver.name.trimmed(), receiver.phoneNo.trimmed()}.join(QStringLiteral(" · "));
    kit::SheetSetup<ShippingAddress> sheet;
    sheet.title = address.id.trimmed().isEmpty() ? QStringLiteral("Add New Address") : QStringLiteral("Update Address");
    sheet.names = QStringLiteral("customerAddressSheet");
    sheet.primaryText = QStringLiteral("Save");
    sheet.busyText = QStringLiteral("Saving…");
    sheet.secondaryText = QStringLiteral("Cancel");
    sheet.body = [fields, contact](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        kit::FormSetup f;
        f.names = QStringLiteral("customerAddress");
        f.look = kit::FormLook::SheetBody;
        f.group = &fields->group;
        kit::FormSection section;
        section.subtitle = contact;
        section.rows = {
            kit::textRow(fields->label, QStringLiteral("customerAddressLabel"), QStringLiteral("Label"),
                         QStringLiteral("Home, Work, Other")),
            kit::textRow(fields->address, QStringLiteral("customerAddressText"), QStringLiteral("Address"),
                         QStringLiteral("House, building")),
            kit::pairRow(kit::textRow(fields->street, QStringLiteral("customerAddressStreet"), QStringLiteral("Street")),
                         kit::textRow(fields->floor, QStringLiteral("customerAddressFloor"), QStringLiteral("Floor"))),
            kit::pairRow(kit::textRow(fields->area, QStringLiteral("customerAddressArea"), QStringLiteral("Area")),
                         kit::textRow(fields->city, QStringLiteral("customerAddressCity"), QStringLiteral("City"))),
            kit::textRow(fields->instructions, QStringLiteral("customerAddressInstructions"), QStringLiteral("Instructions")),
            // Without a map here the point is typed; a delivery priced by distance needs it.
            kit::pairRow(kit::textRow(fields->latitude, QStringLiteral("customerAddressLatitude"), QStringLiteral("Latitude"),
                                      QStringLiteral("33.7210")),
                         kit::textRow(fields->longitude, QStringLiteral("customerAddressLongitude"), QStringLiteral("Longitude"),
                                      QStringLiteral("73.0560")))};
        f.sections = {section};
        return kit::form(std::move(f), parent);
    };
    sheet.primary = [fields, receiver, address]() -> QCoro::Task<std::optional<ShippingAddress>> {
        if (!fields->group.validateAll())
            co_return std::nullopt;
        const QString lat = fields->latitude.text.value().trimmed();
        const QString lng = fields->longitude.text.value().trimmed();
        if (const auto refusal = receiver_address_form::pointRefusal(lat, lng)) {
            fw::toastError(*refusal);
            co_return std::nullopt;
        }
        ShippingAddress edited = address.clone();
        edited.fullName = receiver.name.trimmed();
        edited.contactNo = receiver.phoneNo.trimmed();
        edited.label = fields->label.text.value().trimmed();
        edited.address = ShippingAddress::cleanAddressString(fields->address.text.value());
        edited.street = fields->street.text.value().trimmed();
        edited.floor = fields->floor.text.value().trimmed();
        edited.area = fields->area.text.value().trimmed();
        edited.city = fields->city.text.value().trimmed();
        edited.deliveryInstruction = fields->instructions.text.value().trimmed();
        edited.latitude = lat;
        edited.longitude = lng;
        co_return edited;
    };
    auto opened = kit::openSheet<ShippingAddress>(std::move(sheet));
    fw::RouteOutcome<ShippingAddress> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return *outcome.value;
}
