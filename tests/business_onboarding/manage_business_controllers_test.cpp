// The business list, the phone code check and the create flow's forms against the fake back end:
// who sees which businesses, loads one at a time with the ones asked for meanwhile dropped, a
// list for another sign-in dropped, the search, the inactive-business rule, the code check's
// outcomes and the head-office search with its numbered replies.
#include "app/core/session/session.h"
#include "app/core/utils/otp_utils.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/modules/manage_business/manage_business_feature.h"
#include "app/modules/manage_business/shared/bindings/manage_business_services.h"
#include "app/modules/manage_business/shared/controllers/business_create_flow_forms.h"
#include "app/modules/manage_business/shared/controllers/business_phone_otp_verification_controller.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "app/shell/frame/profile_side_panels.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/completer.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "remote/remote_fixture.h"
#include "support/test_box.h"
#include "business_onboarding/signed_in_fixture.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>

#include <boost/json.hpp>

namespace manage_business_test {

using testsupport::ScriptedReply;

// The records stand neither in date order nor in reverse (2024, 2026, 2025), so an expected
// newest-first list can come from sorting alone. Two of the three names contain "Harbour", and
// b-off carries status "02".
const char* const kThreeBusinesses = R"({"data":[
    {"id":"b-old","name":"Harbour Grill","status":"01","createdDate":"2024-01-10T09:00:00Z","phoneNo":"+923001112223"},
    {"id":"b-new","name":"Saffron House","status":"01","createdDate":"2026-05-02T09:00:00Z"},
    {"id":"b-off","name":"Old Harbour Mill","status":"02","createdDate":"2025-03-15T09:00:00Z"}]})";

// Stands in for the real create flow so that a test can count starts and choose the outcome.
// `saves` is what the awaited start reports back, and the controller decides by it whether to
// reload. The other two overrides return an empty optional and are not counted.
struct RecordingCreateFlow final : BusinessCreateFlow {
    int starts = 0;
    bool saves = false;
    QCoro::Task<bool> startCreateAndNavigate(QString, bool) override
    {
        ++starts;
        co_return saves;
    }
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> showOrgaLocaCodesDialog(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
};

// Keeps the order of the list, so comparing against a literal QStringList checks the sorting as
// well as the content.
QStringList idsOf(const std::vector<Business>& list)
{
    QStringList ids;
    for (const Business& b : list)
        ids << b.id;
    return ids;
}

class BusinessAdminFixture : public business_onboarding_test::SignedInFixture {
protected:
    // The base set-up has to run first, because signing in builds on it. Tests start as usr-1 with
    // the SUPER_ADMIN role; one that needs another role calls signInAs again, which replaces this
    // sign-in.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        signInAs(QStringLiteral("usr-1"), QStringLiteral("SUPER_ADMIN"));
    }
    size_t calls(const std::string& method, const std::string& path) const { return backend.requestsTo(method, path).size(); }

    // Shared with the controller under test, so a change to `saves` or a read of `starts` after
    // the controller is built concerns the same object. GoogleTest builds a new fixture for each
    // test, so the counter starts at zero.
    std::shared_ptr<RecordingCreateFlow> flow = std::make_shared<RecordingCreateFlow>();
};

// ---- the list ----

struct ListSourceRow {
    // Becomes the suffix of the generated test's name, so it must be unique in the suite and made
    // of letters, digits or underscores.
    const char* name;
    const char* role;
    const char* path; // the one list that is asked
};

class ManageBusinessSource : public BusinessAdminFixture, public ::testing::WithParamInterface<ListSourceRow> {};

TEST_P(ManageBusinessSource, ListsNewestFirstFromTheRolesSourceAndShowsTheWholeListAgain)
{
    // Both lists are given a good reply below, so a controller that asked the wrong one would
    // still load three rows. The request counts at the end are what tell the two sources apart.
    const ListSourceRow row = GetParam();
    signInAs(QStringLiteral("usr-1"), QString::fromLatin1(row.role));
    backend.on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, kThreeBusinesses));
    // The paged list needs a `meta` object. Inserting at size() - 1 puts the text just before the
    // last closing brace, so `...}]}` becomes `...}],"meta":{...}}`. With page 1 of 1 a single
    // request is expected.
    backend.on("GET", "/api/v1/businesses",
               ScriptedReply::json(
                   200,
                   std::string(kThreeBusinesses)
                       .insert(std::string(kThreeBusinesses).size() - 1, R"(,"meta":{"pagination":{"page":1,"totalPages":1}})")));
    ManageBusinessController c(flow);
    // Set before the load, and in capitals, so the same text serves two checks: that a load
    // ignores the field, and that the later filter ignores case.
    c.searchController.text.set(QStringLiteral("HARB"));
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // By creation date: b-new is from May 2026, b-off from March 2025 and b-old from January 2024.
    EXPECT_EQ(idsOf(c.allBusinesses.value()), (QStringList{"b-new", "b-off", "b-old"}));
    // The field still says "HARB", yet a load shows every business; the next search filters.
    EXPECT_EQ(idsOf(c.visibleBusinesses.value()), (QStringList{"b-new", "b-off", "b-old"}));
    // Filtering is a separate call that narrows the visible list. "HARB" fits "Old Harbour Mill"
    // and "Harbour Grill" but not "Saffron House", and the two that remain keep their newest-first
    // order.
    c.filterList(c.searchController.text.value());
    EXPECT_EQ(idsOf(c.visibleBusinesses.value()), (QStringList{"b-off", "b-old"})) << "names only, any case";
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_EQ(calls("GET", row.path), 1u);
    // The list this role must not ask for, worked out as the opposite of the row's path so that
    // each row names one path.
    const std::string other =
        std::string(row.path) == "/api/v1/businesses" ? "/api/v1/users/my-businesses" : "/api/v1/businesses";
    EXPECT_EQ(calls("GET", other), 0u);
}

// One row for the system administrator's full list and two for roles that read their own
// businesses, so the owner and the store manager are shown to share one source.
INSTANTIATE_TEST_SUITE_P(Roles, ManageBusinessSource,
                         ::testing::Values(ListSourceRow{"systemAdminSeesEveryBusiness", "SYSTEM_ADMIN", "/api/v1/businesses"},
                                           ListSourceRow{"ownerSeesOwn", "SUPER_ADMIN", "/api/v1/users/my-businesses"},
                                           ListSourceRow{"managerSeesOwn", "STORE_MANAGER", "/api/v1/users/my-businesses"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessAdminFixture, ALoadAskedForWhileOneRunsSendsNothing)
{
    // The second reply differs by b-2. If a dropped load did reach the back end, it would use up
    // that reply, and b-2 or a second request would show up in the checks too early.
    backend.onSequence(
        "GET", "/api/v1/users/my-businesses",
        {ScriptedReply::json(200, R"({"data":[{"id":"b-1","name":"First","createdDate":"2026-01-01T09:00:00Z"}]})"),
         ScriptedReply::json(200, R"({"data":[{"id":"b-1","name":"First","createdDate":"2026-01-01T09:00:00Z"},
                            {"id":"b-2","name":"Saved since","createdDate":"2026-06-01T09:00:00Z"}]})")});
    ManageBusinessController c(flow);
    auto first = c.fetchDataFromServer(); // waits on its reply: nothing has answered yet
    // A refresh and the reload after a save, asked for while the first load runs: both dropped.
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // A second dropped load shows that they are not queued: had either been kept for later, the
    // request count after the first load would be above one.
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    EXPECT_TRUE(c.isLoading.value()) << "the dropped loads leave the running one in charge";
    // The task is moved into await because a QCoro task cannot be copied. From here the first load
    // gets its reply and ends.
    ASSERT_TRUE(testsupport::await(std::move(first)));
    EXPECT_EQ(calls("GET", "/api/v1/users/my-businesses"), 1u);
    EXPECT_EQ(idsOf(c.visibleBusinesses.value()), (QStringList{"b-1"}));
    EXPECT_FALSE(c.isLoading.value());
    // Once it is over, a refresh loads again.
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // The count goes from one to two, which also shows that the loading flag was released; a flag
    // left set would have dropped this refresh too.
    EXPECT_EQ(calls("GET", "/api/v1/users/my-businesses"), 2u);
    EXPECT_EQ(idsOf(c.visibleBusinesses.value()), (QStringList{"b-2", "b-1"}));
}

TEST_F(BusinessAdminFixture, AListLoadedForAnotherSignInIsDropped)
{
    auto reply = ScriptedReply::json(200, kThreeBusinesses);
    backend.on("GET", "/api/v1/users/my-businesses", reply);
    ManageBusinessController c(flow);
    // Starts from a list known to be empty, so rows found at the end could have come from nothing
    // but the late reply.
    c.allBusinesses.set({});
    bool done = false;
    // The load is started without being awaited, so the test can change the sign-in while the
    // reply is outstanding. `done` is set after the fetch returns, which makes it the sign that
    // the reply has been dealt with.
    fw::spawn([&]() -> QCoro::Task<void> {
        co_await c.fetchDataFromServer();
        done = true;
    });
    // Another user signs in on this window before the reply lands.
    signInAs(QStringLiteral("usr-2"), QStringLiteral("SUPER_ADMIN"));
    // The new user has the same role as the old one, so the controller cannot tell the sign-ins
    // apart by role; the user id is what differs.
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    // One request proves that a reply was really asked for and then discarded. Without this check
    // an empty list could also mean that nothing was loaded.
    EXPECT_EQ(calls("GET", "/api/v1/users/my-businesses"), 1u);
    EXPECT_TRUE(c.allBusinesses.empty());
    EXPECT_TRUE(c.visibleBusinesses.empty());
}

TEST_F(BusinessAdminFixture, AFailedLoadKeepsTheListAndSaysWhy)
{
    backend.onSequence("GET", "/api/v1/users/my-businesses",
                       {ScriptedReply::json(200, kThreeBusinesses),
                        ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"Database is down"}})")});
    ManageBusinessController c(flow);
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Removes whatever the first load may have shown, so the count of one below belongs to the
    // failed load.
    toasts.clear();
    ASSERT_TRUE(testsupport::await(c.fetchDataFromServer()));
    // Both lists are checked, since a failed load could keep the full one and still empty the one
    // on screen.
    EXPECT_EQ(c.allBusinesses.size(), 3u);
    EXPECT_EQ(c.visibleBusinesses.size(), 3u);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Error);
    // The flag must be released on the failure path as well, or later refreshes would be dropped
    // as if a load were still running.
    EXPECT_FALSE(c.isLoading.value());
}

TEST_F(BusinessAdminFixture, InactiveBusinessesAreBlockedForEveryoneButTheSystemAdministrator)
{
    Business off;
    off.id = QStringLiteral("b-off");
    // The status is the word with blanks around it, where the list data uses the code "02". The
    // rule has to hold for this form too, so comparing with the code alone would not pass.
    off.status = QStringLiteral(" inactive ");
    Business on;
    on.id = QStringLiteral("b-on");
    on.status = QStringLiteral("01");
    ManageBusinessController c(flow);
    EXPECT_TRUE(c.blocksInactiveBusinessEdit(off));
    EXPECT_FALSE(c.blocksInactiveBusinessEdit(on));
    // updateRecord finishes normally here: the refusal is told by a toast, not by a failure. No
    // request goes out, so the rule is applied before the full record is read.
    ASSERT_TRUE(testsupport::await(c.updateRecord(off)));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("This business is inactive and cannot be selected as default.")});
    EXPECT_TRUE(backend.requests().empty());
    signInAs(QStringLiteral("usr-9"), QStringLiteral("SYSTEM_ADMIN"));
    // The same controller now answers differently, so the role is looked up at the time of the
    // call and not kept from construction.
    EXPECT_FALSE(c.blocksInactiveBusinessEdit(off));
}

TEST_F(BusinessAdminFixture, OnlyTheSystemAdministratorStartsTheCreateFlow)
{
    ManageBusinessController c(flow);
    // Asked for by an owner, the call ends with a toast and the flow's counter stays at zero, so
    // the role is checked before the flow starts.
    ASSERT_TRUE(testsupport::await(c.addNewRecord()));
    EXPECT_EQ(flow->starts, 0);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Business creation is managed by system admin.")});
    signInAs(QStringLiteral("usr-9"), QStringLiteral("SYSTEM_ADMIN"));
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, R"({"data":[]})"));
    // Makes the flow report a saved business, the outcome that must lead to a reload.
    flow->saves = true;
    ASSERT_TRUE(testsupport::await(c.addNewRecord()));
    EXPECT_EQ(flow->starts, 1);
    EXPECT_EQ(calls("GET", "/api/v1/businesses"), 1u) << "a save reloads the list";
    // The opening flag must be clear after the flow ends, because the next addNewRecord on this
    // controller has to be able to start.
    EXPECT_FALSE(c.isOpening.value());
    flow->saves = false;
    ASSERT_TRUE(testsupport::await(c.addNewRecord()));
    // The count is still the one from the earlier save, since requests add up over the whole test.
    EXPECT_EQ(calls("GET", "/api/v1/businesses"), 1u) << "no save, no reload";
}

// ---- the phone code ----

struct OtpRow {
    const char* name;
    const char* code;
    // Whether an open verification is put into the stored preferences before the controller is
    // built.
    bool session;
    int status; // of the back end's reply; 0: no request expected
    // The text of the last toast. For a refused code it is the back end's own message; the other
    // rows expect a text of the controller's.
    const char* toast;
    // Whether the code field is empty afterwards. It is true for the "empty" row because nothing
    // was typed, and for "accepted" because the controller clears the field; a rejected code stays
    // for correction.
    bool cleared;
};

class BusinessPhoneOtp : public BusinessAdminFixture, public ::testing::WithParamInterface<OtpRow> {};

TEST_P(BusinessPhoneOtp, ChecksOnlySixDigitsOfAnOpenVerificationAndFailsClosed)
{
    const OtpRow row = GetParam();
    // The controller is handed no session: it finds the verification through the preferences. The
    // entry must therefore exist under this key, in its serialized form, before the check runs.
    if (row.session) {
        OtpSession session;
        session.sessionId = QStringLiteral("otp-1");
        session.phoneNumber = QStringLiteral("+923001234567");
        AppSharedPreferences::putString(OtpUtils::kSessionKey, prefs_json::serialize(session.toMap()));
    }
    // With status 0 no reply is registered, and the request count below must be zero: those codes
    // have to be turned down before anything is sent.
    if (row.status)
        backend.on("POST", "/api/v1/integrations/sms/otp/verify",
                   ScriptedReply::json(
                       row.status,
                       row.status == 200
                           ? R"({"data":{"verified":true}})"
                           : R"({"success":false,"error":{"code":"OTP_INVALID","message":"The code is not correct."}})"));
    BusinessPhoneOtpVerificationController c;
    c.otpController.text.set(QString::fromLatin1(row.code));
    ASSERT_TRUE(testsupport::await(c.validatePinAndNavigate()));
    const auto sent = backend.requestsTo("POST", "/api/v1/integrations/sms/otp/verify");
    ASSERT_EQ(sent.size(), row.status ? 1u : 0u);
    if (row.status) {
        const auto body = boost::json::parse(sent[0].body).as_object();
        // The session id comes from the stored entry and the code from the field, so these two
        // lines check both halves of the request.
        EXPECT_EQ(body.at("sessionId").as_string(), "otp-1");
        EXPECT_EQ(body.at("otp").as_string(), row.code);
    }
    ASSERT_FALSE(toastTexts().isEmpty());
    EXPECT_EQ(toastTexts().last(), QString::fromUtf8(row.toast));
    EXPECT_EQ(c.otpController.text.value().isEmpty(), row.cleared);
    // Verified is tied to an accepted reply alone. The four other rows, with or without a request,
    // must leave it false.
    EXPECT_EQ(c.isVerified.value(), row.status == 200);
}

// The first three rows stop at one local check each: no text, five digits where six are needed,
// and six digits without an open verification. The last two get as far as the back end.
INSTANTIATE_TEST_SUITE_P(Codes, BusinessPhoneOtp,
                         ::testing::Values(OtpRow{"empty", "", true, 0, "Please input and then proceed", true},
                                           OtpRow{"fiveDigits", "12345", true, 0, "Please enter a valid OTP", false},
                                           OtpRow{"noOpenVerification", "123456", false, 0, "Invalid OTP. Please try again",
                                                  false},
                                           OtpRow{"refused", "123456", true, 400, "The code is not correct.", false},
                                           OtpRow{"accepted", "123456", true, 200, "OTP Verified Successfully", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessAdminFixture, TheCodeStaysValidForAMinuteOnTheClock)
{
    // Put in place before the controller exists and starts its countdown, so that the timer runs
    // on this clock and the minute passes without real waiting.
    fw::ScopedVirtualClock clock;
    auto c = std::make_shared<BusinessPhoneOtpVerificationController>();
    c->countdownController.start();
    // The countdown starts at 60 seconds, shown as minutes and seconds without a leading zero: 60
    // gives "1 : 0", not "1 : 00".
    EXPECT_EQ(BusinessPhoneOtpVerificationController::getTime(c->countdownController.secondsLeft.value()), "1 : 0");
    clock->advance(fw::Millis(1000));
    EXPECT_EQ(BusinessPhoneOtpVerificationController::getTime(c->countdownController.secondsLeft.value()), "0 : 59");
    // With the second already gone this makes 55 seconds, so 5 are left and resending is still
    // disabled.
    clock->advance(fw::Millis(54'000));
    EXPECT_EQ(BusinessPhoneOtpVerificationController::getTime(c->countdownController.secondsLeft.value()), "0 : 5");
    EXPECT_FALSE(c->isResendEnabled.value());
    // The 60th second brings the count to zero, which both enables resending and stops the timer.
    clock->advance(fw::Millis(5'000));
    EXPECT_TRUE(c->isResendEnabled.value());
    EXPECT_FALSE(c->countdownController.running());
}

// ---- the codes ----

struct CodesRow {
    const char* name;
    const char* mode;
    const char* orga;
    const char* loca;
    // The JSON body that answers the availability check; the same pointer decides whether one
    // request or none is expected.
    const char* reply; // null: no request expected
    bool accepted;
    // A refusal need not bring a toast: the blank location row is turned down with this text
    // empty.
    const char* toast; // empty: none
};

class OrgaLocaCodes : public BusinessAdminFixture, public ::testing::WithParamInterface<CodesRow> {};

TEST_P(OrgaLocaCodes, AcceptsFreeCodesAndKeepsTheDialogOpenOtherwise)
{
    const CodesRow row = GetParam();
    // One flag sets the form's starting codes, its last constructor argument and, further down,
    // what the request may contain.
    const bool branch = QLatin1String(row.mode) == QLatin1String("branch");
    if (row.reply)
        backend.on("GET", "/api/v1/businesses/check-codes", ScriptedReply::json(200, row.reply));
    // The starting codes matter for the "unchanged" row: " KEEP " and "KEEP-01" equal KEEP and
    // KEEP-01 once trimmed, so the form accepts them without asking the back end. The other rows
    // differ from the start in at least one code.
    OrgaLocaCodesForm form(QString::fromLatin1(row.mode), branch ? QStringLiteral("HARBOUR") : QStringLiteral("KEEP"),
                           QStringLiteral("KEEP-01"), branch);
    form.orga.text.set(QString::fromLatin1(row.orga));
    form.loca.text.set(QString::fromLatin1(row.loca));
    // There are two optionals here. The outer one comes from await and says that the task
    // finished; the inner one is the form's answer and is empty when the dialog has to stay open.
    const auto result = testsupport::await(form.submit());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->has_value(), row.accepted);
    if (row.accepted) {
        // Accepted codes are handed on without surrounding blanks, so " KEEP " must come back as
        // "KEEP".
        EXPECT_EQ((*result)->orgaCode, QString::fromLatin1(row.orga).trimmed());
        EXPECT_EQ((*result)->locaCode, QString::fromLatin1(row.loca).trimmed());
    }
    const auto asked = backend.requestsTo("GET", "/api/v1/businesses/check-codes");
    ASSERT_EQ(asked.size(), row.reply ? 1u : 0u);
    if (row.reply) { // a branch asks about its location code alone
        // The left side is true when the request target lacks "orgaCode". It has to equal
        // `branch`: absent for a branch, present for a new business.
        EXPECT_EQ(asked[0].target.find("orgaCode") == std::string::npos, branch);
    }
    // Turns "no toast" into an empty string, so rows with and without a message go through one
    // comparison.
    EXPECT_EQ(toastTexts().isEmpty() ? QString() : toastTexts().last(), QString::fromUtf8(row.toast));
}

// Equal codes show how the modes differ: FRESH with FRESH passes for a new business, while HARBOUR
// with HARBOUR is refused for a branch before any request. The blank location is also refused
// locally, since two spaces trim to nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, OrgaLocaCodes,
    ::testing::Values(CodesRow{"unchangedWithoutRequest", "new_business", " KEEP ", "KEEP-01", nullptr, true, ""},
                      CodesRow{"headOfficeMayUseOneCodeForBoth", "new_business", "FRESH", "FRESH",
                               R"({"data":{"orgaCode":{"available":true},"locaCode":{"available":true}}})", true, ""},
                      CodesRow{"organizationTaken", "new_business", "DEMO", "FRESH-1",
                               R"({"data":{"orgaCode":{"available":false},"locaCode":{"available":true}}})", false,
                               "Organization code is already in use. Choose another."},
                      CodesRow{"locationTaken", "new_business", "FRESH", "DEMO-01",
                               R"({"data":{"orgaCode":{"available":true},"locaCode":{"available":false}}})", false,
                               "Location code is already in use. Choose another."},
                      CodesRow{"branchSameAsOrganization", "branch", "HARBOUR", "HARBOUR", nullptr, false,
                               "Branch location code must differ from organization code."},
                      CodesRow{"branchFreeLocation", "branch", "HARBOUR", "HARBOUR-02",
                               R"({"data":{"locaCode":{"available":true}}})", true, ""},
                      CodesRow{"blankLocationRequired", "new_business", "FRESH", "  ", nullptr, false, ""},
                      // A reply that says nothing of a code leaves it free here; the back end still
                      // refuses a taken code when the business is created.
                      CodesRow{"noFlagCountsAsFree", "new_business", "FRESH", "FRESH-01", R"({"data":{"orgaCode":{}}})", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the head-office search ----

TEST_F(BusinessAdminFixture, HeadOfficeSearchWaitsForAPauseAndDropsAnswersToOlderSearches)
{
    // The pause is measured on this clock, so it has to be in place before the search object sets
    // its timer.
    fw::ScopedVirtualClock clock;
    backend.on(
        "POST", "/api/v1/businesses/search-head-offices",
        ScriptedReply::json(200, R"({"data":[{"id":"h-1","name":"Harbour Head","orgaCode":"HARBOUR","locaCode":"HARBOUR"}]})"));
    BranchParentSearch search;
    search.name.text.set(QStringLiteral("har"));
    search.scheduleSearch();
    // The first search would be due at 350 ms. Scheduling again at 200 ms starts the pause anew,
    // which moves it to 550 ms.
    clock->advance(fw::Millis(200));
    search.name.text.set(QStringLiteral("harb"));
    search.scheduleSearch();
    // This reaches 549 ms, past the first due time. The empty request log therefore proves that
    // the earlier timer was replaced, not merely that time is short.
    clock->advance(fw::Millis(349));
    EXPECT_TRUE(backend.requests().empty()) << "no search before typing pauses for 350 ms";
    clock->advance(fw::Millis(1));
    // The timer has fired at 550 ms, but the reply still comes through the event loop, so the test
    // waits for the results to fill.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !search.results.empty(); }));
    const auto sent = backend.requestsTo("POST", "/api/v1/businesses/search-head-offices");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(boost::json::parse(sent[0].body).at("name").as_string(), "harb");
    // A choice is made here so that the end of the test can check that emptying the fields takes
    // it away again.
    search.select(search.results.value().front());

    // A search in flight, then every field emptied: the old answer must not fill the list.
    search.orgaCode.text.set(QStringLiteral("HARBOUR"));
    // Started but not awaited, so its request is out while the fields change. This is the second
    // request of the test.
    auto older = search.search();
    search.name.text.set(QString());
    search.orgaCode.text.set(QString());
    // With all fields empty the search ends without a request, which is why the total stays at
    // two. It also makes the older search out of date.
    ASSERT_TRUE(testsupport::await(search.search()));
    // Awaited after the newer search, so the late answer really arrives before the lists are
    // checked.
    ASSERT_TRUE(testsupport::await(std::move(older)));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/businesses/search-head-offices").size(), 2u);
    EXPECT_TRUE(search.results.empty());
    EXPECT_FALSE(search.selected.value().has_value());
    // The older search must not leave the busy flag set even though its answer is thrown away.
    EXPECT_FALSE(search.searching.value());
}

TEST_F(BusinessAdminFixture, ANewSearchWithoutTheChosenHeadOfficeClearsTheChoice)
{
    // Three answers for three identical searches: both head offices, then h-1 alone, then h-2
    // alone. What happens to the choice depends on the results, as the search text never changes.
    backend.onSequence(
        "POST", "/api/v1/businesses/search-head-offices",
        {ScriptedReply::json(200, R"({"data":[{"id":"h-1","name":"Harbour Head"},{"id":"h-2","name":"Hill Head"}]})"),
         ScriptedReply::json(200, R"({"data":[{"id":"h-1","name":"Harbour Head"}]})"),
         ScriptedReply::json(200, R"({"data":[{"id":"h-2","name":"Hill Head"}]})")});
    BranchParentSearch search;
    search.name.text.set(QStringLiteral("h"));
    ASSERT_TRUE(testsupport::await(search.search()));
    // Chooses h-1, the first entry of the first answer.
    search.select(search.results.value().front());
    ASSERT_TRUE(testsupport::await(search.search()));
    EXPECT_TRUE(search.isSelected(search.results.value().front())) << "still among the results: kept";
    // The third answer lacks h-1, so keeping the choice would let a branch be tied to a head
    // office that is no longer listed.
    ASSERT_TRUE(testsupport::await(search.search()));
    EXPECT_FALSE(search.selected.value().has_value());
}

// A create flow that waits until the test lets it end.
struct HeldCreateFlow final : BusinessCreateFlow {
    // The test completes this to end the flow; the value given becomes the flow's result, with
    // false meaning that nothing was saved.
    fw::Completer<bool> release;
    QCoro::Task<bool> startCreateAndNavigate(QString, bool) override
    {
        // A named local lives in the coroutine's frame, so the completion lasts for the whole time
        // the flow is suspended on it.
        const fw::Completion<bool> released = release.completion();
        co_return co_await released;
    }
    QCoro::Task<std::optional<BusinessCreatePrefill>> run() override { co_return std::nullopt; }
    QCoro::Task<std::optional<OrgaLocaCodesDialogResult>> showOrgaLocaCodesDialog(QString, QString, QString, bool) override
    {
        co_return std::nullopt;
    }
};

// The side panel's source hands the panel the busy flag of the controller its list came from: set
// while that controller creates a business, clear once it ends; a fresh list comes with a fresh
// controller that is not busy.
TEST_F(BusinessAdminFixture, TheSidePanelsSourceIsBusyWhileItsControllerCreatesABusiness)
{
    signInAs(QStringLiteral("usr-9"), QStringLiteral("SYSTEM_ADMIN"));
    backend.on("GET", "/api/v1/businesses", ScriptedReply::json(200, kThreeBusinesses));
    auto held = std::make_shared<HeldCreateFlow>();
    ManageBusinessSideSource source(held);
    ASSERT_TRUE(testsupport::await(source.loadBusinesses()).has_value());
    // Kept by the test so that the flag can be watched through the create and then compared with
    // the one that follows a reload.
    const std::shared_ptr<const fw::Rx<bool>> busy = source.busy();
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->value());
    // Spawned, because startCreate does not end before the flow is released. Awaiting it here
    // would block the very line that releases it.
    fw::spawn(source.startCreate(), QStringLiteral("test.create"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(busy->value()) << "busy while the create flow runs";
    // Ends the flow without a save, so no reload of the list is called for.
    held->release.complete(false);
    // The end of the flow passes through several nested coroutines and may take more than one turn
    // of the event loop, so a few are allowed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(busy->value()) << "clear once it ends";
    ASSERT_TRUE(testsupport::await(source.loadBusinesses()).has_value());
    // Compares the pointers, not the values: both flags are clear, so equal values would prove
    // nothing.
    EXPECT_NE(source.busy(), busy) << "a fresh list comes with its own controller";
    EXPECT_FALSE(source.busy()->value());
}

// The manage-business panel's source: a refresh the back end refuses is told once (the controller's
// toast) and throws SidePanelLoadTold, so the panel keeps the rows it shows; the businesses of the
// list kept can still be opened.
TEST_F(BusinessAdminFixture, TheSidePanelsSourceKeepsTheShownListWhenARefreshFails)
{
    signInAs(QStringLiteral("usr-9"), QStringLiteral("SYSTEM_ADMIN"));
    backend.onSequence("GET", "/api/v1/businesses",
                       {ScriptedReply::json(200, kThreeBusinesses),
                        ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"Database is down"}})")});
    // The create flow is required by the constructor but never started in this test.
    ManageBusinessSideSource source(std::make_shared<HeldCreateFlow>());
    const auto first = testsupport::await(source.loadBusinesses());
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 3u);
    // Taken after the good load, so the last check can tell whether the failed refresh swapped the
    // controller.
    const std::shared_ptr<const fw::Rx<bool>> shownBusy = source.busy();
    toasts.clear();
    // Turns each way the refresh can end into a text: "rows" for a normal return, "told" for the
    // expected exception, or the message of another standard exception. The specific handler
    // stands first, because C++ takes the first one that fits.
    auto refresh = [&]() -> QCoro::Task<QString> {
        try {
            co_await source.loadBusinesses();
            co_return QStringLiteral("rows");
        } catch (const SidePanelLoadTold&) {
            co_return QStringLiteral("told");
        } catch (const std::exception& e) {
            co_return QString::fromUtf8(e.what());
        }
    };
    EXPECT_EQ(testsupport::await(refresh()), std::optional<QString>(QStringLiteral("told")));
    EXPECT_EQ(toastTexts().size(), 1) << "the failure is said once";
    EXPECT_EQ(source.busy(), shownBusy) << "the list shown keeps its controller";
}

} // namespace manage_business_test
