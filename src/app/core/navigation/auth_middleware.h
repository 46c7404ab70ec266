// Route guards of the route table. AuthMiddleware decides, from the signed-in user and the
// default profile kept in the box, whether a route may open or which landing route opens
// instead: people not signed in land on the storefront; a route that needs a business profile
// switches a signed-in user to one of their active businesses and lands on the business
// dashboard. It reads and writes only the box: an expired token is the REST client's concern.
#pragma once

#include "app/core/constants/routes.h"
#include "framework/routes.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class AuthMiddleware {
public:
    // Landing routes: large-screen mode, otherwise.
    static inline const QString kCustomerLandingLarge = Routes::CUSTOMER_DASHBOARD_DESKTOP;
    static inline const QString kCustomerLandingMobile = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;
    static inline const QString kBusinessLandingLarge = Routes::BUSINESS_DASHBOARD_WEB;
    static inline const QString kBusinessLandingMobile = Routes::BUSINESS_DASHBOARD;

    explicit AuthMiddleware(QString screenName, bool isLoginRequired = false, bool isBusinessProfileRequired = false);

    // No redirect (the route opens), or the landing route to open instead.
    std::optional<fw::Redirect> redirect(const QString& route) const;
    // As a middleware of a route entry.
    std::optional<fw::Redirect> operator()(const QString& route) const { return redirect(route); }

    static QString customerLanding();
    static QString businessLanding();

    const QString screenName;
    const bool isLoginRequired;
    const bool isBusinessProfileRequired;

private:
    // The business dashboard after making a business the default profile, or the storefront.
    static QString pickBusinessOrStorefront();
};

// Sits before AuthMiddleware on three storefront routes; lets every navigation pass.
class RequireShippingAddressMiddleware {
public:
    std::optional<fw::Redirect> redirect(const QString&) const { return std::nullopt; }
    std::optional<fw::Redirect> operator()(const QString& route) const { return redirect(route); }
};

// The external account service, reduced to a sign-out with nothing to sign out of in this build.
class AuthService {
public:
    QCoro::Task<void> googleSignOut() { co_return; }
};
