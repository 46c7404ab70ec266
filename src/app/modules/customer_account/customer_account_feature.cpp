/*
 * Ties the account's screens to their routes: each row joins a route and its title to a
 * controller, the function that builds the page and who may open it. The rows are made when
 * `routes` is called, not when the feature itself is made. The tabs bar is handed out as a plain
 * QWidget, so that its callers need not know its class.
 */
#include "app/modules/customer_account/customer_account_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "app/modules/customer_account/controllers/customer_phone_controllers.h"
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"
#include "app/modules/customer_account/views/customer_phone_views.h"
#include "app/modules/customer_account/widgets/customer_bottom_nav_bar.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

// The last argument of a row must fit its controller's constructor: a missing `fromBottomNav`
// arrives as false and a missing `phoneNoToVerify` as an empty string, while the picture viewer
// gets the route's arguments whole and sorts them out itself. The viewer is the one row with open
// access; the other five ask for a signed-in user.
Feature customerAccountFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            // Only true counts: opened as the account tab of the customer's tabs bar.
            AppPages::controllerRow<CustomerAccountMobController>(
                Routes::CUSTOMER_ACCOUNT_MOB, QStringLiteral("Account"), customer_account_views::accountPage,
                {.access = Access::signedIn}, fw::argument<bool>(QStringLiteral("fromBottomNav"), false)),
            AppPages::controllerRow<CustomerSettingsMobController>(Routes::CUSTOMER_SETTINGS_MOB, QStringLiteral("Settings"),
                                                                   customer_account_views::settingsPage,
                                                                   {.access = Access::signedIn}),
            AppPages::controllerRow<ImageViewerMobController>(Routes::IMAGE_VIEWER_MOB, QStringLiteral("Image"),
                                                              customer_account_views::imageViewerPage, {.access = Access::open},
                                                              fw::routeArguments()),
            AppPages::controllerRow<CustomerViewProfileMobController>(
                Routes::CUSTOMER_VIEW_PROFILE_MOB, QStringLiteral("View Profile"), customer_phone_views::profilePage,
                {.access = Access::signedIn}),
            AppPages::controllerRow<CustomerAddPhoneNumberMobController>(
                Routes::CUSTOMER_ADD_PHONE_NUMBER_MOB, QStringLiteral("Add Phone Number"), customer_phone_views::addPhonePage,
                {.access = Access::signedIn}),
            AppPages::controllerRow<CustomerAddPhoneOtpVerificationMobController>(
                Routes::CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB, QStringLiteral("Phone OTP Verification"),
                customer_phone_views::verificationPage, {.access = Access::signedIn},
                fw::argument<QString>(QStringLiteral("phoneNoToVerify"), QString())),
        };
    };
    // The lambda captures nothing, so it can be kept and called after this function has returned.
    return {.name = QStringLiteral("customer account"), .routes = routes};
}

QWidget* customerBottomNavBar(int currentIndex, QWidget* parent)
{
    return new CustomerBottomNavBar(currentIndex, parent);
}
