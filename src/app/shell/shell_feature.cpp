/*
 * Describes the shell to the rest of the program as one Feature value: a name, a function that
 * builds its page rows, and the list of ports. No page is made when shellFeature() runs: the rows
 * come into being when the stored routes function is called. The not-found row has a function of
 * its own, so it can be had without going through the feature.
 */
#include "app/shell/shell_feature.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/screen_class.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/system_admin_sidebar_menu_controller.h"
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/location_service.h"
#include "app/core/services/no_internet_manager.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/session_view.h"
#include "app/core/session/session.h"
#include "app/core/session/login_finalize.h"
#include "app/shell/frame/inactive_business_dialogs.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "data/remote/base_client/server_request.h"
#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "l10n/app_translation.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;
using AppPages::Wrap;

// The not-found page (also every menu whose screen is not built yet) stands alone; its own button
// leads back to the dashboard.
PageRow notFoundRow()
{
    // An unknown path can be met before sign-in as well as after, so this row is unguarded, unlike
    // the block page below, which asks for Access::signedIn.
    return AppPages::screenRow<PageNotFoundWebView>(
        Routes::PAGE_NOT_FOUND, QStringLiteral("Page Not Found"),
        {.wrap = Wrap::bare, .unguarded = true});
}

Feature shellFeature()
{
    Feature feature;
    feature.name = QStringLiteral("shell");
    // Captures nothing, so it stays valid after the local feature has been returned; every call
    // builds a new vector. Fields named in a row's braces must keep the order in which PageRow
    // declares them, or the row does not compile.
    feature.routes = [] {
        std::vector<PageRow> rows;
        rows.push_back(notFoundRow());
        // The block page reads the business from the route's arguments itself.
        rows.push_back({.path = Routes::PATH_BUSINESS_INACTIVE_BLOCK,
                        .title = QStringLiteral("Business Inactive"),
                        .screenName = QStringLiteral("BusinessInactiveBlockView"),
                        .access = Access::signedIn,
                        .wrap = Wrap::bare,
                        .page = businessInactiveBlockPage});
        return rows;
    };
    // Ports are named by type, so a renamed interface breaks the build here, but the compiler
    // cannot notice a port left off the list. A port added to the shell has to be added here by
    // hand.
    feature.ports = {
        fw::Port::of<SessionLoginScreen>(),
        fw::Port::of<SessionView>(),
        fw::Port::of<l10n::DefaultBusinessType>(),
        fw::Port::of<FontPaletteSource>(),
        fw::Port::of<ScreenClassSource>(),
        fw::Port::of<SessionTokenSource>(),
        fw::Port::of<ConnectivitySource>(),
        fw::Port::of<SessionExpiredSink>(),
        fw::Port::of<SessionRefreshLock>(),
        fw::Port::of<ConfigCacheStore>(),
        fw::Port::of<PinReceiptSink>(),
        fw::Port::of<remote::SessionSource>(),
        fw::Port::of<remote::BusinessInactiveSink>(),
        fw::Port::of<StatusNotices>(),
        fw::Port::of<BlockedLoginScreens>(),
        fw::Port::of<StorefrontAddressBackend>(),
        fw::Port::of<ProfileMenuSidePanels>(),
        fw::Port::of<ConsoleLogoutPrompt>(),
        fw::Port::of<ConnectivityService>(),
        fw::Port::of<NoInternetManager>(),
        fw::Port::of<ParkedRequestQueue>(),
        fw::Port::of<ConnectivityBannerController>(),
        fw::Port::of<GeoSource>(),
        fw::Port::of<LocationPrompts>(),
    };
    return feature;
}
