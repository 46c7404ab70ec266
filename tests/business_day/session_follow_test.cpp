// What follows the session wherever a screen is: a sign-in opens the realtime channel and a
// sign-out closes it; a switch of the default business, made the way the profile switch makes
// it, moves the channel at once and makes the business-day gate answer for the new business;
// and the channel's permission and business-status events reach their handlers. The real link,
// gate and handlers run over the fake back end and a test box; the channel is the test's own.
#include "app/core/constants/translation_keys.h"
#include "app/core/realtime/realtime_session_link.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/services/permission_change_handler.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "business_day/day_replies.h"
#include "remote/remote_fixture.h"
#include "support/fake_realtime_source.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using daytest::envelope;
using testsupport::await;
using testsupport::ScriptedReply;
using namespace std::chrono_literals;

namespace {

// The session as the program's own view reads it: the records stored in the box.
struct BoxSessionView final : SessionView {
    const Business* defaultBusiness() const override
    {
        business = SharedPrefQuery::readDefaultBusiness();
        return business && !business->id.isEmpty() ? &*business : nullptr;
    }
    const User* signedInUser() const override
    {
        user = Session::getLoggedInUser();
        return user->id.isEmpty() ? nullptr : &*user;
    }
    QString defaultProfileState() const override { return SharedPrefQuery::kBusiness; }
    const AppConfig* appConfig() const override { return nullptr; }
    mutable std::optional<Business> business;
    mutable std::optional<User> user;
};

Business businessNamed(const char* id)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QString::fromLatin1(id);
    b.name = QStringLiteral("Business ") + b.id;
    b.status = QStringLiteral("01");
    return b;
}

BusinessDayStatusSnapshot snapshotOf(const char* businessId, bool open)
{
    BusinessDayStatusSnapshot s = BusinessDayStatusSnapshot::closed(QString::fromLatin1(businessId));
    s.open = open;
    s.status = open ? QStringLiteral("open") : QStringLiteral("closed");
    s.dayId = open ? QStringLiteral("day-") + s.businessId : QString();
    return s;
}

class SessionFollowTest : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        Session::resetForTests();
        saved = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppSettings::forceDesktopWebLikeUi};
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
        AppSettings::forceDesktopWebLikeUi = true;
        User cashier = User::empty();
        cashier.id = QStringLiteral("u-cashier");
        cashier.role = QStringLiteral("CASHIER");
        Session::storeLoggedInUser(cashier);
        SharedPrefQuery::setBusinessAsDefault(businessNamed("b1"));
        businessId = QStringLiteral("b1");
        auto& registry = fw::Registry::instance();
        registry.put<RealtimeEventSource>(channel);
        gate = std::make_shared<BusinessDayGateService>();
        registry.put<BusinessDayGateService>(gate);
        gate->start();
        link = std::make_shared<RealtimeSessionLink>();
        routing = std::make_shared<StatusEventRouting>(*channel);
    }
    void TearDown() override
    {
        routing.reset();
        link.reset();
        if (gate)
            gate->close();
        gate.reset();
        Session::resetForTests();
        AppPlateform::isWebOrDesktopPlateform = saved.large;
        AppPlateform::isDesktopPlateform = saved.desktop;
        AppSettings::forceDesktopWebLikeUi = saved.force;
        HiveServiceProbe::reset();
        RemoteFixture::TearDown();
    }
    // The switch as the profile screen makes it: the default business stored, then its kind.
    void switchTo(const char* id)
    {
        ASSERT_TRUE(await(DefaultProfileUtils::persistDefaultBusinessProfile(businessNamed(id))));
        businessId = QString::fromLatin1(id);
    }
    size_t requestsFor(const std::string& target) const
    {
        size_t n = 0;
        for (const auto& r : backend.requests())
            if (r.target == target)
                ++n;
        return n;
    }

    fw::ScopedVirtualClock clock;
    testsupport::Registered<SessionView, BoxSessionView> view;
    std::shared_ptr<testsupport::FakeRealtimeSource> channel = std::make_shared<testsupport::FakeRealtimeSource>();
    std::shared_ptr<BusinessDayGateService> gate;
    std::shared_ptr<RealtimeSessionLink> link;
    std::shared_ptr<StatusEventRouting> routing;
    struct {
        bool large, desktop, force;
    } saved{};
};

TEST_F(SessionFollowTest, TheChannelOpensAtSignInFollowsEachSwitchAndClosesAtSignOut)
{
    backend.on("PUT", "/api/v1/users/u-cashier", ScriptedReply::json(200, envelope(R"({"id":"u-cashier"})")));
    EXPECT_EQ(channel->connectCalls, 0);
    Session::userLoginInState().set(true);
    EXPECT_EQ(channel->connectCalls, 1) << "no channel at sign-in";

    // The switch asks for the channel at once (the old one's events stop there) and once more
    // when it has finished.
    switchTo("b2");
    EXPECT_GE(channel->connectCalls, 2) << "the switch left the channel on the previous business";
    QCoreApplication::processEvents();
    EXPECT_EQ(channel->connectCalls, 3);
    EXPECT_EQ(channel->disconnectCalls, 0);

    Session::userLoginInState().set(false);
    EXPECT_EQ(channel->disconnectCalls, 1) << "the channel outlives the sign-out";
    // Signed out, a store of the default business asks for no channel.
    SharedPrefQuery::setBusinessAsDefault(businessNamed("b3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(channel->connectCalls, 3);
}

TEST_F(SessionFollowTest, AfterASwitchTheGateAnswersForTheNewBusinessFromTheSignInAnswer)
{
    backend.on("PUT", "/api/v1/users/u-cashier", ScriptedReply::json(200, envelope(R"({"id":"u-cashier"})")));
    Session::userLoginInState().set(true);
    // The sign-in answer: b1's day is open, b2's closed.
    QMap<QString, BusinessDayStatusSnapshot> days;
    days.insert(QStringLiteral("b1"), snapshotOf("b1", true));
    days.insert(QStringLiteral("b2"), snapshotOf("b2", false));
    gate->applyBootstrapMap(days, QStringLiteral("b1"));
    ASSERT_EQ(gate->isDayOpen(), std::optional<bool>(true));

    switchTo("b2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->stateBusinessId() == QStringLiteral("b2"); }))
        << "the gate still answers for " << gate->stateBusinessId().toStdString();
    EXPECT_EQ(gate->isDayOpen(), std::optional<bool>(false));
    EXPECT_TRUE(gate->activeDay().id.isEmpty());

    // And back: b1's open day, known from the same answer, without asking the back end.
    switchTo("b1");
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->stateBusinessId() == QStringLiteral("b1"); }));
    EXPECT_EQ(gate->isDayOpen(), std::optional<bool>(true));
    EXPECT_EQ(gate->activeDay().id, QStringLiteral("day-b1"));
    EXPECT_EQ(requestsFor("/api/v1/business-days/active/status?businessId=b1"), 0u);
}

TEST_F(SessionFollowTest, PermissionAndBusinessStatusEventsReachTheirHandlers)
{
    Business refreshed = businessNamed("b1");
    refreshed.name = QStringLiteral("Refreshed b1");
    backend.on("GET", "/api/v1/businesses/b1",
               ScriptedReply::json(200, envelope(boost::json::serialize(boost::json::value(refreshed.toMap())))));
    Session::userLoginInState().set(true);
    channel->businessId = QStringLiteral("b1");
    channel->establish();

    // A permission change for another role changes nothing; for the cashier's it refetches the
    // business (its new rights), and a sign-out is armed.
    ASSERT_TRUE(channel->push(RealtimeEvent::PermissionUpdated, R"({"businessId":"b1","affectedRoles":["ORDER_TAKER"]})"));
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsFor("/api/v1/businesses/b1"), 0u);
    ASSERT_TRUE(channel->push(RealtimeEvent::PermissionUpdated, R"({"businessId":"b1","affectedRoles":[" cashier "]})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return PermissionChangeHandler::instance().signOutPending(); }))
        << "the permission event reached no handler";
    EXPECT_EQ(requestsFor("/api/v1/businesses/b1"), 1u);
    EXPECT_EQ(BusinessContext::getDefaultBusiness().name, QStringLiteral("Refreshed b1"));

    // A status event of the business refetches it too (its reason and status) and, active
    // again, says so.
    ASSERT_TRUE(channel->push(RealtimeEvent::BusinessStatusChanged, R"({"businessId":"b1","status":"01"})"));
    const auto confirmed = [&] {
        for (const auto& toast : toasts)
            if (toast.kind == fw::ToastKind::Success && toast.message == TranslationKeys::textBusinessActiveOperationalToast())
                return true;
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil(confirmed)) << "the business status event reached no handler";
    EXPECT_EQ(requestsFor("/api/v1/businesses/b1"), 2u);
}

} // namespace
