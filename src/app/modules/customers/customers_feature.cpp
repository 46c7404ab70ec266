#include "app/modules/customers/customers_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "app/modules/customers/mobile/views/customer_phone_views.h"
#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"
#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "app/modules/customers/web/views/customer_detail_web_view.h"
#include "app/modules/customers/web/views/manage_customers_web_view.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

Feature customersFeature()
{
    Feature feature;
    feature.name = QStringLiteral("customers");
    feature.services = [] { provideControllerDialogs(fw::Registry::instance()); };
    feature.routes = [] {
        std::vector<PageRow> rows;
        rows.push_back(
            {.path = Routes::MANAGE_CUSTOMERS_DESKTOP,
             .title = QStringLiteral("Manage Customer"),
             .screenName = QStringLiteral("ManageCustomersWebView"),
             .shell = WebShellKind::business,
             .page = [](const fw::RouteContext& ctx) -> QWidget* {
                 return new ManageCustomersWebView(ctx.find<ManageCustomersWebController>());
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<ManageCustomersWebController>(
                     ctx.registry().require<ControllerDialogs>(), ctx.navigator(), BusinessContext::getDefaultBusiness()));
             }}});
        rows.push_back({.path = Routes::CUSTOMER_DETAIL_WEB,
                        .title = QStringLiteral("Customer Detail"),
                        .screenName = QStringLiteral("CustomerDetailWebView"),
                        .shell = WebShellKind::business,
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            return new CustomerDetailWebView(ctx.find<CustomerDetailWebController>());
                        },
                        .bindings = {[](const fw::RouteContext& ctx) {
                            const QString id =
                                fw::argValue<QString>(ctx.arguments, QStringLiteral("customerId")).value_or(QString());
                            ctx.registry().put(std::make_shared<CustomerDetailWebController>(
                                ctx.navigator(), BusinessContext::getDefaultBusiness(), id,
                                BusinessDateTime::offsetHoursForBusiness() * 60));
                        }}});
        // The phone's list and detail, on the large-screen screens' controllers.
        rows.push_back({.path = Routes::MANAGE_CUSTOMERS,
                        .title = QStringLiteral("Manage Customers"),
                        .screenName = QStringLiteral("ManageCustomerView"),
                        .page = ManageCustomerView::page,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            auto controller = std::make_shared<ManageCustomersWebController>(
                                ctx.registry().require<ControllerDialogs>(), ctx.navigator(),
                                BusinessContext::getDefaultBusiness());
                            controller->detailRoute = Routes::CUSTOMER_DETAIL;
                            ctx.registry().put(std::move(controller));
                        }}});
        rows.push_back({.path = Routes::CUSTOMER_DETAIL,
                        .title = QStringLiteral("Customer Details"),
                        .screenName = QStringLiteral("CustomerDetailView"),
                        .page = CustomerDetailView::page,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            const auto listed = fw::argValue<CustomerInfo>(ctx.arguments, QStringLiteral("customer"));
                            auto controller = std::make_shared<CustomerDetailWebController>(
                                ctx.navigator(), BusinessContext::getDefaultBusiness(), listed ? listed->id : QString(),
                                BusinessDateTime::offsetHoursForBusiness() * 60);
                            controller->dialogs = ctx.registry().require<ControllerDialogs>();
                            ctx.registry().put(std::move(controller));
                        }}});
        rows.push_back({.path = Routes::CREATE_UPDATE_CUSTOMER,
                        .title = QStringLiteral("Create / Update Customer"),
                        .screenName = QStringLiteral("CreateUpdateCustomerView"),
                        .page = CreateUpdateCustomerView::page,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            auto controller = std::make_shared<ManageCustomersWebController>(
                                ctx.registry().require<ControllerDialogs>(), ctx.navigator(),
                                BusinessContext::getDefaultBusiness());
                            controller->formOnly = true;
                            const bool creating = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                            if (!creating)
                                controller->formRecord = fw::argValue<CustomerInfo>(ctx.arguments, QStringLiteral("customer"));
                            ctx.registry().put(std::move(controller));
                        }}});
        rows.push_back({.path = Routes::UPLOAD_BULK_CUSTOMERS,
                        .title = QStringLiteral("Upload Bulk Customers"),
                        .screenName = QStringLiteral("UploadBulkCustomersView"),
                        .shell = WebShellKind::business,
                        .page = &uploadBulkCustomersPage,
                        .bindings = {[](const fw::RouteContext& ctx) {
                            ctx.registry().put(std::make_shared<UploadBulkCustomersController>(
                                ctx.registry().require<ControllerDialogs>(), ctx.navigator(),
                                BusinessContext::getDefaultBusiness(), fileDialogImportChooser()));
                        }}});
        return rows;
    };
    feature.ports = {fw::Port::of<ControllerDialogs>()};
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
