#include "app/modules/customers/customers_feature.h"

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_api.h"

Feature customersFeature()
{
    Feature feature;
    feature.name = QStringLiteral("customers");
    return feature;
}

namespace {

kit::ChoiceRow customerRow(const CustomerInfo& c)
{
    kit::ChoiceRow row;
    row.key = c.id;
    row.title = c.name.trimmed().isEmpty() ? c.id : c.name;
    row.subtitle = c.phoneNo.trimmed().isEmpty() ? QStringLiteral("—") : c.phoneNo.trimmed();
    if (c.walkInCounterCustomer)
        row.badges << QStringLiteral("Walk-in");
    if (c.defaultWalkInCounterCustomer)
        row.badges << QStringLiteral("Default POS");
    return row;
}

} // namespace

QCoro::Task<std::optional<CustomerInfo>> CustomerPicker::pick(fw::Navigator* navigator, QString businessId)
{
    const QString business = businessId.trimmed();
    // The walk-in preselection: a walk-in sale needs one press of Select.
    jsonio::Object flag;
    flag["defaultWalkInCounterCustomer"] = true;
    auto finding =
        CustomerApi::list(business, 10, 1, QStringLiteral("name"), QStringLiteral("asc"), jsonio::JsonMap(std::move(flag)));
    const auto walkIn = co_await std::move(finding);
    auto created = std::make_shared<std::optional<CustomerInfo>>();

    kit::Pick<CustomerInfo> p;
    p.setup.title = QStringLiteral("Select Customer");
    p.setup.name = QStringLiteral("customerPicker");
    p.setup.searchOnServer = true;
    if (walkIn.isSuccess() && !walkIn.data()->items.isEmpty())
        p.setup.preselected = QStringList{walkIn.data()->items.front().id};
    p.load = [business, created](QString search, QString,
                                 QString* error) -> QCoro::Task<std::optional<std::vector<CustomerInfo>>> {
        auto request = CustomerApi::list(business, 10, 1, QStringLiteral("createdDate"), QStringLiteral("desc"), {}, search);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            co_return std::nullopt;
        }
        std::vector<CustomerInfo> rows(reply.data()->items.begin(), reply.data()->items.end());
        // A customer just added is listed even when the search would not find them.
        if (*created && std::none_of(rows.begin(), rows.end(), [&](const CustomerInfo& c) { return c.id == (*created)->id; }))
            rows.insert(rows.begin(), **created);
        co_return rows;
    };
    p.row = &customerRow;
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New Customer");
    add.formTitle = QStringLiteral("Add New Customer");
    add.fields = {{QStringLiteral("name"), QStringLiteral("Name"), QStringLiteral("Customer name"), true},
                  {QStringLiteral("phoneNo"), QStringLiteral("Phone"), QStringLiteral("+92 300 1234567"), true},
                  {QStringLiteral("email"), QStringLiteral("Email"), QString(), false}};
    add.save = [business, created](QMap<QString, QString> values) -> QCoro::Task<kit::PickCreated> {
        CustomerInfo customer;
        customer.name = values.value(QStringLiteral("name"));
        customer.phoneNo = values.value(QStringLiteral("phoneNo"));
        customer.email = values.value(QStringLiteral("email"));
        auto request = CustomerApi::create(customer, business);
        const auto reply = co_await std::move(request);
        kit::PickCreated outcome;
        if (reply.isFailure()) {
            outcome.error = reply.error()->userMessage();
            co_return outcome;
        }
        *created = *reply.data();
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
