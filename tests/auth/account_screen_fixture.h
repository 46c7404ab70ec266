// The account screens (PIN create and change, account deletion) through the route table, in the
// program's window and page frame, with the real REST core and session services against the fake
// back end on loopback, the real dialogs and the toast card. A user "usr-1" is signed in; with a
// business profile the page frame shows the business shell around the page.
#pragma once

#include "app/core/constants/routes.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "auth/auth_screen_fixture.h"
#include "app/core/session/session.h"

#include <boost/json.hpp>

namespace authtest {

class AccountScreenTest : public AuthScreenTest {
protected:
    static inline const char* const kUserPath = "/api/v1/users/usr-1";

    void SetUp() override
    {
        AuthScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Ayla Noor");
        user.email = QStringLiteral("ayla@example.test");
        user.role = QStringLiteral("OWNER");
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                                                QStringLiteral("2099-01-01T00:00:00.000Z"),
                                                                                QStringLiteral("2099-02-01T00:00:00.000Z"))));
    }
    // The user works in a business: the page frame shows the business shell around the pages.
    void withBusinessProfile()
    {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz-1");
        business.name = QStringLiteral("Saffron House");
        business.status = QStringLiteral("01");
        SharedPrefQuery::setBusinessAsDefault(business);
    }

    // Opens `path` above a page of its own, so that closing it has somewhere to go back to.
    fw::TypedRouteResult<fw::ArgMap> openAbovePage(const QString& path)
    {
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        auto opened = navigator().toNamed<fw::ArgMap>(path);
        settle();
        return opened;
    }

    std::vector<testsupport::RecordedRequest> userUpdates() { return backend().requestsTo("PUT", kUserPath); }
    static boost::json::value bodyOf(const testsupport::RecordedRequest& request) { return boost::json::parse(request.body); }
};

} // namespace authtest
