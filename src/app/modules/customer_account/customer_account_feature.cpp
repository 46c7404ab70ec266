#include "app/modules/customer_account/customer_account_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "app/modules/customer_account/controllers/customer_phone_controllers.h"
#include "app/modules/customer_account/controllers/customer_settings_mob_controller.h"
#include "app/modules/customer_account/controllers/image_viewer_mob_controller.h"
#include "app/modules/customer_account/views/customer_phone_views.h"
#include "app/modules/customer_account/widgets/customer_bottom_nav_bar.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature customerAccountFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            {.path = Routes::CUSTOMER_ACCOUNT_MOB,
             .title = QStringLiteral("Account"),
             .screenName = QStringLiteral("CustomerAccountMobView"),
             .access = Access::signedIn,
             .page = customer_account_views::accountPage,
             // Only true counts: opened as the account tab of the customer's tabs bar.
             .bindings = {fw::lazyPutNew<CustomerAccountMobController>(
                 fw::argument<bool>(QStringLiteral("fromBottomNav"), false))}},
            {.path = Routes::CUSTOMER_SETTINGS_MOB,
             .title = QStringLiteral("Settings"),
             .screenName = QStringLiteral("CustomerSettingsMobView"),
             .access = Access::signedIn,
             .page = customer_account_views::settingsPage,
             .bindings = {fw::lazyPutNew<CustomerSettingsMobController>()}},
            {.path = Routes::IMAGE_VIEWER_MOB,
             .title = QStringLiteral("Image"),
             .screenName = QStringLiteral("ImageViewerMobView"),
             .access = Access::open,
             .page = customer_account_views::imageViewerPage,
             .bindings = {fw::lazyPutNew<ImageViewerMobController>(fw::routeArguments())}},
            {.path = Routes::CUSTOMER_VIEW_PROFILE_MOB,
             .title = QStringLiteral("View Profile"),
             .screenName = QStringLiteral("CustomerViewProfileMobView"),
             .access = Access::signedIn,
             .page = customer_phone_views::profilePage,
             .bindings = {fw::lazyPutNew<CustomerViewProfileMobController>()}},
            {.path = Routes::CUSTOMER_ADD_PHONE_NUMBER_MOB,
             .title = QStringLiteral("Add Phone Number"),
             .screenName = QStringLiteral("CustomerAddPhoneNumberMobView"),
             .access = Access::signedIn,
             .page = customer_phone_views::addPhonePage,
             .bindings = {fw::lazyPutNew<CustomerAddPhoneNumberMobController>()}},
            {.path = Routes::CUSTOMER_ADD_PHONE_OTP_VERIFICATION_MOB,
             .title = QStringLiteral("Phone OTP Verification"),
             .screenName = QStringLiteral("CustomerAddPhoneOtpVerificationMobView"),
             .access = Access::signedIn,
             .page = customer_phone_views::verificationPage,
             .bindings = {fw::lazyPutNew<CustomerAddPhoneOtpVerificationMobController>(
                 fw::argument<QString>(QStringLiteral("phoneNoToVerify"), QString()))}},
        };
    };
    return {.name = QStringLiteral("customer account"), .routes = routes};
}

QWidget* customerBottomNavBar(int currentIndex, QWidget* parent)
{
    return new CustomerBottomNavBar(currentIndex, parent);
}
