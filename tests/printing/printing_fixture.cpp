/*
 * Gives each test a session of its own: a box in a temporary folder, an access map that names
 * CASHIER alone, and a feedback sink that writes into the fixture's members. The sink installed
 * before is kept and put back at the end, because the recording lambdas capture the fixture and
 * must not be called once it is gone. A test that needs a user and a business calls signInAs after
 * the set-up.
 */
#include "printing/printing_fixture.h"

#include "app/base/json/json_map.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/models/config/access_config.h"
#include "app/models/config/app_config.h"
#include "app/models/user.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json/parse.hpp>

namespace printingtest {

namespace {

const char* const kAccessTemplate = R"({
  "orders": {"id": "ID_BD_ORDERS", "allocation": ["CASHIER"],
             "permissions": [{"optionId": "ORDERS_PRINT_RECEIPT", "permissionsByRoles": ["CASHIER"]}]}
})";

} // namespace

void PrintingFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    Session::resetForTests();
    AppConfig config;
    config.businessDashboardAccess =
        std::make_shared<const BusinessDashboardAccessConfig>(jsonio::JsonMap(boost::json::parse(kAccessTemplate).as_object()));
    AppConfigSync::adopt(config);

    fw::FeedbackSink sink;
    sink.toast = [this](fw::ToastKind kind, const QString& title, const QString& message) {
        toasts.push_back({kind, title, message});
    };
    sink.showLoader = [this] { ++loaderShown; };
    sink.hideLoader = [this] { ++loaderHidden; };
    // Left empty so that a reset counts as neither a show nor a hide.
    sink.resetLoader = [] {};
    m_previousSink = fw::setFeedbackSink(std::move(sink));
}

void PrintingFixture::TearDown()
{
    // Restoring comes first, while the members the lambdas write to still exist.
    fw::setFeedbackSink(std::move(m_previousSink));
    HiveServiceProbe::reset();
}

void PrintingFixture::signInAs(const QString& role)
{
    User user = User::empty();
    user.id = QStringLiteral("u1");
    user.role = role;
    Session::storeLoggedInUser(user);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    SharedPrefQuery::storeDefaultBusiness(business);
}

} // namespace printingtest
