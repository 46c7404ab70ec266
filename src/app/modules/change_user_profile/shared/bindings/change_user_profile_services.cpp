/*
 * Offers two ways to change the active business: a switcher that opens the choosing screen, and a
 * source that lists the profiles for a side panel and switches from there. The source makes a new
 * controller for each load and keeps it, so the selected id and a switch both work on the latest
 * load. Both are registered as permanent services, next to the dialogs their controllers are built
 * with.
 */
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_services.h"

#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/business_context.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/base/business_side_profile.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"
#include "framework/async.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <algorithm>

namespace change_profile_services {

QCoro::Task<void> openRoute()
{
    auto going = NavHandlingUtils::goToChangeProfile();
    co_await std::move(going);
}

} // namespace change_profile_services

void ChangeUserProfileSwitcher::openSwitchProfileFlow()
{
    // Off web and desktop the screen opens as a route, whose binding supplies the controller; the
    // pop-up branch below has to make one itself.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        fw::spawn(change_profile_services::openRoute(), QStringLiteral("changeProfile.openRoute"));
        return;
    }
    // The pop-up's default options: a side panel on the desktop.
    ScreenPopupOptions options;
    options.name = QStringLiteral("/user/profile/change/popup");
    showScreenDesignInPopup(
        [](const fw::RouteContext& ctx) -> QWidget* {
            // The pop-up's own controller, closed with it.
            auto controller = ctx.registry().put<ChangeUserProfileController>(
                std::make_shared<ChangeUserProfileController>(ctx.registry().require<ControllerDialogs>()));
            return new ChangeUserProfileView(controller, true);
        },
        std::move(options));
}

ChangeUserProfileSideSource::ChangeUserProfileSideSource(std::shared_ptr<ControllerDialogs> dialogs)
    : m_dialogs(std::move(dialogs))
{}

QCoro::Task<std::vector<SidePanelProfile>> ChangeUserProfileSideSource::loadProfiles()
{
    auto controller = std::make_shared<ChangeUserProfileController>(m_dialogs);
    // Kept before the load is awaited, so a selection or switch asked for meanwhile already meets
    // the new controller.
    m_controller = controller;
    // After a failure the panel shows what the fresh controller holds (nothing).
    co_return co_await loadBusinessSideProfiles(controller, &ChangeUserProfileController::shownProfiles);
}

QString ChangeUserProfileSideSource::selectedId() const
{
    // Before the first load there is no controller to ask, so the default business's id stands in.
    return m_controller ? m_controller->selectedProfileId.value() : BusinessContext::getDefaultBusiness().id;
}

QCoro::Task<void> ChangeUserProfileSideSource::switchTo(SidePanelProfile profile)
{
    // A local owner: a reload during the switch replaces the member, and this copy keeps the old
    // controller alive until the switch ends.
    const std::shared_ptr<ChangeUserProfileController> controller = m_controller;
    if (!controller)
        co_return;
    const auto& all = controller->profiles.value();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Business& b) { return b.id == profile.id; });
    // An id that the latest load does not list ends here, with nothing switched.
    if (found == all.end())
        co_return;
    // A copy, so that it can be moved into the switch while the list keeps its record whole.
    Business entry = *found;
    controller->updateRecord(entry);
    auto switching = controller->switchProfileFromItem(std::move(entry), false);
    co_await std::move(switching);
}

void wireChangeUserProfileServices()
{
    auto& registry = fw::Registry::instance();
    const fw::Registry::PutOptions permanent{.permanent = true};
    provideControllerDialogs(registry);
    registry.provide<ProfileSwitcher>([] { return std::make_shared<ChangeUserProfileSwitcher>(); }, permanent);
    // The factory can outlive this call; its reference stays valid because it names the shared
    // registry instance, not a local object.
    registry.provide<SwitchProfileSource>(
        [&registry] { return std::make_shared<ChangeUserProfileSideSource>(registry.require<ControllerDialogs>()); }, permanent);
}
