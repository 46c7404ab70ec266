#include "app/modules/manage_business/shared/services/system_admin_business_create_flow.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/session.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/core/utils/status_utils.h"
#include "app/core/session/app_config_store.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/manage_business/shared/controllers/business_create_flow_forms.h"
#include "app/modules/manage_business/shared/widgets/create_flow_dialogs.h"
#include "framework/navigator.h"

#include <QtCore/QEasingCurve>

namespace admin_create_flow {

// Fades in while growing from 97 % over 120 ms on the large-screen layout; slides up from the
// bottom over 220 ms elsewhere.
void enter(QWidget* dialog)
{
    if (ScreenSizeUtils::isWebDesktop())
        dialog_parts::playEntrance(dialog, dialog_parts::Entrance::FadeScale, fw::Millis(120), QEasingCurve::OutCubic);
    else
        dialog_parts::playEntrance(dialog, dialog_parts::Entrance::SlideFromBottom, fw::Millis(220), QEasingCurve::OutCubic);
}

template <typename T>
QCoro::Task<std::optional<T>> openFlowDialog(fw::PageFactory content, bool dismissible, QString name)
{
    fw::PopupOptions options;
    options.barrierDismissible = dismissible;
    options.barrierColor = QColor(0, 0, 0, 77);
    options.name = std::move(name);
    fw::PageFactory entering = [content = std::move(content)](const fw::RouteContext& ctx) -> QWidget* {
        QWidget* widget = content(ctx);
        enter(widget);
        return widget;
    };
    fw::DialogHandle handle = dialog_parts::openRootDialog(std::move(entering), std::move(options));
    if (handle.id() == 0)
        co_return std::nullopt;
    fw::RouteOutcome<T> outcome = co_await handle.outcome<T>();
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return outcome.value;
}

} // namespace admin_create_flow

bool SystemAdminBusinessCreateFlow::signedInIsSystemAdmin()
{
    return BusinessEditPolicy::isSystemAdmin(Session::getLoggedInUser().role);
}

QCoro::Task<bool> SystemAdminBusinessCreateFlow::startCreateAndNavigate(QString route, bool fromSystemAdminBusinessList)
{
    if (!signedInIsSystemAdmin())
        co_return false;
    auto asking = run();
    std::optional<BusinessCreatePrefill> prefill = co_await std::move(asking);
    if (!prefill)
        co_return false;
    Business business = Business::empty(AppConfigStore::businessDefaults());
    prefill->applyTo(business);
    if (auto holder = CustomBaseController::instance()->businessCrudOptController()) {
        holder->isCreate.set(true);
        holder->selectedBusiness.set(business);
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return false;
    const std::any result = co_await navigator->toNamed(route, prefill->toRouteArguments(business, fromSystemAdminBusinessList));
    co_return BusinessOnboardingResult::saved(result);
}

QCoro::Task<std::optional<BusinessCreatePrefill>> SystemAdminBusinessCreateFlow::run()
{
    if (!signedInIsSystemAdmin())
        co_return std::nullopt;
    auto picking = pickCreateMode();
    const std::optional<QString> mode = co_await std::move(picking);
    if (!mode)
        co_return std::nullopt;
    if (*mode == BusinessCreatePrefill::kNewBusiness) {
        auto newBusiness = runNewBusinessFlow();
        co_return co_await std::move(newBusiness);
    }
    auto branch = runBranchFlow();
    co_return co_await std::move(branch);
}

QCoro::Task<std::optional<QString>> SystemAdminBusinessCreateFlow::pickCreateMode()
{
    return admin_create_flow::openFlowDialog<QString>(
        [](const fw::RouteContext& ctx) -> QWidget* { return new CreateModeDialog(ctx); }, true,
        QStringLiteral("Create business"));
}

QCoro::Task<std::optional<BusinessCreatePrefill>> SystemAdminBusinessCreateFlow::runNewBusinessFlow()
{
    auto codesDialog = showOrgaLocaCodesDialog(BusinessCreatePrefill::kNewBusiness, {}, {}, false);
    const std::optional<OrgaLocaCodesDialogResult> codes = co_await std::move(codesDialog);
    if (!codes)
        co_return std::nullopt;
    co_return BusinessCreatePrefill(BusinessCreatePrefill::kNewBusiness, codes->orgaCode, codes->locaCode, QString());
}

QCoro::Task<std::optional<BusinessCreatePrefill>> SystemAdminBusinessCreateFlow::runBranchFlow()
{
    BranchParentSearchDialog::CodesStep codes = [this](QString headOfficeOrga) {
        return showOrgaLocaCodesDialog(BusinessCreatePrefill::kBranch, headOfficeOrga, QString(), true);
    };
    return admin_create_flow::openFlowDialog<BusinessCreatePrefill>(
        [codes](const fw::RouteContext& ctx) -> QWidget* {
            return new BranchParentSearchDialog(ctx, std::make_shared<BranchParentSearch>(), codes);
        },
        false, QStringLiteral("Branch of existing business"));
}

QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>
SystemAdminBusinessCreateFlow::showOrgaLocaCodesDialog(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly)
{
    auto form =
        std::make_shared<OrgaLocaCodesForm>(std::move(mode), std::move(initialOrga), std::move(initialLoca), orgaReadOnly);
    const QString title = form->title();
    return admin_create_flow::openFlowDialog<OrgaLocaCodesDialogResult>(
        [form](const fw::RouteContext& ctx) -> QWidget* { return new OrgaLocaCodesDialog(ctx, form); }, false, title);
}
