// The start of a day at the counter against the local back end, as the journeys on the point of
// sale's screens need it: the owner opens the demo business's day when none is open yet (a
// cashier may not), a member of staff signs in as the program signs a person in (the session,
// the access template, the default business, the day's gate), the screens' routes registered as
// the program registers them, and the error toasts shown meanwhile collected.
#pragma once

#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/shell/feature.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_sign_in.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"


#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace journey {

// The demo business's day, opened by the owner (signed in with the PIN) unless it is open.
inline void openTheDemoDay()
{
    ASSERT_TRUE(testsupport::await(
                    journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))))
                    ->isSuccess());
    const auto active = testsupport::await(BusinessDayApi::getActive(QStringLiteral("biz-demo-001")));
    ASSERT_TRUE(active && active->isSuccess());
    if (!active->data()->isOpen()) {
        ASSERT_TRUE(testsupport::await(
                        BusinessDayApi::openDay(boost::json::object{{"businessId", "biz-demo-001"}, {"openingBalance", 500}}))
                        ->isSuccess());
    }
}

// The demo account `loginId` signed in with its PIN as the program signs a person in, with the
// business as its default profile and the day's gate read afresh.
inline void signInAsTheProgramDoes(const QString& loginId)
{
    const auto signedIn = testsupport::await(UsersApi::loginWithPin(loginId, testsupport::LocalBackend::demoPin(loginId)));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const UsersLoginResult login = *signedIn->data();
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(login.user));
    ASSERT_TRUE(session && session->ok);
    ASSERT_TRUE(testsupport::await(LoginAppConfigLoader::applyToSession(session->user.role)).value_or(false));
    Session::storeLoggedInUser(session->user);
    DefaultProfileUtils::applySavedDefaultProfile(session->user, login.businesses);
    ASSERT_EQ(SharedPrefQuery::getDefaultState(), SharedPrefQuery::kBusiness);
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
}

// The day open and `loginId` at the counter.
inline void openTheDayAndSignIn(const QString& loginId)
{
    ASSERT_NO_FATAL_FAILURE(openTheDemoDay());
    ASSERT_NO_FATAL_FAILURE(signInAsTheProgramDoes(loginId));
}

// The features' routes on the screen fixture's navigator, as the program registers them.
inline void addRoutes(testsupport::ScreenFixture& screen, std::initializer_list<Feature> features)
{
    for (const Feature& feature : features)
        for (const AppPages::PageRow& row : feature.routes())
            screen.navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
}

} // namespace journey
