// The loyalty settings screen's controller against the fake back end, on both of its records:
// the platform's template (saved only by holders of the loyalty task) and a business's own
// settings; neither is saved before a load has put the stored settings into the form.
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/modules/loyalty/loyalty_settings_controller.h"
#include "remote/remote_fixture.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"

#include <boost/json.hpp>

namespace loyalty_settings_global_test {

using testsupport::ScriptedReply;

// Answers both the reads and the writes, for the template and for a business. The tests look for
// its 250 in the form and for its 180 coming back untouched in a saved body.
const char* kTemplate = R"({"data":{"id":"global","businessId":"","enabled":true,"earnRate":{"spendPerPoint":250,"minOrderAmount":0},
  "redeemRate":{"pointsPerRupee":10,"minPointsToRedeem":10,"maxRedeemPerOrder":500,"maxRedeemPctOfSubtotal":50},
  "expiryDays":180,"excludeDeliveryFee":false,"excludeWhenCouponApplied":false,"excludeDiscountedAmount":false}})";
const char* kFailure = R"({"success":false,"error":{"code":"INTERNAL","message":"boom"}})";

class LoyaltySettingsRecords : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its store.
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/box")));
        // Reset comes before install, so a user stored by an earlier test does not carry over.
        Session::resetForTests();
        Session::install();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
    // The role is recorded in two places, the session view and the stored user, and both must name
    // the same person whichever of them a check reads.
    void signInAs(const QString& role)
    {
        User me;
        me.id = QStringLiteral("me");
        me.role = role;
        session->user = me;
        Session::storeLoggedInUser(me);
    }
    // Counts from the start of the test, so a loop over one path has to subtract the count it
    // began with.
    size_t puts(const char* path) const { return backend.requestsTo("PUT", path).size(); }

    // Must stay above signedIn: members are initialised in the order they are declared, and
    // signedIn is built from this pointer.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
};

TEST_F(LoyaltySettingsRecords, TheTemplateIsReadAndWrittenAtItsOwnPathAndOnlyAHolderOfTheTaskSavesIt)
{
    backend.on("GET", "/api/v1/loyalty/settings/global", ScriptedReply::json(200, kTemplate));
    backend.on("PUT", "/api/v1/loyalty/settings/global", ScriptedReply::json(200, kTemplate));
    // All three roles can read the template; they differ only in whether a save gets through.
    const struct {
        const char* role;
        bool saves;
    } cases[] = {{"SYSTEM_ADMIN", true}, {"SA_CTO", false}, {"SA_CO_FOUNDER", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.role);
        signInAs(QString::fromUtf8(k.role));
        toasts.clear();
        // The last argument chooses the template, which belongs to no business, hence the empty
        // one.
        LoyaltySettingsController form(Business{}, QString::fromUtf8(k.role), true);
        ASSERT_TRUE(testsupport::await(form.load()));
        EXPECT_TRUE(form.loaded.value());
        EXPECT_EQ(form.spendPerPoint.text.value(), QStringLiteral("250"));
        EXPECT_TRUE(form.canEditExpiry()) << "the template's validity is always editable";
        const size_t before = puts("/api/v1/loyalty/settings/global");
        // Changes one field, so a saved body can show both the new value and the stored ones
        // beside it.
        form.spendPerPoint.input(QStringLiteral("300"));
        // A refused save still runs to its end; it shows as a missing PUT and a toast.
        ASSERT_TRUE(testsupport::await(form.save()));
        EXPECT_EQ(puts("/api/v1/loyalty/settings/global") - before, k.saves ? 1u : 0u);
        if (!k.saves) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, QStringLiteral("You do not have permission for this action."));
            continue;
        }
        const auto body = boost::json::parse(backend.requestsTo("PUT", "/api/v1/loyalty/settings/global").back().body).as_object();
        // The whole record is sent, not just the change: the template keeps its id and its empty
        // business id, 250 has become 300, and the 180 days nobody touched go along.
        EXPECT_EQ(body.at("id"), "global");
        EXPECT_EQ(body.at("businessId"), "");
        EXPECT_EQ(body.at("earnRate").at("spendPerPoint").as_int64(), 300);
        EXPECT_EQ(body.at("expiryDays").as_int64(), 180);
    }
}

// Reached by its path by a member of the team the console does not give the template's menu:
// the refusal, and the template is not asked for.
TEST_F(LoyaltySettingsRecords, AMemberNotGivenTheTemplatesMenuIsRefusedWithoutARead)
{
    backend.on("GET", "/api/v1/loyalty/settings/global", ScriptedReply::json(200, kTemplate));
    // Reading is wider than saving but not open to the whole team.
    const struct {
        const char* role;
        bool reads;
    } cases[] = {{"SA_SUPPORT", false}, {"SA_FINANCE", false}, {"SA_ENGINEERING", true}, {"SYSTEM_ADMIN", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.role);
        signInAs(QString::fromUtf8(k.role));
        toasts.clear();
        const size_t before = backend.requestsTo("GET", "/api/v1/loyalty/settings/global").size();
        LoyaltySettingsController form(Business{}, QString::fromUtf8(k.role), true);
        ASSERT_TRUE(testsupport::await(form.load()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/loyalty/settings/global").size() - before, k.reads ? 1u : 0u);
        EXPECT_EQ(form.loaded.value(), k.reads);
        // Holds for the refused case too, where the load ends early and must not leave the form
        // waiting.
        EXPECT_FALSE(form.isLoading.value());
        if (!k.reads) {
            ASSERT_FALSE(toasts.empty());
            EXPECT_EQ(toasts.back().message, TranslationKeys::textOperationNotAllowed());
        }
    }
}

TEST_F(LoyaltySettingsRecords, AFailedLoadOffersNothingToSaveOverTheStoredSettings)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    Business business;
    business.id = QStringLiteral("biz-1");
    // The same business is handed over in both cases, so the flag alone has to decide which path
    // is used.
    const struct {
        const char* name;
        bool global;
        const char* path;
    } cases[] = {{"the template", true, "/api/v1/loyalty/settings/global"},
                 {"a business", false, "/api/v1/loyalty/settings/business/biz-1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        backend.on("GET", k.path, ScriptedReply::json(500, kFailure));
        // The PUT is scripted to succeed from the start, so a count of zero comes from the form
        // holding back and not from a failing back end.
        backend.on("PUT", k.path, ScriptedReply::json(200, kTemplate));
        LoyaltySettingsController form(business, QStringLiteral("SUPER_ADMIN"), k.global);
        ASSERT_TRUE(testsupport::await(form.load()));
        EXPECT_FALSE(form.loaded.value());
        EXPECT_FALSE(form.isLoading.value());
        ASSERT_TRUE(testsupport::await(form.save()));
        EXPECT_EQ(puts(k.path), 0u) << "the defaults of an empty form never reach the back end";
        // The same form loads again, now with a good reply, which shows that one failed load does
        // not block it for good.
        backend.on("GET", k.path, ScriptedReply::json(200, kTemplate));
        ASSERT_TRUE(testsupport::await(form.load()));
        ASSERT_TRUE(testsupport::await(form.save()));
        // Each case has a path of its own, so the count can be compared with 1 directly: the save
        // after the failed load added nothing.
        EXPECT_EQ(puts(k.path), 1u) << "a reload that succeeds makes saving possible";
    }
}

} // namespace loyalty_settings_global_test
