#include "app/modules/settings/settings_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "app/modules/settings/change_pin_code/shared/bindings/change_pin_code_binding.h"
#include "app/modules/settings/change_pin_code/shared/views/change_pin_code_view.h"
#include "app/modules/settings/create_pin_code/shared/bindings/create_pin_code_binding.h"
#include "app/modules/settings/create_pin_code/shared/views/create_pin_code_view.h"
#include "app/modules/settings/options/setting_screen_options_controller.h"
#include "app/modules/settings/options/setting_screen_options_mobile_view.h"
#include "app/modules/settings/options/setting_screen_options_web_desktop_view.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/settings/receipt_printers/shared/views/receipt_printer_settings_sheet.h"
#include "app/core/offline/offline_runtime_service.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

namespace {

// The hub's controller lives with its route; rows are offered for the screens the program has.
void settingScreenOptionsBinding(const fw::RouteContext& ctx)
{
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    ctx.registry().lazyPut<SettingScreenOptionsController>([dialogs] {
        auto routeExists = [](const QString& path) {
            auto* navigator = fw::Navigator::root();
            return navigator && navigator->routes().match(path).has_value();
        };
        return std::make_shared<SettingScreenOptionsController>(dialogs, routeExists,
                                                                fw::Registry::instance().find<OfflineRuntimeService>());
    });
}

// The large-screen layout on the desktop; the phone's category pages in the phone layout.
QWidget* settingScreenOptionsPage(const fw::RouteContext& ctx)
{
    if (!AppPlateform::isWebOrDesktopPlateform)
        return new SettingScreenOptionsMobileView(ctx.registry().find<SettingScreenOptionsController>());
    return SettingScreenOptionsWebDesktopView::page(ctx);
}

} // namespace

Feature settingsFeature()
{
    auto routes = [] {
        // Sign-in required, no business profile; each page stands alone.
        std::vector<PageRow> rows;
        rows.push_back(AppPages::screenRow<CreatePinCodeView, CreatePinCodeBinding>(
            Routes::PATH_USER_CREATE_PIN, QStringLiteral("Create PIN Code"),
            {.access = Access::signedIn}));
        rows.push_back(AppPages::screenRow<ChangePinCodeView, ChangePinCodeBinding>(
            Routes::PATH_USER_CHANGE_PIN, QStringLiteral("Change PIN Code"),
            {.access = Access::signedIn}));
        // Everyone signed in gets the same hub; the platform team keeps its console frame.
        rows.push_back({.path = Routes::SETTING_SCREEN_OPTIONS,
                        .title = QStringLiteral("Settings"),
                        .screenName = QStringLiteral("SettingScreenOptionsWebDesktopView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::roleAware,
                        .page = settingScreenOptionsPage,
                        .bindings = {settingScreenOptionsBinding}});
        return rows;
    };
    return {.name = QStringLiteral("settings"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}

QCoro::Task<> showReceiptPrinterSettings(fw::Navigator& navigator, QString businessId)
{
    co_await ReceiptPrinterSettingsSheet::show(navigator, std::move(businessId));
}
