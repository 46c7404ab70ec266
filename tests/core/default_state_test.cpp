// Repairing the default state stores a blank placeholder for the side nobody chose: a user or
// business with no id, made at the moment of the repair.
#include "support/test_box.h"
#include "app/base/json/json_write.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

namespace default_state_test {

class DefaultStateTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        Session::install();
    }
    void TearDown() override
    {
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
};

TEST_F(DefaultStateTest, StoresABlankPlaceholderMadeAtTheRepair)
{
    fw::ScopedVirtualClock clock;
    struct Case {
        QString kind;   // the stored default kind
        QString stored; // the key holding the blank placeholder
    };
    const Case cases[] = {
        {SharedPrefQuery::kUser, SharedPrefQuery::kDefaultBusiness}, // nobody chosen: the blank business
        {SharedPrefQuery::kBusiness, SharedPrefQuery::kDefaultUser}, // a business chosen: the blank user
    };
    Business chosen = Business::empty(BusinessConfigDefaults::builtIn());
    chosen.id = QStringLiteral("b1");
    chosen.createdDate = clock->now();
    for (const Case& c : cases) {
        AppSharedPreferences::putString(SharedPrefQuery::kDefault, c.kind);
        SharedPrefQuery::storeDefaultBusiness(chosen);
        ASSERT_EQ(SharedPrefQuery::getDefaultState(), c.kind);
        clock->advance(std::chrono::minutes(3));
        ASSERT_EQ(SharedPrefQuery::getDefaultState(), c.kind);
        const auto stored = prefs_json::parseObject(AppSharedPreferences::getString(c.stored));
        ASSERT_TRUE(stored) << c.kind.toStdString();
        EXPECT_EQ(stored->at("id").as_string(), "") << c.kind.toStdString();
        EXPECT_EQ(stored->at("createdDate").as_string(), jsonio::toMapTimeStamp(clock->now()).toStdString())
            << c.kind.toStdString();
    }
}

} // namespace default_state_test
