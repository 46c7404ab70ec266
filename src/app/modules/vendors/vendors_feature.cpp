/*
 * Declares the supplier and supplier demand screens as route rows and offers the supplier picker
 * as a pop-up. Each row pairs a page with a binding that builds its controller from the route's
 * arguments and puts it in the registry, where the page finds it. Screens hand results back
 * through the navigator or a dialog handle: the closing side wraps a value in std::any, and the
 * coroutine that opened the screen resumes with a typed outcome. The type wrapped on closing
 * therefore has to match the type named on opening. A screen left without a value gives an empty
 * outcome.
 */
#include "app/modules/vendors/vendors_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "app/modules/vendors/shared/controllers/supplier_demands_controllers.h"
#include "app/modules/vendors/web/views/manage_vendors_web_view.h"
#include "app/modules/vendors/web/views/supplier_demands_web_views.h"
#include "app/modules/vendors/shared/controllers/vendor_detail_web_controller.h"
#include "app/modules/vendors/web/views/vendor_detail_web_view.h"
#include "app/modules/vendors/mobile/views/vendor_mob_views.h"
#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

namespace {

// The creation screen on top of the desk; its saved demand, or none when it was left.
QCoro::Task<std::optional<SupplierDemand>> openSupplierDemandCreate(fw::Navigator* navigator)
{
    // The type named here matches the SupplierDemand that the create route's binding passes to
    // back() when a demand is saved.
    auto opened = navigator->toNamed<SupplierDemand>(Routes::SUPPLIER_DEMAND_CREATE_WEB);
    fw::RouteOutcome<SupplierDemand> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    SupplierDemand saved = *outcome.value;
    co_return saved;
}

// The list's View: the supplier's account on the route given, with the supplier's id and name;
// true when the account changed or removed the supplier.
QCoro::Task<bool> openVendorDetail(fw::Navigator* navigator, QString route, VendorInfo vendor)
{
    // The binding in vendorDetailRow reads "vendorId" under this same key; renaming it on one side
    // alone would leave the detail controller with an empty id.
    auto opened = navigator->toNamed<bool>(
        route, fw::ArgMap{{QStringLiteral("vendorId"), vendor.id}, {QStringLiteral("name"), vendor.name}});
    fw::RouteOutcome<bool> outcome = co_await std::move(opened);
    // hasValue() is tested first so that an outcome without a value is not dereferenced; simply
    // going back therefore counts as "nothing changed".
    co_return outcome.hasValue() && *outcome.value;
}

// The phone's supplier form is a page of its own; the stored supplier, or none when it was left.
QCoro::Task<std::optional<VendorInfo>> openVendorFormPage(fw::Navigator* navigator, std::shared_ptr<VendorFormController> form)
{
    // The form controller travels as a shared pointer, so the page edits the caller's own form
    // object. The route's binding looks it up as "form" with exactly this pointer type.
    auto opened = navigator->toNamed<VendorInfo>(Routes::CREATE_UPDATE_VENDOR, fw::ArgMap{{QStringLiteral("form"), form}});
    fw::RouteOutcome<VendorInfo> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    VendorInfo saved = *outcome.value;
    co_return saved;
}

// Adapts the page route to the opener type the controllers take. The closure keeps only a raw
// navigator pointer, so the navigator has to outlive every controller holding the opener.
VendorFormOpener vendorFormPageOpener(fw::Navigator* navigator)
{
    return [navigator](std::shared_ptr<VendorFormController> form) { return openVendorFormPage(navigator, std::move(form)); };
}

// A new supplier's form in a pop-up over the picker; the stored supplier, or none when it was left.
QCoro::Task<std::optional<VendorInfo>> openVendorFormPopup(Business business, std::shared_ptr<VendorFormController> form)
{
    // The builder captures the business and form by value, and the callbacks inside it keep their
    // own copy of the dialog handle, which lets them close the pop-up after the builder has
    // returned.
    const fw::DialogHandle handle = showScreenDesignInPopup([business, form](const fw::RouteContext& ctx) -> QWidget* {
        const fw::DialogHandle self = ctx.dialog();
        auto controller = std::make_shared<CreateUpdateVendorMobController>(
            form, fw::Registry::instance().require<ControllerDialogs>(), business,
            [self](VendorInfo saved) { self.close(std::any(std::move(saved))); });
        // Two ways out share one handle: the controller's callback closes with the stored
        // supplier, the view's with no value, which ends as none below.
        auto* view = new CreateUpdateVendorMobView(controller, [self] { self.close(); });
        view->setObjectName(QStringLiteral("CreateUpdateVendorMobView"));
        controller->attachView(view);
        return view;
    });
    // The coroutine waits here until the pop-up closes; the VendorInfo asked for is the type the
    // save callback wrapped.
    const fw::RouteOutcome<VendorInfo> outcome = co_await handle.outcome<VendorInfo>();
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}

// Fixes the detail route in advance, so the listing controller passes only a supplier and need not
// know whether the desktop or the phone page opens.
ManageVendorsWebController::DetailOpener vendorDetailOpener(fw::Navigator* navigator, QString route)
{
    return [navigator, route](VendorInfo vendor) { return openVendorDetail(navigator, route, std::move(vendor)); };
}

// The supplier listing's controller, a supplier's details opened at `detailRoute`; on the phone
// (`formOnItsOwnPage`) a supplier's form opens on a page of its own.
fw::Binding manageVendorsBinding(bool formOnItsOwnPage, QString detailRoute)
{
    // Captured by value because the binding runs later, when the route opens, long after the
    // arguments of this function are gone.
    return [formOnItsOwnPage, detailRoute](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<ManageVendorsWebController>(
            ctx.registry().require<ControllerDialogs>(),
            formOnItsOwnPage ? vendorFormPageOpener(ctx.navigator()) : VendorFormOpener{}, BusinessContext::getDefaultBusiness(),
            vendorDetailOpener(ctx.navigator(), detailRoute)));
    };
}

// Builds both detail routes from one view and controller. `phone` decides three things together:
// whether the business frame surrounds the page, which mode the view gets, and whether the
// controller receives the phone parts.
PageRow vendorDetailRow(QString path, QString title, QString screenName, bool phone)
{
    // The desktop's detail opens from the supplier list inside the business frame, as the list does.
    return AppPages::screenRow<VendorDetailWebView>(
        std::move(path), std::move(title),
        {.screenName = std::move(screenName),
         .shell = phone ? WebShellKind::none : WebShellKind::business,
         .page = [phone](const fw::RouteContext& ctx) -> QWidget* {
             fw::Navigator* navigator = ctx.navigator();
             // The controller is looked up, not made, here: the binding below must have put it in
             // the registry first. This back action carries no value, so the opener sees false.
             return new VendorDetailWebView(
                 ctx.find<VendorDetailWebController>(), [navigator] { navigator->back(); }, phone);
         },
         .bindings = {[phone](const fw::RouteContext& ctx) {
             // Stays empty on the desktop, which is how the controller is told that it has no
             // phone parts.
             std::optional<VendorDetailPhone> phoneParts;
             if (phone) {
                 fw::Navigator* navigator = ctx.navigator();
                 // Going back with true is what makes openVendorDetail return true to the supplier
                 // list; the value has to be a bool, as that coroutine asks for one.
                 phoneParts = VendorDetailPhone{ctx.registry().require<ControllerDialogs>(), vendorFormPageOpener(navigator),
                                                [navigator] { navigator->back(std::any(true)); }};
             }
             // A route opened without "vendorId" still gets a controller, with an empty supplier
             // id.
             ctx.registry().put(std::make_shared<VendorDetailWebController>(
                 BusinessContext::getDefaultBusiness(),
                 fw::argValue<QString>(ctx.arguments, QStringLiteral("vendorId")).value_or(QString()), &openVendorPaymentSheet,
                 &openVendorPurchaseDay, std::move(phoneParts)));
         }}});
}

} // namespace

// Only describes the feature: the rows, their bindings and the service setup are callables, so no
// controller or view is made until they are run.
Feature vendorsFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        // With `false` the controller gets an empty form opener, since the desktop edits suppliers
        // in a panel beside the list and not on a separate page.
        rows.push_back(AppPages::screenRow<ManageVendorsWebView>(
            Routes::MANAGE_VENDORS_DESKTOP, QStringLiteral("Manage Suppliers"),
            {.shell = WebShellKind::business, .bindings = {manageVendorsBinding(false, Routes::VENDOR_DETAIL_WEB)}}));
        // The phone's supplier list: the same listing, which takes the narrow layout there.
        rows.push_back({.path = Routes::MANAGE_VENDORS,
                        .title = QStringLiteral("Manage Suppliers"),
                        .screenName = QStringLiteral("ManageVendorsMobView"),
                        .page = fw::viewPage<ManageVendorsWebView, ManageVendorsWebController>(fw::backAction()),
                        .bindings = {manageVendorsBinding(true, Routes::VENDOR_DETAILS)}});
        // The phone's supplier form: the form handed over, or one made from the arguments.
        rows.push_back(AppPages::screenRow<CreateUpdateVendorMobView>(
            Routes::CREATE_UPDATE_VENDOR, QStringLiteral("Create / Update Supplier"),
            {.page = fw::viewPage<CreateUpdateVendorMobView, CreateUpdateVendorMobController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 const Business business = BusinessContext::getDefaultBusiness();
                 // A missing argument and a null pointer both end as nullptr, so one test below
                 // covers the two.
                 auto form =
                     fw::argValue<std::shared_ptr<VendorFormController>>(ctx.arguments, QStringLiteral("form")).value_or(nullptr);
                 if (!form) {
                     // Without arguments this makes an empty form for a new supplier. A "vendor"
                     // counts only together with isCreate = false; passed alone it is ignored,
                     // because isCreate defaults to true.
                     const bool create = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                     const auto vendor = fw::argValue<VendorInfo>(ctx.arguments, QStringLiteral("vendor"));
                     form = std::make_shared<VendorFormController>(business, create ? std::nullopt : vendor, create);
                 }
                 fw::Navigator* navigator = ctx.navigator();
                 // The dialogs come from the registry, so the feature's services must have been
                 // set up before this route opens. Saving leaves the page with the VendorInfo that
                 // openVendorFormPage is waiting for.
                 ctx.registry().put(std::make_shared<CreateUpdateVendorMobController>(
                     form, ctx.registry().require<ControllerDialogs>(), business,
                     [navigator](VendorInfo saved) { navigator->back(std::any(std::move(saved))); }));
             }}}));
        // The supplier picker: closes with the supplier chosen.
        rows.push_back(AppPages::screenRow<SelectVendorMobView>(
            Routes::SELECT_VENDOR, QStringLiteral("Select Supplier"),
            {.page = fw::viewPage<SelectVendorMobView, SelectVendorMobController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 // The same page opener as in the phone's list serves here, so adding a supplier
                 // stacks the form page on the picker, and choosing one closes the picker with it.
                 ctx.registry().put(std::make_shared<SelectVendorMobController>(
                     BusinessContext::getDefaultBusiness(), vendorFormPageOpener(navigator),
                     [navigator](VendorInfo chosen) { navigator->back(std::any(std::move(chosen))); }));
             }}}));
        // The two detail rows differ in path, title, screen name and the phone flag; a change
        // inside vendorDetailRow reaches both.
        rows.push_back(vendorDetailRow(Routes::VENDOR_DETAIL_WEB, QStringLiteral("Supplier Detail"),
                                       QStringLiteral("VendorDetailWebView"), false));
        rows.push_back(vendorDetailRow(Routes::VENDOR_DETAILS, QStringLiteral("Supplier Details"),
                                       QStringLiteral("VendorDetailsMobView"), true));
        rows.push_back(AppPages::screenRow<ManageSupplierDemandsWebView>(
            Routes::SUPPLIER_DEMANDS_WEB, QStringLiteral("Supplier Demands"),
            {.shell = WebShellKind::business,
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 // The desk gets a closure in place of the navigator: calling it opens the create
                 // route and yields the saved demand, or none.
                 ctx.registry().put(std::make_shared<ManageSupplierDemandsWebController>(
                     [navigator] { return openSupplierDemandCreate(navigator); },
                     BusinessContext::getDefaultBusiness()));
             }}}));
        rows.push_back(AppPages::screenRow<CreateSupplierDemandWebView>(
            Routes::SUPPLIER_DEMAND_CREATE_WEB, QStringLiteral("New Supplier Demand"),
            {.shell = WebShellKind::business,
             .page = fw::viewPage<CreateSupplierDemandWebView, CreateSupplierDemandWebController>(fw::backAction()),
             .bindings = {[](const fw::RouteContext& ctx) {
                 fw::Navigator* navigator = ctx.navigator();
                 // Optional: the desk's own opener sends no arguments, so the controller then
                 // receives an empty vendor.
                 const auto vendor = fw::argValue<VendorInfo>(ctx.arguments, QStringLiteral("vendor"));
                 // The first callback returns the saved demand to openSupplierDemandCreate, the
                 // second leaves without a value, which arrives there as none.
                 ctx.registry().put(std::make_shared<CreateSupplierDemandWebController>(
                     BusinessContext::getDefaultBusiness(),
                     [navigator](SupplierDemand saved) { navigator->back(std::any(std::move(saved))); }, vendor,
                     [navigator] { navigator->back(); }));
             }}}));
        return rows;
    };
    // The service set up here is the ControllerDialogs that several bindings above require from
    // the registry; it is also named as the feature's port.
    return {.name = QStringLiteral("vendors"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}

// Works without routes: picker and form are both pop-ups, each awaited through its own handle.
// Closing the form resumes only openVendorFormPopup, whose result goes to the picker's controller;
// this coroutine goes on waiting until the picker itself closes.
QCoro::Task<std::optional<VendorInfo>> pickSupplierInPopup(Business business)
{
    const fw::DialogHandle handle = showScreenDesignInPopup([business](const fw::RouteContext& ctx) -> QWidget* {
        const fw::DialogHandle self = ctx.dialog();
        // A fresh picker each time: nothing chosen or typed in an earlier one carries over.
        auto controller = std::make_shared<SelectVendorMobController>(
            business,
            [business](std::shared_ptr<VendorFormController> form) { return openVendorFormPopup(business, std::move(form)); },
            [self](VendorInfo chosen) { self.close(std::any(std::move(chosen))); });
        // The view's callback closes without a value, so dismissing the picker reaches the caller
        // as nullopt, while a choice arrives through the controller's callback.
        auto* view = new SelectVendorMobView(controller, [self] { self.close(); });
        controller->attachView(view);
        return view;
    });
    const fw::RouteOutcome<VendorInfo> outcome = co_await handle.outcome<VendorInfo>();
    if (!outcome.hasValue() || !outcome.value)
        co_return std::nullopt;
    co_return *outcome.value;
}
