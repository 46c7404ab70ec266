#include "app/modules/vendors/vendors_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "app/modules/vendors/web/views/manage_vendors_web_view.h"
#include "app/modules/vendors/web/views/supplier_demands_web_views.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "app/modules/vendors/web/views/vendor_detail_web_view.h"
#include "app/shell/feature.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace {

// The creation screen on top of the desk; its saved demand, or none when it was left.
QCoro::Task<std::optional<SupplierDemand>> openSupplierDemandCreate(fw::Navigator* navigator)
{
    auto opened = navigator->toNamed<SupplierDemand>(Routes::SUPPLIER_DEMAND_CREATE_WEB);
    fw::RouteOutcome<SupplierDemand> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    SupplierDemand saved = *outcome.value;
    co_return saved;
}

// The list's View: the supplier's account on the route given, with the supplier's id and name.
std::function<void(const VendorInfo&)> vendorDetailOpener(fw::Navigator* navigator, QString route)
{
    return [navigator, route](const VendorInfo& vendor) {
        navigator->toNamed(route, fw::ArgMap{{QStringLiteral("vendorId"), vendor.id}, {QStringLiteral("name"), vendor.name}});
    };
}

PageRow vendorDetailRow(QString path, QString title, QString screenName, bool phone)
{
    return {.path = std::move(path),
            .title = std::move(title),
            .screenName = std::move(screenName),
            .page = [phone](const fw::RouteContext& ctx) -> QWidget* {
                fw::Navigator* navigator = ctx.navigator();
                return new VendorDetailWebView(
                    ctx.find<VendorDetailWebController>(), [navigator] { navigator->back(); }, phone);
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                ctx.registry().put(std::make_shared<VendorDetailWebController>(
                    BusinessContext::getDefaultBusiness(),
                    fw::argValue<QString>(ctx.arguments, QStringLiteral("vendorId")).value_or(QString()),
                    &openVendorPaymentSheet));
            }}};
}

} // namespace

Feature vendorsFeature()
{
    Feature feature;
    feature.name = QStringLiteral("vendors");
    feature.services = [] { provideControllerDialogs(fw::Registry::instance()); };
    feature.routes = [] {
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::MANAGE_VENDORS_DESKTOP,
                        .title = QStringLiteral("Manage Suppliers"),
                        .screenName = QStringLiteral("ManageVendorsWebView"),
                        .shell = WebShellKind::business,
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            return new ManageVendorsWebView(ctx.find<ManageVendorsWebController>());
                        },
                        .bindings = {[](const fw::RouteContext& ctx) {
                            ctx.registry().put(std::make_shared<ManageVendorsWebController>(
                                ctx.registry().require<ControllerDialogs>(), &openVendorFormSheet,
                                BusinessContext::getDefaultBusiness(),
                                vendorDetailOpener(ctx.navigator(), Routes::VENDOR_DETAIL_WEB)));
                        }}});
        // The phone's supplier list: the same listing, which takes the narrow layout there.
        rows.push_back(
            {.path = Routes::MANAGE_VENDORS,
             .title = QStringLiteral("Manage Suppliers"),
             .screenName = QStringLiteral("ManageVendorsMobView"),
             .page = [](const fw::RouteContext& ctx) -> QWidget* {
                 fw::Navigator* navigator = ctx.navigator();
                 return new ManageVendorsWebView(ctx.find<ManageVendorsWebController>(), [navigator] { navigator->back(); });
             },
             .bindings = {[](const fw::RouteContext& ctx) {
                 ctx.registry().put(std::make_shared<ManageVendorsWebController>(
                     ctx.registry().require<ControllerDialogs>(), &openVendorFormSheet, BusinessContext::getDefaultBusiness(),
                     vendorDetailOpener(ctx.navigator(), Routes::VENDOR_DETAILS)));
             }}});
        rows.push_back(vendorDetailRow(Routes::VENDOR_DETAIL_WEB, QStringLiteral("Supplier Detail"),
                                       QStringLiteral("VendorDetailWebView"), false));
        rows.push_back(vendorDetailRow(Routes::VENDOR_DETAILS, QStringLiteral("Supplier Details"),
                                       QStringLiteral("VendorDetailsMobView"), true));
        rows.push_back({.path = Routes::SUPPLIER_DEMANDS_WEB,
                        .title = QStringLiteral("Supplier Demands"),
                        .screenName = QStringLiteral("ManageSupplierDemandsWebView"),
                        .shell = WebShellKind::business,
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            return new ManageSupplierDemandsWebView(ctx.find<ManageSupplierDemandsWebController>());
                        },
                        .bindings = {[](const fw::RouteContext& ctx) {
                            fw::Navigator* navigator = ctx.navigator();
                            ctx.registry().put(std::make_shared<ManageSupplierDemandsWebController>(
                                ctx.registry().require<ControllerDialogs>(),
                                [navigator] { return openSupplierDemandCreate(navigator); },
                                BusinessContext::getDefaultBusiness()));
                        }}});
        rows.push_back({.path = Routes::SUPPLIER_DEMAND_CREATE_WEB,
                        .title = QStringLiteral("New Supplier Demand"),
                        .screenName = QStringLiteral("CreateSupplierDemandWebView"),
                        .shell = WebShellKind::business,
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            fw::Navigator* navigator = ctx.navigator();
                            return new CreateSupplierDemandWebView(ctx.find<CreateSupplierDemandWebController>(),
                                                                   [navigator] { navigator->back(); });
                        },
                        .bindings = {[](const fw::RouteContext& ctx) {
                            fw::Navigator* navigator = ctx.navigator();
                            const auto vendor = fw::argValue<VendorInfo>(ctx.arguments, QStringLiteral("vendor"));
                            ctx.registry().put(std::make_shared<CreateSupplierDemandWebController>(
                                BusinessContext::getDefaultBusiness(),
                                [navigator](SupplierDemand saved) { navigator->back(std::any(std::move(saved))); }, vendor));
                        }}});
        return rows;
    };
    feature.ports = {fw::Port::of<ControllerDialogs>()};
    return feature;
}
