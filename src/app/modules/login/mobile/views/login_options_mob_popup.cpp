#include "app/modules/login/mobile/views/login_options_mob_popup.h"

#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "framework/registry.h"
#include "framework/route_context.h"

QCoro::Task<void> LoginOptionsMobPopup::open()
{
    // A controller left from an earlier opening would bring back what was typed then.
    fw::Registry& registry = fw::Registry::instance();
    registry.remove<LoginOptionsMobController>({}, fw::Registry::RemoveMode::Force);
    auto users = registry.require<LoginUsersApi>();
    auto updates = registry.find<DesktopUpdateGate>(); // only the desktop build needs it
    registry.lazyPut<LoginOptionsMobController>(
        [users, updates] { return std::make_shared<LoginOptionsMobController>(users, std::any(), updates); });
    ScreenPopupOptions options;
    options.addPadding = false;
    options.name = QStringLiteral("/signin/popup");
    const fw::PageFactory page = [](const fw::RouteContext& ctx) -> QWidget* {
        return new LoginOptionsMobView(fw::Registry::instance().find<LoginOptionsMobController>(), ctx.navigator(), ctx.id);
    };
    const fw::DialogHandle handle = showScreenDesignInPopup(page, options);
    const auto closed = handle.outcome<bool>();
    co_await closed;
}
