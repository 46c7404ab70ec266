#include "app/app_entry.h"

#include "app/core/compute/allocator_setup.h"
#include "app/core/secure/keychain_secure_store.h"
#include "app/core/storage/single_copy.h"
#include "app/modules/base/base_feature.h"
#include "app/modules/web/admin/admin_console_feature.h"
#include "app/modules/web/admin/platform_team/platform_team_feature.h"
#include "app/modules/customer_support/customer_support_feature.h"
#include "app/modules/business_day/business_day_feature.h"
#include "app/modules/expense/expense_feature.h"
#include "app/modules/documents/documents_feature.h"
#include "app/modules/customer_reach/customer_reach_feature.h"
#include "app/modules/wa_marketing/wa_marketing_feature.h"
#include "app/modules/refund/refund_feature.h"
#include "app/modules/inventory/inventory_feature.h"
#include "app/modules/waste/waste_feature.h"
#include "app/modules/products_listing/products_listing_feature.h"
#include "app/modules/change_user_profile/change_user_profile_feature.h"
#include "app/modules/dashboard/dashboard_feature.h"
#include "app/modules/delete_user_account/delete_user_account_feature.h"
#include "app/modules/desktop_update/desktop_update_feature.h"
#include "app/modules/dev_tools/dev_tools_feature.h"
#include "app/modules/intro/intro_feature.h"
#include "app/modules/login/login_feature.h"
#include "app/modules/login_flow/login_flow_feature.h"
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/staff_apps/staff_apps_feature.h"
#include "app/modules/options/options_feature.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/order_notifications/order_notifications_feature.h"
#include "app/modules/pos/pos_feature.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/credit_book/credit_book_feature.h"
#include "app/modules/vendors/vendors_feature.h"
#include "app/modules/vendor_modules/vendor_modules_feature.h"
#include "app/modules/approval_process/approval_process_feature.h"
#include "app/modules/customers/customers_feature.h"
#include "app/modules/loyalty/loyalty_feature.h"
#include "app/modules/reservations/reservations_feature.h"
#include "app/modules/promos/promos_feature.h"
#include "app/modules/staff_pickers/staff_pickers_feature.h"
#include "app/modules/manage_tables/manage_tables_feature.h"
#include "app/modules/table_picker/table_picker_feature.h"
#include "app/modules/reporting/reporting_feature.h"
#include "app/modules/reviews/reviews_feature.h"
#include "app/modules/customer_account/customer_account_feature.h"
#include "app/modules/option_selection/option_selection_feature.h"
#include "app/modules/location_screens/location_screens_feature.h"
#include "app/modules/select_main_area/select_main_area_feature.h"
#include "app/modules/partner_with_us/partner_with_us_feature.h"
#include "app/modules/storefront/storefront_feature.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/hr/hr_feature.h"
#include "app/modules/team/team_feature.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/settings/settings_feature.h"
#include "app/modules/support/support_feature.h"
#include "app/modules/held_orders/held_orders_feature.h"
#include "app/modules/sales_history/sales_history_feature.h"
#include "app/modules/my_orders/my_orders_feature.h"
#include "app/modules/signup/signup_feature.h"
#include "app/custom_widgets/images/bundled_picture.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/modules/splash/shared/views/splash_screen_view.h"
#include "app/modules/splash/splash_feature.h"
#include "app/routes/app_pages.h"
#include "app/shell/feature.h"
#include "app/shell/shell_feature.h"
#include "app/shell/app_launch.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "app/shell/second_copy_notice.h"
#include "app/shell/startup_errors.h"
#include "app/shell/startup_failure.h"
#include "app/theme/bundled_font_faces.h"
#include "framework/log.h"

#include "framework/application.h"
#include "framework/async.h"

#include <QtCore/QDebug>

std::vector<Feature> programFeatures()
{
    return {shellFeature(),
            splashFeature(),
            introFeature(),
            loginFeature(),
            loginFlowFeature(),
            signupFeature(),
            changeUserProfileFeature(),
            settingsFeature(),
            supportFeature(),
            deleteUserAccountFeature(),
            desktopUpdateFeature(),
            optionsFeature(),
            orderNotificationsFeature(),
            dashboardFeature(),
            orderDetailFeature(),
            businessDayFeature(),
            productsListingFeature(),
            inventoryFeature(),
            wasteFeature(),
            refundFeature(),
            posFeature(),
            heldOrdersFeature(),
            salesHistoryFeature(),
            myOrdersFeature(),
            staffPickersFeature(),
            tablePickerFeature(),
            reservationsFeature(),
            manageTablesFeature(),
            customersFeature(),
            vendorsFeature(),
            vendorModulesFeature(),
            adminConsoleFeature(),
            platformTeamFeature(),
            customerSupportFeature(),
            approvalProcessFeature(),
            creditBookFeature(),
            loyaltyFeature(),
            addressesFeature(),
            promosFeature(),
            onlineOrderFeature(),
            staffAppsFeature(),
            reportingFeature(),
            expenseFeature(),
            documentsFeature(),
            customerReachFeature(),
            waMarketingFeature(),
            storefrontFeature(),
            customerAccountFeature(),
            optionSelectionFeature(),
            locationScreensFeature(),
            selectMainAreaFeature(),
            partnerWithUsFeature(),
            reviewsFeature(),
            productEditorFeature(),
            teamFeature(),
            hrFeature(),
            businessOnboardingFeature(),
            manageBusinessFeature(),
            devToolsFeature(),
            baseFeature()};
}

LaunchHooks programLaunchHooks()
{
    const std::vector<Feature> features = programFeatures();
    LaunchHooks hooks;
    // The route table lives above the shell: the entry hands it to the root window.
    hooks.installRoutes = [features](fw::RouteTable& table) { AppPages::install(table, features); };
    hooks.afterCoreStart = [features] { wireFeatureServices(features); };
    hooks.requiredPorts = requiredPortsOf(features);
    return hooks;
}

int morvessa_app_main(int argc, char** argv)
{
    compute::setUpAllocator();
    fw::Application application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvessa"));
    QApplication::setOrganizationName(QStringLiteral("Morvessa"));
    qCDebug(lcStartup).noquote() << "[MORVESSA_TRACE] 0 main() entered";
    // The bundled faces are registered on another thread while the start reads its settings and
    // opens the box; the theme's step waits for them.
    registerBundledFontsAhead();
    // Whatever escapes the start and everything started from it (spawned work, event handlers)
    // is written to the console and the program goes on.
    startup_errors::install();

    // One running copy per user and per data folder, decided before the box opens.
    RootWindow window;
    StartupOptions options;
    const auto claim = storage::SingleCopy::claim(QString(), storage::SingleCopy::raiser(&window), startupDataFolder(options));
    switch (claim.outcome) {
    case storage::SingleCopy::Outcome::First: break;
    case storage::SingleCopy::Outcome::HandedOver:
        qCInfo(lcStartup).noquote() << "[SingleCopy] the program is already running; its window was asked to come to the front";
        return SecondCopyNotice::showAndWait();
    case storage::SingleCopy::Outcome::Failed: return StartupFailure::reportAndWait(claim.error);
    }

    options.secureStore = std::make_shared<KeychainSecureStore>();
    options.phoneLayout = phoneLayoutRequested(QApplication::arguments());
    // On the phone a table's link the program was opened from opens its guest ordering after the
    // start; the large-screen build takes no links.
    storefront_links::openAfterStart(storefront_links::tableLinkAtStart(QApplication::arguments(), options.phoneLayout));
    // The splash's logo is decoded on another thread while the box opens; the splash takes it
    // (the deferred start lets go of it should the splash not have).
    bundled_picture::decodeAhead(SplashScreenView::logoPicture(!options.phoneLayout));
    // So is the sign-in card's wordmark, which the page after the splash shows when nobody is
    // signed in yet; the splash lets go of it when it goes, should that page not have taken it.
    bundled_picture::decodeAhead(AuthCardHeader::wordmarkPicture(), bundled_picture::Release::byPath);
    if (options.phoneLayout)
        window.usePhoneFrame();
    fw::spawn(launchApplication(&window, std::move(options), programLaunchHooks()), QStringLiteral("start-up"));
    return QApplication::exec();
}
