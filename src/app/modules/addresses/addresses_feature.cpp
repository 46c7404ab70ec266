#include "app/modules/addresses/addresses_feature.h"

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_areas_api.h"

Feature addressesFeature()
{
    Feature feature;
    feature.name = QStringLiteral("addresses");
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
