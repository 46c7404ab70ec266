/*
 * Registers the promo screens as routes and supplies the promo picker used by other screens. Each
 * route's bindings put its controller in the registry when the route opens, and the page then
 * finds it there. PromoPicker::setup describes the picker once, for both pick and the page behind
 * SELECT_PROMO_CODE. That page answers through its controller's close, which packs the choice into
 * a map that pickOnPage unpacks. Adding a promo from the picker goes through the same form route
 * as the phone's list, so the argument and result keys must agree across them.
 */
#include "app/base/number_format.h"
#include "app/base/json/json_read.h"
#include "app/modules/promos/promos_feature.h"
#include "app/shell/screen_row.h"

#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/business.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/promos/mobile/promo_mob_controllers.h"
#include "app/modules/promos/mobile/promo_mob_views.h"
#include "app/modules/promos/shared/manage_promo_code_web_controller.h"
#include "app/modules/promos/shared/select_products_for_promo_controller.h"
#include "app/modules/promos/web/manage_promo_code_web_view.h"
#include "app/shell/feature.h"
#include "data/remote/v1/promo/promo_code_api.h"
#include "framework/route_bindings.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/custom_widgets/layout/page_fill.h"
#include "app/modules/base/picked_result.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

using AppPages::PageRow;

namespace {

// The promo form opened from the picker; answers whether a promo was saved. The picker then
// reads its list again and keeps its choice.
QCoro::Task<std::optional<kit::PickCreated>> addPromoFromPicker(QPointer<fw::Navigator> navigator)
{
    const Business current = session_view::defaultBusinessOrEmpty();
    // The same check as the phone list's add button, repeated because the picker reaches the form
    // route without passing through that controller.
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("PROMO_CREATE"), current)) {
        fw::toastError(RoleBasedPermissions::getTaskErrorMessage(QStringLiteral("PROMO_CREATE"), current)
                           .value_or(fw::text("textOperationNotAllowed")));
        co_return std::nullopt;
    }
    // The QPointer turns null when the navigator is destroyed, which can happen between building
    // the picker and this tap.
    if (!navigator)
        co_return std::nullopt;
    // The keys must match those read by the form route's bindings below. The empty promo carries
    // dates in the business's time zone.
    auto opening = navigator->toNamed(
        Routes::CREATE_UPDATE_PROMO_CODE_S2,
        fw::ArgMap{{QStringLiteral("isCreate"), std::any(true)},
                   {QStringLiteral("promoCode"), std::any(PromoCode::empty(BusinessDateTime::defaultBusinessZone()))}});
    // This is a free coroutine with no controller to guard it, so after the wait it uses nothing
    // but the result.
    const std::any result = co_await std::move(opening);
    // Backing out gives the same empty answer as a missing right or navigator, so the picker sees
    // no new promo in any of these cases.
    if (!ManagePromoCodeController::savedResult(result))
        co_return std::nullopt;
    co_return kit::PickCreated{};
}

// Builds the page around the kit's picker and joins the two through the controller: the picker's
// callback calls close, and close leaves the route with the answer. The route's binding must have
// put the controller in the registry first.
QWidget* selectPromoCodePage(const fw::RouteContext& ctx)
{
    auto c = ctx.find<SelectPromoCodeController>();
    // Set before the picker is built, since its callback does nothing while close is empty. A
    // choice of nullopt still goes back, as an answer without a promo.
    c->close = [nav = ctx.navigator()](std::optional<PromoCode> chosen) {
        if (nav)
            nav->back(
                pickedResult(std::move(chosen), SelectPromoCodeController::kResultKey, SelectPromoCodeController::kPromoCodeKey));
    };
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SelectPromoCodeView"));
    // The picker's callback holds the controller weakly, so the page does not keep it alive after
    // its route is gone.
    std::weak_ptr<SelectPromoCodeController> weak = c;
    kit::fillPage(page,
                  kit::pickPage<PromoCode>(PromoPicker::setup(ctx.navigator(), c->businessId),
                                           [weak](std::optional<std::vector<kit::Picked<PromoCode>>> picked) {
                                               auto held = weak.lock();
                                               if (!held || !held->close)
                                                   return;
                                               // A cancelled picker and a confirmed but empty
                                               // choice are treated alike. Otherwise the first
                                               // entry is the answer, as this route returns a
                                               // single promo.
                                               if (!picked || picked->empty())
                                                   held->close(std::nullopt);
                                               else
                                                   held->close(picked->front().value);
                                           }));
    return page;
}

} // namespace

// Describes the feature to the shell: its routes, the service it provides and the port it offers.
// The desktop and form routes require ControllerDialogs, which is why the services step registers
// it.
Feature promosFeature()
{
    auto routes = [] {
        // One desk per opening of the route, closed with it: a switch of business never leaves an
        // old form behind to save under another business.
        return std::vector<PageRow>{
            AppPages::screenRow<ManagePromoCodeWebView>(Routes::MANAGE_PROMO_CODE_DESKTOP, QStringLiteral("Manage Promos"),
                                                        {.shell = WebShellKind::business,
                                                         .bindings = {fw::putNew<ManagePromoCodeWebController>(
                                                             fw::required<ControllerDialogs>(), fw::routeNavigator())}}),
            // The phone's promo cards, and the form a card's "Edit Code" or "Add
            // Promo Code" opens, which hands back {"result": true} after a save.
            AppPages::screenRow<ManagePromoCodeView>(Routes::Manage_PROMO_CODE_S1, QStringLiteral("Manage Promo Code"),
                                                     {.bindings = {fw::putNew<ManagePromoCodeController>(fw::routeNavigator())}}),
            AppPages::screenRow<CreateUpdatePromoCodeView>(Routes::CREATE_UPDATE_PROMO_CODE_S2,
                                                           QStringLiteral("Create / Update Promo Code"),
                                                           {.bindings = {fw::putNew<CreateUpdatePromoCodeController>(
                                                                fw::required<ControllerDialogs>(), fw::routeNavigator(),
                                                                fw::argument<PromoCode>(QStringLiteral("promoCode")),
                                                                fw::argument<bool>(QStringLiteral("isCreate"), true))}}),
            // The phone checkout's promo picker, answered as {"result": true,
            // "promoCode": …}; back answers an empty map.
            {.path = Routes::SELECT_PROMO_CODE,
             .title = QStringLiteral("Select Promo Code"),
             .screenName = QStringLiteral("SelectPromoCodeView"),
             .page = &selectPromoCodePage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The business is read as the route opens and its id is handed to the controller,
                 // so the picker lists the promos of that business for as long as it is open.
                 ctx.registry().put(std::make_shared<SelectPromoCodeController>(session_view::defaultBusinessOrEmpty().id));
             }}},
            // The phone form's product choice, answered as {"result": true,
            // "selectedProducts": …}; back answers an empty map.
            AppPages::screenRow<SelectProductsForPromoView>(
                Routes::SELECT_PRODUCTS_FOR_PROMO, QStringLiteral("Select Products for Promo"),
                {.bindings = {[](const fw::RouteContext& ctx) {
                     // Products already chosen come in as an argument and go to the controller as
                     // its starting choice; without the argument it starts with an empty list.
                     ctx.registry().put(std::make_shared<SelectProductsForPromoController>(
                         session_view::defaultBusinessOrEmpty().id,
                         fw::argValue<std::vector<PromoProduct>>(ctx.arguments,
                                                                 SelectProductsForPromoController::kSelectedProductsArg)
                             .value_or(std::vector<PromoProduct>{})));
                 }}})};
    };
    return {.name = QStringLiteral("promos"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}

// Type "02" is a percentage and any other code is shown as money, so a discount of 10 reads "10%"
// for "02" and 10 with the currency for "01".
QString PromoPicker::discountText(const PromoCode& promo)
{
    if (promo.discountTypeCode == QLatin1String("02"))
        return QString::number(promo.discount) + QStringLiteral("%");
    return number_format::withCurrency(QString::number(promo.discount));
}

// Only fills in the description; nothing is read until the picker calls load. The callbacks run
// after this function has returned, so they capture by value, with the navigator in a QPointer.
kit::Pick<PromoCode> PromoPicker::setup(fw::Navigator* navigator, QString businessId)
{
    // Spaces around the id are dropped once here, so each later load sends the same clean id.
    const QString business = businessId.trimmed();
    kit::Pick<PromoCode> p;
    p.setup.title = QStringLiteral("Select Promo Code");
    p.setup.name = QStringLiteral("promoPicker");
    p.setup.tabs = {{QStringLiteral("01"), QStringLiteral("Fixed")}, {QStringLiteral("02"), QStringLiteral("Percentage")}};
    kit::PickAddNew add;
    add.text = TranslationKeys::textAddNewPromo();
    add.open = [navigator = QPointer<fw::Navigator>(navigator)] { return addPromoFromPicker(navigator); };
    p.setup.addNew = add;
    // The code alone is searched, in any letter case.
    p.setup.matches = [](const kit::ChoiceRow& row, const QString& query) {
        // An empty query matches every row, and "mer1" finds "SUMMER10". Dates and badges are not
        // searched, because only the title is looked at.
        return row.title.toLower().contains(query.toLower());
    };
    // Typing narrows the codes read; Refresh reads them again for the search typed.
    p.setup.refreshSendsSearch = true;
    // Runs again for each search or tab. The error pointer is written after the wait, so the
    // caller must keep it valid until the task is done. The captured business belongs to the
    // lambda, not to the coroutine, and is therefore read before the first wait.
    p.load = [business](QString search, QString tab, QString* error) -> QCoro::Task<std::optional<std::vector<PromoCode>>> {
        jsonio::Object filter;
        // Any other tab value leaves the filter empty, so codes of both discount types are asked
        // for.
        if (tab == QLatin1String("01") || tab == QLatin1String("02"))
            filter["discountTypeCode"] = jsonio::toJsonString(tab);
        auto request = PromoCodeApi::listAll(business, false, jsonio::JsonMap(std::move(filter)), search);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            // nullopt marks a failed load, with its message in error; a search without a match
            // returns an empty list instead.
            co_return std::nullopt;
        }
        std::vector<PromoCode> codes(reply.data()->items.begin(), reply.data()->items.end());
        // Newest first. The stable sort leaves codes with the same creation date in the order the
        // reply gave them.
        std::stable_sort(codes.begin(), codes.end(),
                         [](const PromoCode& a, const PromoCode& b) { return a.createdDate > b.createdDate; });
        co_return codes;
    };
    p.row = [](const PromoCode& promo) {
        kit::ChoiceRow row;
        // The id identifies the row, while the title holds the code, which is the text the search
        // above compares.
        row.key = promo.id;
        row.title = promo.code;
        row.subtitle = BusinessDateTime::formatDateTime(promo.startedDate, QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" - ")
            + BusinessDateTime::formatDateTime(promo.endDate, QStringLiteral("dd-MM-yyyy"));
        row.badges << PromoStatusConfig::getConfig(promo.status()).label;
        row.trailing = discountText(promo);
        return row;
    };
    return p;
}

// Opens the picker directly and waits for it. Cancelling and choosing nothing both give nullopt,
// so a caller cannot tell them apart.
QCoro::Task<std::optional<PromoCode>> PromoPicker::pick(fw::Navigator* navigator, QString businessId)
{
    auto picking = kit::pick(navigator, setup(navigator, std::move(businessId)));
    const auto picked = co_await std::move(picking);
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}

// Takes no business id, as the route's binding uses the default business. The choice comes back as
// a map, so it is unpacked here.
QCoro::Task<std::optional<PromoCode>> PromoPicker::pickOnPage(fw::Navigator* navigator)
{
    if (!navigator)
        co_return std::nullopt;
    auto opening = navigator->toNamed(Routes::SELECT_PROMO_CODE);
    const std::any answer = co_await std::move(opening);
    // Back answers a map without "result", which reads as false and ends as no choice.
    if (!fw::argValue<bool>(answer, SelectPromoCodeController::kResultKey).value_or(false))
        co_return std::nullopt;
    // Still empty if the answer says true but holds no promo, so callers must check the value.
    co_return fw::argValue<PromoCode>(answer, SelectPromoCodeController::kPromoCodeKey);
}
