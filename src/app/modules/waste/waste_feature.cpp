/*
 * Plugs waste recording, waste from an order and the waste history into the app shell as routes,
 * services and ports. Two of the ports are implemented here, one asking for the reason in a sheet
 * and one opening the point of sale's product pop-up; each suspends its caller until the user is
 * done and gives nullopt when nothing was taken. The bindings build a route's controller with the
 * default business and fetch the ports it needs from the registry, so the services have to be
 * provided before a recording or order route opens.
 */
#include "app/modules/waste/waste_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/material_icon.h"
#include "framework/feedback.h"
#include "framework/region.h"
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

// A glyph of the bundled icon font the kit's list does not name: an empty round mark.
constexpr auto kUnchosenMark = static_cast<MaterialIcon>(0xe836);

// The reason is asked in a sheet of its own: "Select Reason" with its close icon, the configured
// reasons as a single choice (none chosen at each opening), and Save, which refuses to go on
// without a choice. On the phone the sheet stands at the bottom, on the desktop at the side.
class SheetWasteReason : public WasteReasonChoice {
public:
    // Ends when the sheet closes, with the chosen reason's id, or with nullopt when it was closed
    // without a choice. `reasons` is taken by value because the task outlives the call that
    // started it, and the sheet's body keeps a copy of its own for its redraws.
    QCoro::Task<std::optional<QString>> choose(std::vector<DropDown> reasons, bool phone) override
    {
        // The one piece of state the rows and the Save action share. It is made anew for each
        // call, so a choice from an earlier opening does not carry over, and empty stands for
        // "nothing chosen".
        auto code = std::make_shared<fw::Rx<QString>>(QString());
        kit::SheetSetup<QString> setup;
        setup.title = fw::text("Select Reason");
        setup.names = QStringLiteral("wasteReasonSheet");
        setup.placement = phone ? kit::SheetPlacement::Bottom : kit::SheetPlacement::Side;
        setup.body = [reasons, code](const fw::RouteContext&, QWidget* parent) -> QWidget* {
            auto* rows = new fw::Region(
                [reasons, code](QVBoxLayout* into) {
                    into->setSpacing(qRound(customSizeScaler(8)));
                    QWidget* holder = into->parentWidget();
                    for (const DropDown& r : reasons) {
                        // The mark comes from comparing ids at each redraw, not from a button
                        // group: after a click on "b" with "a" chosen, `code` holds "b", and the
                        // redraw marks "b" and clears "a".
                        const bool chosen = r.id == code->value();
                        QPushButton* row = kit::listing_card::tappable(QStringLiteral("wasteReason_") + r.id, holder);
                        row->setCheckable(true);
                        row->setChecked(chosen);
                        auto* line = new QHBoxLayout(row);
                        line->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
                        line->addWidget(kit::listing_card::text(r.label, theme::TextRole::Body, row), 1);
                        line->addWidget(new kitcards::GlyphIcon(chosen ? MaterialIcon::checkCircle : kUnchosenMark, 22,
                                                                chosen ? kitcards::ModeColor{AppColors::primary(), AppColors::primary()}
                                                                       : kit::formMutedInk()));
                        kit::listing_card::passClicks(row);
                        // The id is copied into the handler, since `r` is only a reference into
                        // the list being looped over.
                        QObject::connect(row, &QPushButton::clicked, row, [code, id = r.id] { code->set(id); });
                        into->addWidget(row);
                    }
                },
                parent);
            // Without this watch a click would change `code` but leave the old marks on the rows.
            rows->watch(*code);
            return rows;
        };
        setup.primaryText = fw::text("Save");
        setup.busyText = fw::text("Save");
        // Returning nullopt is the refusal: the sheet gets no result to close with, and the toast
        // tells the user why.
        setup.primary = [code]() -> QCoro::Task<std::optional<QString>> {
            if (code->value().isEmpty()) {
                fw::toastError(fw::text("Please select an option and then proceed"));
                co_return std::nullopt;
            }
            co_return code->value();
        };
        auto opened = kit::openSheet<QString>(std::move(setup));
        const fw::RouteOutcome<QString> outcome = co_await std::move(opened);
        // An outcome without a value means the sheet was closed by another way than Save. Callers
        // therefore get either a non-empty id or nullopt, and need not test for an empty string.
        if (!outcome.value || outcome.value->isEmpty())
            co_return std::nullopt;
        co_return *outcome.value;
    }
};

// The point of sale's product pop-up, over the window, handing its line to the waste instead of
// the sale: the till's order in progress stays as it was.
class PopupWasteConfigurator : public WasteProductConfigurator {
public:
    // The pop-up reports its line through a callback, while this task waits for the dialog to
    // close, so the two meet in `taken`. It starts empty and stays so when the user closes the
    // pop-up without taking the product, which gives nullopt; if the callback ran more than once,
    // the last line would count.
    QCoro::Task<std::optional<WasteConfigured>> configure(Product product, std::optional<Product> prefill,
                                                          bool wasteChoice) override
    {
        auto taken = std::make_shared<std::optional<WasteConfigured>>();
        fw::DialogHandle handle = openProductPopupOutsideSale(
            std::move(product), std::move(prefill), wasteChoice,
            [taken](const Product& line, bool alone) { *taken = WasteConfigured{line, alone}; });
        // Awaited only to learn that the dialog has closed. Its bool is dropped, because `taken`
        // already tells whether a line was handed over.
        auto closed = handle.outcome<bool>();
        co_await std::move(closed);
        co_return *taken;
    }
};

// Gives back a function and builds nothing yet. The business is read when the binding runs, so a
// controller gets the default business of that moment and not the one at start-up. `phone` is
// fixed per route and must match the view the route shows.
fw::Binding wasteRecordingBinding(bool phone)
{
    return [phone](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteRecordingController>(
            BusinessContext::getDefaultBusiness(), phone, ctx.registry().require<ControllerDialogs>(),
            ctx.registry().require<WasteReasonChoice>(), ctx.registry().require<WasteProductConfigurator>()));
    };
}

// An order's waste needs the reason but neither the dialogs nor the product pop-up, so a single
// port is fetched.
fw::Binding wasteFromOrderBinding()
{
    return [](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteFromOrderController>(BusinessContext::getDefaultBusiness(),
                                                                      ctx.registry().require<WasteReasonChoice>()));
    };
}

// The history uses none of the feature's ports, only the business and the layout flag.
fw::Binding wasteHistoryBinding(bool phone)
{
    return [phone](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<WasteHistoryController>(BusinessContext::getDefaultBusiness(), phone));
    };
}

// A page of the waste history: the phone's, or the desktop's inside the business shell.
AppPages::PageRow wasteHistoryPageRow(const QString& path, const QString& title, const QString& screenName, bool phone)
{
    // `phone` picks the shell here and is also passed to the controller through the binding, so
    // the page frame and the controller cannot disagree about the layout. The routes that use this
    // row differ in path, title and screen name, but share one view and one controller class.
    return AppPages::screenRow<WasteHistoryView>(path, title,
                                                 {.screenName = screenName,
                                                  .shell = phone ? WebShellKind::none : WebShellKind::business,
                                                  .page = fw::viewPage<WasteHistoryView, WasteHistoryController>(),
                                                  .bindings = {wasteHistoryBinding(phone)}});
}

} // namespace

Feature wasteFeature()
{
    // Provides an implementation for each interface the bindings ask for. The controllers see only
    // the interfaces, so a sheet or pop-up can be replaced here without touching them.
    auto services = [] {
        provideControllerDialogs(fw::Registry::instance());
        providePermanent<WasteReasonChoice, SheetWasteReason>();
        providePermanent<WasteProductConfigurator, PopupWasteConfigurator>();
    };
    auto routes = [] {
        // The desktop and the phone record waste through the same controller class: the first row
        // passes false and sits in the business shell, the phone's row passes true and names no
        // shell.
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
    // `services` and `routes` are handed over as functions for the shell to call. `ports` names
    // the interfaces the bindings require, so a binding that requires a further one needs it both
    // provided in `services` and listed here.
    return {.name = QStringLiteral("waste"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>(), fw::Port::of<WasteReasonChoice>(),
                      fw::Port::of<WasteProductConfigurator>()}};
}
