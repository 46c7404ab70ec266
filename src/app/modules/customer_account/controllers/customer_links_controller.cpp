#include "app/modules/customer_account/controllers/customer_links_controller.h"

#include "app/core/constants/routes.h"
#include "app/modules/customer_account/controllers/customer_account_mob_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"

QCoro::Task<void> CustomerLinksController::openAddresses()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE);
}

QCoro::Task<void> CustomerLinksController::openSupport()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::CUSTOMER_SUPPORT);
}

QCoro::Task<void> CustomerLinksController::openFaqs()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::FAQS);
}

QCoro::Task<void> CustomerLinksController::openComplaintSuggestions()
{
    co_await customer_account_routes::openAndWait(lifeToken(), Routes::COMPLAINT_AND_SUGGESTIONS);
}

QCoro::Task<void> CustomerLinksController::navigateToDeleteAccount()
{
    // A named value: g++ 12 destroys a braced temporary inside a co_await expression twice.
    const fw::ArgMap noArguments;
    if (auto* navigator = fw::Navigator::root())
        co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::DELETE_USER_ACCOUNT, noArguments));
}
