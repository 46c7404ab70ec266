#include "app/modules/waste/waste_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/waste/mobile/views/create_waste_mob_view.h"
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/web/controllers/waste_from_order_controller.h"
#include "app/modules/waste/web/views/manage_waste_web_view.h"
#include "app/modules/waste/web/views/waste_from_order_web_view.h"
#include "app/shell/feature.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "framework/ui_text.h"
#include "app/shell/screen_row.h"

namespace {

// The reason is asked in the program's one picker: the configured reasons, one to choose, Save.
class PickedWasteReason : public WasteReasonChoice {
public:
    QCoro::Task<std::optional<QString>> choose(std::vector<DropDown> reasons, bool) override
    {
        kit::PickSetup setup;
        setup.title = fw::text("Select Reason");
        setup.name = QStringLiteral("wasteReasonPicker");
        setup.mode = kit::PickMode::Single;
        setup.selectText = fw::text("Save");
        setup.load = [reasons](QString, QString) -> QCoro::Task<kit::PickLoad> {
            kit::PickLoad out;
            for (const DropDown& r : reasons)
                out.rows.push_back(kit::ChoiceRow{.key = r.id, .title = r.label});
            co_return out;
        };
        auto picking = kit::pickKeys(fw::Navigator::root(), std::move(setup));
        const std::optional<kit::PickChoice> chosen = co_await std::move(picking);
        if (!chosen || chosen->keys.isEmpty())
            co_return std::nullopt;
        co_return chosen->keys.front();
    }
};

// The point of sale's product pop-up, over the window, handing its line to the waste instead of
// the sale: the till's order in progress stays as it was.
class PopupWasteConfigurator : public WasteProductConfigurator {
public:
    QCoro::Task<std::optional<WasteConfigured>> configure(Product product, std::optional<Product> prefill,
                                                          bool wasteChoice) override
    {
        auto taken = std::make_shared<std::optional<WasteConfigured>>();
        fw::DialogHandle handle = openProductPopupOutsideSale(
            std::move(product), std::move(prefill), wasteChoice,
            [taken](const Product& line, bool alone) { *taken = WasteConfigured{line, alone}; });
        auto closed = handle.outcome<bool>();
        co_await std::move(closed);
        co_return *taken;
    }
};

fw::Binding wasteRecordingBinding(bool phone)
{
    return [phone](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteRecordingController>(
            BusinessContext::getDefaultBusiness(), phone, ctx.registry().require<ControllerDialogs>(),
            ctx.registry().require<WasteReasonChoice>(), ctx.registry().require<WasteProductConfigurator>()));
    };
}

fw::Binding wasteFromOrderBinding()
{
    return [](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteFromOrderController>(BusinessContext::getDefaultBusiness(),
                                                                      ctx.registry().require<WasteReasonChoice>()));
    };
}

fw::Binding wasteHistoryBinding(bool phone)
{
    return [phone](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteHistoryController>(BusinessContext::getDefaultBusiness(), phone));
    };
}

// A page of the waste history: the phone's, or the desktop's inside the business shell.
AppPages::PageRow wasteHistoryPageRow(const QString& path, const QString& title, const QString& screenName, bool phone)
{
    return AppPages::screenRow<WasteHistoryView>(path, title,
                                                 {.screenName = screenName,
                                                  .shell = phone ? WebShellKind::none : WebShellKind::business,
                                                  .page = fw::viewPage<WasteHistoryView, WasteHistoryController>(),
                                                  .bindings = {wasteHistoryBinding(phone)}});
}

} // namespace

Feature wasteFeature()
{
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        providePermanent<WasteReasonChoice, PickedWasteReason>();
        providePermanent<WasteProductConfigurator, PopupWasteConfigurator>();
    };
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            AppPages::screenRow<ManageWasteWebView>(Routes::MANAGE_WASTE_WEB, QStringLiteral("Manage Waste (Desktop)"),
                                                    {.screenName = QStringLiteral("ManageWasteWebView"),
                                                     .shell = WebShellKind::business,
                                                     .bindings = {wasteRecordingBinding(false)}}),
            // Opened from Manage Waste's "Waste from Order".
            AppPages::screenRow<WasteFromOrderWebView>(Routes::WASTE_FROM_ORDER_WEB, QStringLiteral("Waste from Order"),
                                                       {.screenName = QStringLiteral("WasteFromOrderWebView"),
                                                        .shell = WebShellKind::business,
                                                        .bindings = {wasteFromOrderBinding()}}),
            {.path = Routes::CREATE_UPDATE_WASTE_MOB,
             .title = QStringLiteral("Create / Update Waste"),
             .screenName = QStringLiteral("CreateUpdateWasteMobView"),
             .page = fw::viewPage<CreateWasteMobView, WasteRecordingController>(),
             .bindings = {wasteRecordingBinding(true)}},
            // The history: the phone's menu entry (which leads on to recording), the desktop's
            // Report, and the reports home's Waste card on both.
            wasteHistoryPageRow(Routes::MANAGE_WASTE_MOB, QStringLiteral("Manage Waste"), QStringLiteral("ManageWasteMobView"),
                                true),
            wasteHistoryPageRow(Routes::REPORTING_WASTE_MOB, QStringLiteral("Waste Report"), QStringLiteral("ReportingWasteMob"),
                                true),
            wasteHistoryPageRow(Routes::WASTE_HISTORY_WEB, QStringLiteral("Waste Report"), QStringLiteral("WasteHistoryWebView"),
                                false),
            wasteHistoryPageRow(Routes::REPORTING_WASTE_WEB, QStringLiteral("Waste Report"), QStringLiteral("ReportingWasteWeb"),
                                false)};
    };
    return {.name = QStringLiteral("waste"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<WasteReasonChoice>(),
                      fw::Port::of<WasteProductConfigurator>()}};
}
