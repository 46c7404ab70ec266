#include "app/shell/frame/web_shell_page_frame.h"

#include "app/shell/frame/connectivity_page_frame.h"
#include "app/shell/frame/system_admin_web_app_main_layout.h"
#include "app/shell/frame/system_admin_web_shell.h"
#include "app/shell/frame/web_app_main_layout.h"
#include "app/shell/frame/top_bar_quick_options.h"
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
        case WebShellKind::business: return business->pageSlot();
        case WebShellKind::console:
            if (route.id != consoleRoute) {
                consoleRoute = route.id;
                console->prepareMenusAfterFrame();
            }
            return console->pageSlot();
        default: break;
        }
        consoleRoute = 0;
        return area;
    }
};

} // namespace

fw::PageFrame webShellPageFrame()
{
    fw::PageFrame frame = connectivityPageFrame();
    // The shells fill the connection frame's page area; a page without a shell is placed there
    // by the host itself, over the hidden shells.
    auto* layout = new QVBoxLayout(frame.slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto state = std::make_shared<WebShellFrameState>();
    state->area = frame.slot;
    frame.slotFor = [state](const fw::RouteInfo& route) -> QWidget* { return state->place(route); };
    return frame;
}
