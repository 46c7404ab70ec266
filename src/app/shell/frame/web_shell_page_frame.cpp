#include "app/shell/frame/web_shell_page_frame.h"

#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/shell/frame/connectivity_page_frame.h"
#include "app/shell/frame/system_admin_web_app_main_layout.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/frame/web_app_main_layout.h"
#include "app/shell/frame/top_bar_quick_options.h"
#include "framework/async.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

struct WebShellFrameState {
    QPointer<QWidget> area;
    QPointer<WebAppMainLayout> business;
    QPointer<SystemAdminWebAppMainLayout> console;
    fw::RouteId consoleRoute = 0; // the last page the console shell was prepared for
    fw::RouteId businessRoute = 0; // the last page the business sidebar was matched to

    // Read as a shell is built, at its first page: the shell's menus are wired by then, not yet
    // when the frame is installed.
    static std::shared_ptr<TopBarMenuController> topBarMenu() { return fw::Registry::instance().find<TopBarMenuController>(); }

    QWidget* place(const fw::RouteInfo& route)
    {
        const WebShellKind kind = resolveWebShell(webShellKindFromSlotName(route.frameSlot));
        if (kind == WebShellKind::business && !business) {
            business = new WebAppMainLayout(topBarMenu());
            area->layout()->addWidget(business);
        }
        if (kind == WebShellKind::console && !console) {
            console = new SystemAdminWebAppMainLayout(topBarMenu());
            area->layout()->addWidget(console);
        }
        if (business)
            business->setVisible(kind == WebShellKind::business);
        if (console)
            console->setVisible(kind == WebShellKind::console);
        switch (kind) {
        case WebShellKind::business:
            if (route.id != businessRoute) {
                businessRoute = route.id;
                followRouteInSidebar();
            }
            // Once the page is in the slot and laid out, it is given the room it lacks from the
            // sidebar.
            fw::afterFrame(business.data(), [shell = business] {
                if (shell)
                    shell->fitPageRoom();
            });
            return business->pageSlot();
        case WebShellKind::console:
            if (route.id != consoleRoute) {
                consoleRoute = route.id;
                console->prepareMenusAfterFrame();
            }
            return console->pageSlot();
        default: break;
        }
        consoleRoute = 0;
        businessRoute = 0;
        return area;
    }

    // The sidebar shows where the person is, however the page was reached (the top band's quick
    // options, a dashboard's link, a back step): once the page is up, its menu entry is chosen.
    // A page with no entry of its own leaves the choice as it was.
    void followRouteInSidebar()
    {
        if (!AppPlateform::isWebOrDesktopPlateform)
            return;
        fw::afterFrame(business.data(), [] {
            if (auto sidebar = fw::Registry::instance().find<PrimaryAndSecondaryMenuWidgetForWebController>())
                sidebar->syncMenuSelectionWithCurrentRoute();
        });
    }
};

} // namespace

fw::PageFrame webShellPageFrame()
{
    fw::PageFrame frame = connectivityPageFrame();
    // The shells fill the connection frame's page area; a page without a shell is placed there
    // by the host itself, over the hidden shells.
    kit::flatLayout<QVBoxLayout>(frame.slot, 0);
    auto state = std::make_shared<WebShellFrameState>();
    state->area = frame.slot;
    frame.slotFor = [state](const fw::RouteInfo& route) -> QWidget* { return state->place(route); };
    return frame;
}
