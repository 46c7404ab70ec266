/*
 * Runs the save of the change-PIN and create-PIN controllers against scripted replies to one
 * user's PUT. Two tables of PinRow feed the input checks: a row ends either in one toast with
 * nothing sent, or in one request that carries only the new PIN, followed by a success dialog. The
 * remaining tests look at what surrounds the request, namely when the stored hash changes, what
 * the closed screen returns, and what a refusal, an early close or a second press does. They all
 * start from the same signed-in user, whose id is both in the request path and the key of the hash
 * in PinVault.
 */
#include "app/core/session/pin_hash.h"
#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"
#include "app/modules/settings/create_pin_code/shared/controllers/create_pin_code_controller.h"
#include "auth/auth_fixture.h"
#include "framework/async.h"
#include "app/core/session/session.h"

namespace {

using authtest::AuthFixture;

// Ends in the id that SetUp signs in and that the tests pass to PinVault. Change them together, or
// the scripted reply and the stored hash no longer belong to the user being saved.
const char* const kUserPath = "/api/v1/users/usr-1";
const char* const kSaved = R"({"data":{"id":"usr-1","name":"Ayla"}})";

// One set of inputs and its outcome, shared by both screens. The create table leaves oldPin empty
// and pinKnown false, as its test reads neither.
struct PinRow {
    const char* name;
    const char* oldPin; // ignored by the create screen
    const char* newPin;
    const char* confirmPin;
    bool pinKnown;     // this device holds a hash of the user's PIN "111111"
    const char* toast; // "" when the save goes ahead
};

// Also serves plain TEST_F tests through the PinSave alias below. That works only as long as
// nothing in here calls GetParam(), which is valid in parameterised tests alone.
class PinChecks : public AuthFixture, public ::testing::WithParamInterface<PinRow> {
protected:
    void SetUp() override
    {
        AuthFixture::SetUp();
        signedIn(QStringLiteral("usr-1"));
        // The default is an accepted save. Tests that need a slow or refused one script the same
        // path again after this.
        backend.on("PUT", kUserPath, testsupport::ScriptedReply::json(200, kSaved));
    }

    // Runs the screen's Save and returns the bodies sent.
    std::vector<boost::json::value> save(PinCodeControllerBase& controller)
    {
        // An expectation and not an assertion, because GoogleTest's fatal assertions need a
        // function that returns void.
        EXPECT_TRUE(testsupport::await(controller.validatePinAndNavigate()));
        std::vector<boost::json::value> bodies;
        for (const auto& r : backend.requestsTo("PUT", kUserPath))
            bodies.push_back(bodyOf(r));
        return bodies;
    }
};

// Adds nothing but a suite name of its own, so that the change and create tables each run only
// against their own test.
class ChangePinChecks : public PinChecks {};

TEST_P(ChangePinChecks, RefuseInOrderOrSendOnlyTheNewPin)
{
    const PinRow& row = GetParam();
    // Without this step the vault holds no hash for the user, and even the right old PIN is
    // refused as not matching.
    if (row.pinKnown)
        PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    ChangePinCodeController controller(dialogs);
    controller.oldPin.input(QString::fromLatin1(row.oldPin));
    controller.newPin.input(QString::fromLatin1(row.newPin));
    controller.confirmPin.input(QString::fromLatin1(row.confirmPin));
    const auto bodies = save(controller);
    // An empty string, whose first character is the terminator, marks a row that must go through.
    // Any other text is the one toast expected.
    if (*row.toast) {
        EXPECT_EQ(toastTexts(), QStringList{QString::fromUtf8(row.toast)}) << toastTexts().join(u'|').toStdString();
        EXPECT_TRUE(bodies.empty());
        EXPECT_TRUE(dialogs->shown.isEmpty());
        return;
    }
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(u'|').toStdString();
    ASSERT_EQ(bodies.size(), 1u);
    // The whole object is compared, so the old PIN or the confirmation slipping into the body
    // would fail here.
    EXPECT_EQ(bodies[0], (boost::json::object{{"pinCode", row.newPin}})) << "nothing but the new PIN";
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("success: Pin code updated successfully")});
}

// The rows follow the order of the checks, mostly with one wrong input each. "222222" with empty
// new fields shows that the old PIN is compared before the new ones are looked at, and "11111"
// gets the message about its form, not the one about a mismatch. Using the old PIN again as the
// new one is allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangePinChecks,
    ::testing::Values(
        PinRow{"EmptyOldPin", "", "333333", "333333", true, "Please input and then proceed"},
        PinRow{"ShortOldPin", "11111", "333333", "333333", true, "Please enter valid old pin code"},
        PinRow{"WrongOldPinBeforeEmptyNewFields", "222222", "", "", true, "Pin code did not match with your old pin code"},
        PinRow{"NoPinKnownHereDoesNotMatch", "111111", "333333", "333333", false,
               "Pin code did not match with your old pin code"},
        PinRow{"EmptyNewPin", "111111", "", "333333", true, "Please input and then proceed"},
        PinRow{"ShortNewPin", "111111", "33333", "333333", true, "Please enter valid new pin code"},
        PinRow{"EmptyConfirmation", "111111", "333333", "", true, "Please input and then proceed"},
        PinRow{"ShortConfirmation", "111111", "333333", "33333", true, "Please enter valid confirm pin code"},
        PinRow{"NewAndConfirmationDiffer", "111111", "333333", "444444", true, "New and Confirm pin codes dit not match"},
        PinRow{"SamePinAgainIsAccepted", "111111", "111111", "111111", true, ""},
        PinRow{"NewPinIsSaved", "111111", "333333", "333333", true, ""}),
    [](const ::testing::TestParamInfo<PinRow>& info) { return std::string(info.param.name); });

class CreatePinChecks : public PinChecks {};

TEST_P(CreatePinChecks, RefuseInOrderOrSendOnlyTheNewPin)
{
    const PinRow& row = GetParam();
    CreatePinCodeController controller(dialogs);
    controller.newPin.input(QString::fromLatin1(row.newPin));
    controller.confirmPin.input(QString::fromLatin1(row.confirmPin));
    const auto bodies = save(controller);
    if (*row.toast) {
        EXPECT_EQ(toastTexts(), QStringList{QString::fromUtf8(row.toast)}) << toastTexts().join(u'|').toStdString();
        EXPECT_TRUE(bodies.empty());
        return;
    }
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], (boost::json::object{{"pinCode", row.newPin}}));
    EXPECT_EQ(dialogs->shown, QStringList{QStringLiteral("success: Pin code created successfully")});
}

// "12345" against "123456" is both too short and different, and the toast about the short PIN
// shows that the length is checked before the two are compared.
INSTANTIATE_TEST_SUITE_P(
    Table, CreatePinChecks,
    ::testing::Values(PinRow{"BothEmpty", "", "", "", false, "Please input and then proceed"},
                      PinRow{"ConfirmationEmpty", "", "123456", "", false, "Please input and then proceed"},
                      PinRow{"ShortNewPin", "", "12345", "123456", false, "Please enter valid pin code"},
                      PinRow{"ShortConfirmation", "", "123456", "12345", false, "Please enter valid confirm pin code"},
                      PinRow{"TheTwoDiffer", "", "123456", "654321", false, "New and Confirm pin codes dit not match"},
                      PinRow{"Saved", "", "123456", "123456", false, ""}),
    [](const ::testing::TestParamInfo<PinRow>& info) { return std::string(info.param.name); });

using PinSave = PinChecks;

TEST_F(PinSave, TheHashChangesAsSoonAsTheServerAcceptsAndOkClosesTheScreenWithItsResult)
{
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    auto screen = navigator.toNamed<fw::ArgMap>(QStringLiteral("/screen"));
    bool newPinKnownWhenDialogOpened = false;
    // Records the state of the vault at the moment the dialog appears. Checking only at the end
    // could not tell whether the new hash was stored before or after it.
    dialogs->onSuccessShown = [&] {
        newPinKnownWhenDialogOpened = PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("333333"));
    };
    ChangePinCodeController controller(dialogs);
    controller.oldPin.input(QStringLiteral("111111"));
    controller.newPin.input(QStringLiteral("333333"));
    controller.confirmPin.input(QStringLiteral("333333"));
    ASSERT_EQ(save(controller).size(), 1u);

    EXPECT_TRUE(newPinKnownWhenDialogOpened);
    EXPECT_FALSE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("111111")));
    EXPECT_EQ(stackText(), QStringLiteral("/home"));
    ASSERT_TRUE(screen.isReady());
    const fw::RouteOutcome<fw::ArgMap> result = screen.outcome();
    ASSERT_TRUE(result.hasValue());
    // The waiting caller gets a map whose "result" entry is true, and it can tell from this that
    // the PIN was saved.
    EXPECT_EQ(std::any_cast<bool>(result.value->at(QStringLiteral("result"))), true);
}

TEST_F(PinSave, AScreenClosedWhileTheSaveRunsStillKeepsTheAcceptedPin)
{
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, kSaved);
    // Leaves a gap between the arrival of the request and its answer, in which the controller can
    // be let go.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("PUT", kUserPath, slow);
    auto controller = std::make_shared<ChangePinCodeController>(dialogs);
    controller->oldPin.input(QStringLiteral("111111"));
    controller->newPin.input(QStringLiteral("333333"));
    controller->confirmPin.input(QStringLiteral("333333"));
    auto saving = fw::SharedTask<void>(controller->validatePinAndNavigate());
    // The old PIN is checked off the UI thread first; the screen closes once the save is sent.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !backend.requestsTo("PUT", kUserPath).empty(); }));
    // Drops the test's own reference while the save is still waiting for its answer, as closing
    // the screen would. The accepted PIN must reach the vault all the same, or the device would go
    // on asking for the old one.
    controller.reset();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saving.isReady(); }));
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("333333")));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << "nothing of the closed screen is shown";
}

TEST_F(PinSave, ARefusalShowsTheServersMessageAndChangesNothingHere)
{
    const struct {
        const char* name;
        int status;
        const char* body;
        const char* toast;
    } rows[] = {
        {"refused with a message", 422, R"({"error":{"code":"PIN_REUSED","message":"This PIN cannot be used."}})",
         "This PIN cannot be used."},
        {"server error", 500, R"({"error":{"code":"INTERNAL_SERVER_ERROR","message":""}})",
         "The server is having trouble right now. Please try again shortly."},
    };
    // Stored once for both rows. The second row can only get as far as the server if the refusal
    // in the first left this hash alone.
    PinVault::remember(QStringLiteral("usr-1"), QStringLiteral("111111"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Toasts add up in a list, so the first row's text would otherwise still be there when the
        // second row compares the whole list.
        toasts.clear();
        backend.on("PUT", kUserPath, testsupport::ScriptedReply::json(row.status, row.body));
        (void)navigator.offAllNamed(QStringLiteral("/screen"));
        ChangePinCodeController controller(dialogs);
        controller.oldPin.input(QStringLiteral("111111"));
        controller.newPin.input(QStringLiteral("333333"));
        controller.confirmPin.input(QStringLiteral("333333"));
        EXPECT_TRUE(testsupport::await(controller.validatePinAndNavigate()));
        EXPECT_EQ(toastTexts(), QStringList{QString::fromUtf8(row.toast)}) << toastTexts().join(u'|').toStdString();
        EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("111111")));
        EXPECT_TRUE(dialogs->shown.isEmpty());
        EXPECT_EQ(stackText(), QStringLiteral("/screen"));
        }
}

TEST_F(PinSave, ASecondSaveWhileOneRunsIsNotRefusedAndNoUserSendsNothing)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(200, kSaved);
    // Long enough for the second save to start while the first still waits for its reply.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("PUT", kUserPath, slow);
    CreatePinCodeController controller(dialogs);
    controller.newPin.input(QStringLiteral("123456"));
    controller.confirmPin.input(QStringLiteral("123456"));
    // The PIN update sets a value, so the same press again only sets it once more.
    auto first = fw::SharedTask<void>(controller.validatePinAndNavigate());
    auto second = fw::SharedTask<void>(controller.validatePinAndNavigate());
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady() && second.isReady(); }));
    const auto sent = backend.requestsTo("PUT", kUserPath);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent)
        EXPECT_EQ(boost::json::parse(request.body), (boost::json::object{{"pinCode", "123456"}}));

    // Signed out meanwhile: the save fails before any request.
    Session::storeLoggedInUser(User::empty());
    // Forgets the two saves above, so that the empty list at the end speaks only for the attempt
    // without a user.
    backend.clearRequests();
    toasts.clear();
    ASSERT_TRUE(testsupport::await(controller.validatePinAndNavigate()));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("user id required")});
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
