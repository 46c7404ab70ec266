#include "app/modules/business_onboarding/shared/services/business_form_services.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/stored_image_address.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "framework/navigator.h"
#include "framework/registry.h"

QString AppBusinessFormEnvironment::signedInRole() const
{
    return Session::getLoggedInUser().role;
}

QString AppBusinessFormEnvironment::phoneCountry() const
{
    return QStringLiteral("PK");
}

void AppBusinessFormEnvironment::showError(const QString& message)
{
    SnackBarHelper::error(message);
}

QCoro::Task<bool> AppBusinessFormEnvironment::confirm(QString title, QString message, QString yes)
{
    PopDialogOptions options;
    auto handle = PopDialog::confirmationDialog(
        message, [] {}, yes, title, options);
    auto outcome = co_await handle.outcome<DialogChoice>();
    co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
}

QCoro::Task<void> AppBusinessFormEnvironment::success(QString message, QString button)
{
    PopDialogOptions options;
    auto handle = PopDialog::successDialog(
        message, [] {}, button, options);
    co_await handle.outcome<DialogChoice>();
}

QCoro::Task<std::optional<QString>> AppBusinessFormEnvironment::promptInactiveReason()
{
    auto handle = BusinessInactiveDialogs::promptInactiveReason();
    auto outcome = co_await handle.outcome<QString>();
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return outcome.value;
}

QCoro::Task<std::optional<OrgaLocaCodesDialogResult>>
AppBusinessFormEnvironment::editOrgaLocaCodes(QString mode, QString initialOrga, QString initialLoca, bool orgaReadOnly)
{
    const auto dialogs = fw::Registry::instance().find<OrgaLocaCodesDialogs>();
    if (!dialogs)
        co_return std::nullopt;
    auto showing =
        dialogs->showOrgaLocaCodesDialog(std::move(mode), std::move(initialOrga), std::move(initialLoca), orgaReadOnly);
    co_return co_await std::move(showing);
}

QCoro::Task<std::optional<QString>> AppBusinessFormEnvironment::pickAndUploadImage(QString folder)
{
    auto storing = storedGalleryImageAddress(std::make_shared<BaseController>(), std::move(folder));
    co_return co_await std::move(storing);
}

QCoro::Task<std::optional<QTime>> AppBusinessFormEnvironment::pickTime(QTime initial)
{
    auto picking = BaseController::showThemedTimePicker(initial);
    co_return co_await std::move(picking);
}

fw::Navigator* AppBusinessFormEnvironment::navigator() const
{
    return m_navigator ? m_navigator : fw::Navigator::root();
}

bool AppBusinessFormEnvironment::canClose() const
{
    fw::Navigator* nav = navigator();
    return nav && nav->canPop();
}

void AppBusinessFormEnvironment::closeForm(std::any result)
{
    if (fw::Navigator* nav = navigator())
        nav->back(std::move(result));
}

void AppBusinessFormEnvironment::replaceForm(QString route)
{
    if (fw::Navigator* nav = navigator())
        nav->offNamed(route);
}

QCoro::Task<void> AppBusinessFormEnvironment::moveToDashboard()
{
    auto moving = AppLanding::moveToDashboard(nullptr);
    co_await std::move(moving);
}

QCoro::Task<void> AppBusinessFormEnvironment::refreshDashboardIfPresent()
{
    co_await PostBusinessOnboardingNavigation::refreshDashboardIfPresent();
}

QCoro::Task<void> AppBusinessFormEnvironment::completeAfterSave(Business business, bool created, QString route)
{
    co_await PostBusinessOnboardingNavigation::completeAfterSave(std::move(business), nullptr, created, std::move(route));
}
