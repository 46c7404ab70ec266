/*
 * Turns the stored session and default profile into a route decision. Open routes and satisfied
 * guards pass; a visitor without an id gets the storefront landing. When a required business
 * profile is not in place, pickBusinessOrStorefront may store a new default before it names the
 * landing, so a route check can change the session.
 */
#include "app/core/navigation/auth_middleware.h"

#include "app/core/utils/app_plateform.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/small_helpers.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"

AuthMiddleware::AuthMiddleware(QString screenName, bool isLoginRequired, bool isBusinessProfileRequired)
    : screenName(std::move(screenName)),
      isLoginRequired(isLoginRequired),
      isBusinessProfileRequired(isBusinessProfileRequired)
{}

QString AuthMiddleware::customerLanding()
{
    return AppPlateform::isWebOrDesktopPlateform ? kCustomerLandingLarge : kCustomerLandingMobile;
}

QString AuthMiddleware::businessLanding()
{
    return AppPlateform::isWebOrDesktopPlateform ? kBusinessLandingLarge : kBusinessLandingMobile;
}

QString AuthMiddleware::pickBusinessOrStorefront()
{
    const std::vector<Business> businesses = BusinessContext::storedBusinessesOfUser();
    if (businesses.empty())
        return customerLanding();
    // The list can be non-empty and still offer nothing to pick; the profile is then left
    // unchanged.
    const std::optional<Business> chosen = DefaultProfileUtils::pickDefaultBusiness(businesses);
    if (!chosen)
        return customerLanding();
    // Stored before the landing is returned, so that a check on the landing route reads the
    // switched profile.
    SharedPrefQuery::setBusinessAsDefault(*chosen);
    return businessLanding();
}

std::optional<fw::Redirect> AuthMiddleware::redirect(const QString& route) const
{
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    dp(QStringLiteral("<<*** AuthMiddleware ***>> screenName-isLoginRequired-isBusinessProfileRequired"),
       screenName + QStringLiteral(" - ") + flag(isLoginRequired) + QStringLiteral(" - ") + flag(isBusinessProfileRequired));
    // Comes before any session read, so a route without a login requirement passes whoever is
    // signed in.
    if (!isLoginRequired)
        return std::nullopt;
    QString target;
    if (Session::getLoggedInUser().id.isEmpty()) {
        target = customerLanding();
    } else if (!isBusinessProfileRequired) {
        return std::nullopt;
    } else if (SharedPrefQuery::getDefaultState() == SharedPrefQuery::kBusiness
               && !BusinessContext::getDefaultBusiness().id.isEmpty()) {
        return std::nullopt;
    } else {
        // A customer profile (or a business profile without its business) is switched to one
        // of the user's active businesses, and stays switched even though the landing route
        // opens instead of the one asked for.
        target = pickBusinessOrStorefront();
    }
    // A landing route may be guarded too. A visitor asking for the storefront landing gets target
    // equal to route and passes, where a redirect would lead back to itself.
    if (target == route)
        return std::nullopt;
    return fw::Redirect{target, {}};
}
