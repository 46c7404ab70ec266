#include "app/modules/settings/settings_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "framework/registry.h"
#include "app/modules/settings/change_pin_code/shared/bindings/change_pin_code_binding.h"
#include "app/modules/settings/change_pin_code/shared/views/change_pin_code_view.h"
#include "app/modules/settings/create_pin_code/shared/bindings/create_pin_code_binding.h"
#include "app/modules/settings/create_pin_code/shared/views/create_pin_code_view.h"
#include "app/modules/settings/receipt_printers/shared/views/receipt_printer_settings_sheet.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

Feature settingsFeature()
{
    Feature feature;
    feature.name = QStringLiteral("settings");
    feature.services = [] { provideControllerDialogs(fw::Registry::instance()); };
    feature.routes = [] {
        // Sign-in required, no business profile. A user working in a business keeps the business
        // shell (and its side menu) around these pages.
        std::vector<PageRow> rows;
        rows.push_back({.path = Routes::PATH_USER_CREATE_PIN,
                        .title = QStringLiteral("Create PIN Code"),
                        .screenName = QStringLiteral("CreatePinCodeView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::businessWhenProfile,
                        .page = CreatePinCodeView::page,
                        .bindings = {CreatePinCodeBinding::dependencies}});
        rows.push_back({.path = Routes::PATH_USER_CHANGE_PIN,
                        .title = QStringLiteral("Change PIN Code"),
                        .screenName = QStringLiteral("ChangePinCodeView"),
                        .access = Access::signedIn,
                        .shell = WebShellKind::businessWhenProfile,
                        .page = ChangePinCodeView::page,
                        .bindings = {ChangePinCodeBinding::dependencies}});
        return rows;
    };
    feature.ports = {fw::Port::of<ControllerDialogs>()};
    return feature;
}

QCoro::Task<> showReceiptPrinterSettings(fw::Navigator& navigator, QString businessId)
{
    co_await ReceiptPrinterSettingsSheet::show(navigator, std::move(businessId));
}
