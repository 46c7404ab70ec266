// The business list, the create flow's dialogs and the phone code screen on screen, through the
// program's route table against the fake back end: what a system administrator and an owner see,
// the create flow from "Add New Business" to the form's arguments, and the code screen's
// countdown on the virtual clock. Screenshots in light and dark.
#include "app/core/constants/routes.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/utils/otp_utils.h"
#include "app/custom_widgets/visuals/business_row_delegate.h"
#include "app/modules/business_onboarding/business_onboarding_contract.h"
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "app/modules/manage_business/shared/bindings/manage_business_services.h"
#include "app/modules/manage_business/shared/controllers/business_phone_otp_verification_controller.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "auth/auth_screen_fixture.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>

#include <boost/json.hpp>

namespace manage_business_screens_test {

using testsupport::ScriptedReply;

// Serves both list addresses, so a test has to look at the request log to learn which was asked.
// The rows are already newest first. b-branch shares its organization code with b-main, and b-off
// has status "02" and no codes. No row carries a description, which a later test relies on.
const char* const kListed = R"({"data":[
    {"id":"b-main","name":"Harbour Grill","status":"01","createdDate":"2026-05-02T09:00:00Z","orgaCode":"HARBOUR",
     "locaCode":"HARBOUR","phoneNo":"+923001112223","addressInfo":{"address":"14 Quay Street, Harbour District"}},
    {"id":"b-branch","name":"Harbour Grill Marina","status":"01","createdDate":"2026-03-01T09:00:00Z","orgaCode":"HARBOUR",
     "locaCode":"HARBOUR-02","phoneNo":"+923001112224","addressInfo":{"address":"Marina Walk 3"}},
    {"id":"b-off","name":"Old Mill Cafe","status":"02","createdDate":"2025-03-15T09:00:00Z",
     "addressInfo":{"address":"Mill Road 7"}}],"meta":{"pagination":{"page":1,"totalPages":1}}})";

// Opens real routes on the test's navigator and finds widgets by object name. Controllers are
// fetched from the registry, because the screens use the ones that live there.
class ManageBusinessScreens : public authtest::AuthScreenTest {
protected:
    Setting setting() const override { return {.largeScreen = true, .pageFrame = false}; }
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone. Without this check
        // the lines below would go on with a fixture that is only half built.
        if (HasFatalFailure())
            return;
        // Registers the module's services before a route is opened, since the tests and screens
        // look them up in this registry.
        wireManageBusinessServices(&registry());
        // The expiry dates lie far ahead, so the tokens do not run out on the day the tests are
        // run.
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(QStringLiteral("acc-1"), QStringLiteral("ref-1"),
                                                                                QStringLiteral("2099-01-01T00:00:00Z"),
                                                                                QStringLiteral("2099-02-01T00:00:00Z"))));
        // Default replies for both lists. A test that needs another answer registers it again for
        // the same address, and the later one counts.
        backend().on("GET", "/api/v1/businesses", ScriptedReply::json(200, kListed));
        backend().on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, kListed));
    }
    // Stores the user straight into the session, without a login request. The role is the part
    // that varies; the id stays usr-1.
    void signInAs(const QString& role)
    {
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.name = QStringLiteral("Ayla Noor");
        user.role = role;
        user.status = QStringLiteral("01");
        Session::storeLoggedInUser(user);
    }
    // The system administrator's business form opened, with the arguments it was given.
    bool formOpened()
    {
        // This check also has an effect: on the first call that finds the form's route it copies
        // the arguments into `formArguments`. It is used as a wait condition, so the test can read
        // them as soon as the wait ends.
        if (navigator().currentRoute() != Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB)
            return false;
        formArguments = navigator().arguments();
        return true;
    }
    // Looked up on every call and not kept, because the controller need not exist before its
    // screen is opened. The result can be null, which callers that wait for the screen test first.
    std::shared_ptr<ManageBusinessController> controller() { return registry().find<ManageBusinessController>(); }
    // Sign in before calling this, since the role decides which list is loaded. The ASSERT needs a
    // void function and, on failure, leaves this helper but not the calling test.
    void openList()
    {
        navigator().offAllNamed(Routes::MANAGE_BUSINESS);
        // The null test comes first, so the flag is not read before the route has made its
        // controller.
        ASSERT_TRUE(settleUntil([this] { return controller() && !controller()->isLoading.value(); }));
        // The load may have ended in the last pass of the wait: the page builds its rows or its
        // empty state after it.
        QCoreApplication::processEvents();
    }
    // Reads the ids from the list's model, so it tells what the view holds and in which order, not
    // what the controller has.
    QStringList rowIds()
    {
        QStringList ids;
        const QAbstractItemModel* model = find<QListView>(QStringLiteral("manageBusinessList"))->model();
        // Rows for which the delegate finds no business are passed over, so the result can be
        // shorter than rowCount().
        for (int r = 0; r < model->rowCount(); ++r)
            if (const Business* b = BusinessRowDelegate::businessAt(model->index(r, 0)))
                ids << b->id;
        return ids;
    }
    // A copy of the last form arguments seen by formOpened(). It keeps its value between openings,
    // so a test that opens the form more than once has to reset it.
    std::any formArguments;
};

TEST_F(ManageBusinessScreens, TheSystemAdministratorSeesEveryBusinessAndTheAddButton)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    // Makes b-main the current business before the list opens, so the list is drawn with one of
    // its rows as the default.
    Business current = Business::empty(BusinessConfigDefaults::builtIn());
    current.id = QStringLiteral("b-main");
    SharedPrefQuery::setBusinessAsDefault(current);
    openList();
    EXPECT_EQ(rowIds(), (QStringList{"b-main", "b-branch", "b-off"}));
    EXPECT_TRUE(shown(QStringLiteral("manageBusinessAdd")));
    // The system administrator's rows come from the full list, so the list of own businesses must
    // not be asked at all.
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/users/my-businesses").size(), 0u);
    // The shell's refresh of the open screen reloads the list.
    EXPECT_EQ(testsupport::await(RouteScreenRefresh::refreshIfCurrent(Routes::MANAGE_BUSINESS)), std::optional<bool>(true));
    // The reloaded rows, not the skeleton of the reload still under way.
    ASSERT_TRUE(settleUntil([this] {
        // Two requests are the one from opening the page and the one from the refresh. The loading
        // flag is tested as well, because the request is logged before its reply has been worked
        // in.
        return backend().requestsTo("GET", "/api/v1/businesses").size() == 2u && !controller()->isLoading.value();
    }));
    settle();
    screenshot(QStringLiteral("manage_business_list_light"));
    setDark(true);
    screenshot(QStringLiteral("manage_business_list_dark"));
    // Back to light, so the steps that follow do not run in the dark theme.
    setDark(false);
    // "marina" fits "Harbour Grill Marina" and neither of the other two names, so one row has to
    // remain.
    type(QStringLiteral("manageBusinessSearchInput"), QStringLiteral("marina"));
    settle();
    EXPECT_EQ(find<QListView>(QStringLiteral("manageBusinessList"))->model()->rowCount(), 1);
}

TEST_F(ManageBusinessScreens, AnOwnerSeesTheirOwnWithoutAddAndNoRowsOnAnEmptyList)
{
    signInAs(QStringLiteral("SUPER_ADMIN"));
    // Takes the place of the reply from SetUp, so this owner has no businesses. It has to be
    // registered before the page opens and loads.
    backend().on("GET", "/api/v1/users/my-businesses", ScriptedReply::json(200, R"({"data":[]})"));
    openList();
    EXPECT_FALSE(shown(QStringLiteral("manageBusinessAdd")));
    EXPECT_TRUE(shown(QStringLiteral("manageBusinessEmpty")));
    // An owner must never cause a request for the full list, not even when their own comes back
    // empty.
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/businesses").size(), 0u);
    screenshot(QStringLiteral("manage_business_empty_owner"));
}

TEST_F(ManageBusinessScreens, AddNewBusinessAsksTheModeAndCodesThenOpensTheFormInCreateMode)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    // The organization code is free but the location code is taken, so the first complete attempt
    // has to fail on the second field.
    backend().on("GET", "/api/v1/businesses/check-codes",
                 ScriptedReply::json(200, R"({"data":{"orgaCode":{"available":true},"locaCode":{"available":false}}})"));
    openList();
    click(QStringLiteral("manageBusinessAdd"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("createModeDialog")); }));
    screenshot(QStringLiteral("create_flow_mode_light"));
    click(QStringLiteral("createModeNewBusiness"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("orgaLocaCodesDialog")); }));
    // Continues with both fields blank. The dialog has to stay, because the next steps type into
    // it.
    click(QStringLiteral("orgaLocaContinue"));
    settle();
    screenshot(QStringLiteral("create_flow_codes_required_light"));
    type(QStringLiteral("orgaLocaDialogOrgaInput"), QStringLiteral("FRESH"));
    type(QStringLiteral("orgaLocaDialogLocaInput"), QStringLiteral("DEMO-01"));
    click(QStringLiteral("orgaLocaContinue"));
    // The toast is the sign that the reply has arrived; checking the dialog earlier would pass
    // before the codes had been refused.
    ASSERT_TRUE(settleUntil([this] { return toastText().contains(QStringLiteral("Location code is already in use")); }));
    EXPECT_TRUE(shown(QStringLiteral("orgaLocaCodesDialog"))) << "a taken code keeps the dialog open with what was typed";
    setDark(true);
    screenshot(QStringLiteral("create_flow_codes_taken_dark"));
    setDark(false);
    // Both codes are free from now on, so the same open dialog can be sent again and succeed.
    backend().on("GET", "/api/v1/businesses/check-codes",
                 ScriptedReply::json(200, R"({"data":{"orgaCode":{"available":true},"locaCode":{"available":true}}})"));
    auto* loca = find<QLineEdit>(QStringLiteral("orgaLocaDialogLocaInput"));
    EXPECT_EQ(loca->text(), QStringLiteral("DEMO-01"));
    // Typing adds to what a field holds, so without clearing it the code would become
    // "DEMO-01FRESH".
    loca->clear();
    type(QStringLiteral("orgaLocaDialogLocaInput"), QStringLiteral("FRESH"));
    click(QStringLiteral("orgaLocaContinue"));
    // The codes FRESH and FRESH are equal, which is allowed for a new business, so the flow goes
    // on to the form.
    ASSERT_TRUE(settleUntil([this] { return formOpened(); }));
    EXPECT_TRUE(BusinessOnboardingArgs::isCreateOf(formArguments, false));
    const auto prefill = BusinessCreatePrefill::fromArguments(formArguments);
    ASSERT_TRUE(prefill.has_value());
    EXPECT_TRUE(prefill->isNewBusiness());
    EXPECT_EQ(prefill->orgaCode(), QStringLiteral("FRESH"));
    EXPECT_EQ(prefill->locaCode(), QStringLiteral("FRESH"));
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument type ends in the plain assertion below.
    const auto* map = std::any_cast<fw::ArgMap>(&formArguments);
    ASSERT_NE(map, nullptr);
    // A new business has no parent, and the key must be missing altogether, not present with an
    // empty value.
    EXPECT_EQ(map->count(BusinessOnboardingArgs::kCreateParentBusinessId), 0u);
    EXPECT_EQ(map->count(BusinessOnboardingArgs::kFromSystemAdminBusinessList), 0u);
    const auto business = BusinessOnboardingArgs::businessOf(formArguments);
    ASSERT_TRUE(business.has_value());
    // The chosen code is found in the business handed to the form as well as in the prefill, and
    // the two must agree.
    EXPECT_EQ(business->orgaCode, QStringLiteral("FRESH"));

    // The form reports a save: the list loads again.
    const size_t before = backend().requestsTo("GET", "/api/v1/businesses").size();
    // Closing the form with this result resumes the create flow that has been waiting since the
    // click on the add button.
    navigator().back(BusinessOnboardingResult::savedResult());
    // Compares with the count taken just before, so the load from opening the page is not mistaken
    // for the reload.
    ASSERT_TRUE(settleUntil([&] { return backend().requestsTo("GET", "/api/v1/businesses").size() > before; }));
    // Waits for the controller to finish opening, so the flow is not still running when the
    // fixture is taken down.
    ASSERT_TRUE(settleUntil([this] { return controller() && !controller()->isOpening.value(); }));
}

TEST_F(ManageBusinessScreens, ABranchFindsItsHeadOfficeAndKeepsItsOrganizationCode)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    backend().on("POST", "/api/v1/businesses/search-head-offices",
                 ScriptedReply::json(200, R"({"data":[{"id":"b-main","name":"Harbour Grill","orgaCode":"HARBOUR",
                     "locaCode":"HARBOUR","phoneNo":"+923001112223"}]})"));
    // Answers for the location code alone, as a branch takes its organization code from the head
    // office and does not ask about it.
    backend().on("GET", "/api/v1/businesses/check-codes",
                 ScriptedReply::json(200, R"({"data":{"locaCode":{"available":true}}})"));
    openList();
    click(QStringLiteral("manageBusinessAdd"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("createModeDialog")); }));
    click(QStringLiteral("createModeBranch"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("branchParentSearchDialog")); }));
    screenshot(QStringLiteral("create_flow_branch_search_empty_light"));
    // Continues before a head office is chosen. The flow must stop with a message, since a branch
    // cannot be created without its parent.
    click(QStringLiteral("branchSearchContinue"));
    ASSERT_TRUE(settleUntil([this] { return toastText().contains(QStringLiteral("Select the head office")); }));
    type(QStringLiteral("branchSearchNameInput"), QStringLiteral("harbour"));
    // Typing only schedules the search. The 350 ms pause runs on the virtual clock, so without
    // this step no request would be sent and the results would stay empty.
    clock().advance(fw::Millis(350));
    auto* results = find<QListView>(QStringLiteral("branchSearchResults"));
    // Waits for the list to be visible as well as filled, because the click below needs a row that
    // has been laid out.
    ASSERT_TRUE(settleUntil([&] { return results->isVisible() && results->model()->rowCount() == 1; }));
    // Item views take mouse events on their viewport, and visualRect() gives the row's place in
    // viewport coordinates, so the click goes there and not to the list widget itself.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(results->model()->index(0, 0)).center());
    settle();
    setDark(true);
    screenshot(QStringLiteral("create_flow_branch_search_dark"));
    setDark(false);
    click(QStringLiteral("branchSearchContinue"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("orgaLocaCodesDialog")); }));
    screenshot(QStringLiteral("create_flow_branch_codes_light"));
    // Only the location code is typed. HARBOUR-03 differs from the organization code HARBOUR,
    // which the branch rule demands.
    type(QStringLiteral("orgaLocaDialogLocaInput"), QStringLiteral("HARBOUR-03"));
    click(QStringLiteral("orgaLocaContinue"));
    ASSERT_TRUE(settleUntil([this] { return formOpened(); }));
    const auto prefill = BusinessCreatePrefill::fromArguments(formArguments);
    ASSERT_TRUE(prefill.has_value());
    EXPECT_TRUE(prefill->isBranch());
    EXPECT_EQ(prefill->orgaCode(), QStringLiteral("HARBOUR"));
    EXPECT_EQ(prefill->locaCode(), QStringLiteral("HARBOUR-03"));
    // The id of the row that was clicked, carried through the codes dialog into the form's
    // arguments.
    EXPECT_EQ(prefill->parentBusinessId(), QStringLiteral("b-main"));
    const auto sent = backend().requestsTo("GET", "/api/v1/businesses/check-codes");
    ASSERT_EQ(sent.size(), 1u);
    // Nothing found means that the request did not name the organization code.
    EXPECT_EQ(sent[0].target.find("orgaCode"), std::string::npos);
}

TEST_F(ManageBusinessScreens, ACreateAskedForByTheRouteStartsAfterTheFirstSuccessfulLoadOnce)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    // The first load fails and the second succeeds, which separates "after the first load" from
    // "after the first successful load".
    backend().onSequence("GET", "/api/v1/businesses",
                         {ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"Try later"}})"),
                          ScriptedReply::json(200, kListed)});
    // The route argument asks for a create as soon as the list is there. No click on the add
    // button takes place in this test.
    navigator().offAllNamed(Routes::MANAGE_BUSINESS, fw::ArgMap{{ManageBusinessController::kNavigateToBusinessCreation, true}});
    ASSERT_TRUE(settleUntil([this] { return controller() && !controller()->isLoading.value(); }));
    EXPECT_FALSE(shown(QStringLiteral("createModeDialog"))) << "not after a failed load";
    // The request to create has to survive the failed load, so that this refresh, the first good
    // load, can carry it out.
    click(QStringLiteral("manageBusinessRefresh"));
    ASSERT_TRUE(settleUntil([this] { return shown(QStringLiteral("createModeDialog")); }));
    click(QStringLiteral("createFlowDialogClose"));
    // Waits for the controller as well as the dialog: the next step needs the cancelled create to
    // be over, not merely out of sight.
    ASSERT_TRUE(settleUntil([this] { return !shown(QStringLiteral("createModeDialog")) && !controller()->isOpening.value(); }));
    click(QStringLiteral("manageBusinessRefresh"));
    // The third request follows the failed load and the first good one. Closing the dialog saved
    // nothing and so adds none.
    ASSERT_TRUE(settleUntil([this] { return backend().requestsTo("GET", "/api/v1/businesses").size() == 3u; }));
    // Gives a second dialog time to appear; without it the check below could pass merely because
    // it looked too early.
    settle();
    EXPECT_FALSE(shown(QStringLiteral("createModeDialog"))) << "once only";
}

// A row opens the form with the full record, read by its id: a failed read says so and opens
// nothing; the form closed without a save leaves the list as it was, closed after a save reloads it.
TEST_F(ManageBusinessScreens, ARowOpensTheFormWithItsFullRecordAndOnlyASaveReloadsTheList)
{
    signInAs(QStringLiteral("SYSTEM_ADMIN"));
    // Replies for reading a single record by its id, apart from the list's address. The first read
    // fails and the second brings a description that the list rows lack.
    backend().onSequence("GET", "/api/v1/businesses/b-branch",
                         {ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER","message":"Try later"}})"),
                          ScriptedReply::json(200, R"({"data":{"id":"b-branch","name":"Harbour Grill Marina","status":"01",)"
                                                   R"("orgaCode":"HARBOUR","locaCode":"HARBOUR-02","description":"By the water"}})")});
    openList();
    // A copy, so the row stays valid when the controller replaces its list on a reload.
    const Business row = controller()->visibleBusinesses.value().at(1);
    ASSERT_EQ(row.id, QStringLiteral("b-branch"));
    // The number of list reads so far; the loop checks its counts against this one.
    const size_t listReads = backend().requestsTo("GET", "/api/v1/businesses").size();

    // Spawned and not awaited, because a successful updateRecord stays pending until the form is
    // closed, and the test has to close it.
    fw::spawn(controller()->updateRecord(row), QStringLiteral("test.open"));
    ASSERT_TRUE(settleUntil([this] {
        return toastText().contains(QStringLiteral("Could not load full business details. Please check your connection and try again."));
    })) << toastText().toStdString();
    // The toast can appear while the controller is still opening, so the next attempt waits until
    // the flag is clear.
    ASSERT_TRUE(settleUntil([this] { return !controller()->isOpening.value(); }));
    EXPECT_EQ(navigator().currentRoute(), Routes::MANAGE_BUSINESS);

    // The pass without a save comes first, so the expected number of list reads is the starting
    // count, then that count plus one.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "closed after a save" : "closed without a save");
        if (saved) {
            // The two scripted replies have been used by the failed read and the first pass, so
            // the second pass gets one of its own.
            backend().on("GET", "/api/v1/businesses/b-branch",
                         ScriptedReply::json(200, R"({"data":{"id":"b-branch","name":"Harbour Grill Marina","status":"01",)"
                                                  R"("orgaCode":"HARBOUR","locaCode":"HARBOUR-02","description":"By the water"}})"));
        }
        // Forgets the arguments of the pass before, so the checks below cannot succeed on old
        // values.
        formArguments.reset();
        fw::spawn(controller()->updateRecord(row), QStringLiteral("test.open"));
        ASSERT_TRUE(settleUntil([this] { return formOpened(); }));
        const auto* args = std::any_cast<fw::ArgMap>(&formArguments);
        ASSERT_NE(args, nullptr);
        // This form of any_cast throws on another type, so the argument must be stored as a plain
        // bool.
        EXPECT_FALSE(std::any_cast<bool>(args->at(BusinessOnboardingArgs::kIsCreate)));
        // The list's row for b-branch has no description, so this text can have come from the read
        // by id and nowhere else.
        EXPECT_EQ(std::any_cast<Business>(args->at(BusinessOnboardingArgs::kBusiness)).description, QStringLiteral("By the water"))
            << "the full record, not the list's summary";
        navigator().back(saved ? BusinessOnboardingResult::savedResult() : BusinessOnboardingResult::nothingSaved());
        // Both flags are needed: after a save the reload may still be under way, and the count
        // should be taken when everything has ended.
        ASSERT_TRUE(settleUntil([this] { return !controller()->isOpening.value() && !controller()->isLoading.value(); }));
        // Reads of /businesses/b-branch go to another path and are not counted, so the difference
        // is the reload alone.
        EXPECT_EQ(backend().requestsTo("GET", "/api/v1/businesses").size(), listReads + (saved ? 1u : 0u));
    }
}

TEST_F(ManageBusinessScreens, TheSidePanelListsOpensAndAddsThroughItsOwnController)
{
    signInAs(QStringLiteral("SUPER_ADMIN"));
    // The source is taken from the registry as it was wired in SetUp, so this covers the wiring
    // too. No screen is opened; the source has to load its rows without one.
    auto source = registry().find<ManageBusinessSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isSystemAdmin());
    const auto rows = testsupport::await(source->loadBusinesses());
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ(rows->front().id, QStringLiteral("b-main"));
    // The second line of a row is the address text taken out of the business's addressInfo.
    EXPECT_EQ(rows->front().subtitle, QStringLiteral("14 Quay Street, Harbour District"));
    // The last row is b-off, whose status "02" has to reach the panel as the inactive flag.
    EXPECT_TRUE(rows->back().inactive);
    // An owner's add says who creates businesses; an inactive business does not open.
    ASSERT_TRUE(testsupport::await(source->startCreate()));
    EXPECT_TRUE(toastText().contains(QStringLiteral("Business creation is managed by system admin.")));
    // The call ends normally although nothing opens. The route is unchanged and the record was not
    // read, so the inactive rule is applied before any request.
    ASSERT_TRUE(testsupport::await(source->openForEdit(rows->back())));
    EXPECT_NE(navigator().currentRoute(), Routes::BUSINESS_ONBOARDING_WEB);
    EXPECT_TRUE(backend().requestsTo("GET", "/api/v1/businesses/b-off").empty());
}

TEST_F(ManageBusinessScreens, ThePhoneCodeScreenCountsDownAndChecksTheSixthDigit)
{
    signInAs(QStringLiteral("SUPER_ADMIN"));
    OtpSession session;
    session.sessionId = QStringLiteral("otp-1");
    session.phoneNumber = QStringLiteral("+923001234567");
    // Stored before the route opens, because the screen takes the masked number, and later the
    // session to check against, from this entry.
    AppSharedPreferences::putString(OtpUtils::kSessionKey, prefs_json::serialize(session.toMap()));
    backend().on("POST", "/api/v1/integrations/sms/otp/verify", ScriptedReply::json(200, R"({"data":{"verified":true}})"));
    navigator().offAllNamed(Routes::PATH_BUSINESS_CREATE_UPDATE_OTP_VERIFICATION);
    settle();
    auto c = registry().find<BusinessPhoneOtpVerificationController>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(find<QLabel>(QStringLiteral("businessOtpDescription"))
                    ->text()
                    .endsWith(QStringLiteral("+\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u20224567")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("businessOtpCountdown"))->text(), QStringLiteral("1 : 0"));
    // Five digits, one short of a full code. The check starts by itself on the sixth, so nothing
    // may be sent yet.
    type(QStringLiteral("businessOtpFieldInput"), QStringLiteral("12345"));
    settle();
    screenshot(QStringLiteral("business_otp_light"));
    // Runs the whole minute on the virtual clock, with the unfinished code still in the field.
    clock().advance(fw::Millis(60'000));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("businessOtpCountdown"))->text(), QStringLiteral("0 : 0"));
    EXPECT_TRUE(c->isResendEnabled.value());
    setDark(true);
    screenshot(QStringLiteral("business_otp_expired_dark"));
    setDark(false);
    // Neither the five digits nor the end of the countdown may send a request.
    EXPECT_TRUE(backend().requestsTo("POST", "/api/v1/integrations/sms/otp/verify").empty());
    // Added to the five already there, this makes 123456 and starts the check without a button.
    // The countdown has ended by now, and the code is still sent.
    type(QStringLiteral("businessOtpFieldInput"), QStringLiteral("6"));
    ASSERT_TRUE(settleUntil([&] { return c->isVerified.value(); }));
    // Exactly one request: completing the code must not start the check twice.
    EXPECT_EQ(backend().requestsTo("POST", "/api/v1/integrations/sms/otp/verify").size(), 1u);
    // The field is emptied once the code is accepted, and emptying it does not count as new input
    // to check.
    EXPECT_TRUE(c->otpController.text.value().isEmpty());
}

} // namespace manage_business_screens_test
