/*
 * Drives the mobile and desktop sign-in controllers without their views: text goes into the form
 * fields, the submit is awaited, and the toasts, field errors and recorded requests are compared.
 * SignInScreen hides which of the two controllers is in use, so one test body can run over both. A
 * table covers single submits; the tests after it cover repeated and overlapping submits, what is
 * stored after an accepted PIN, the switch between password and PIN, and the back button. The back
 * end and the toasts are shared by all rounds of a test, so loops that count them clear them
 * first.
 */
#include "app/core/constants/translation_keys.h"
#include "app/core/session/pin_hash.h"
#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "app/core/storage/box_value.h"
#include "auth/auth_fixture.h"
#include "framework/async.h"

namespace {

using authtest::AuthFixture;

// One sign-in screen's controller, mobile or desktop, reached through what both share.
struct SignInScreen {
    // Shares ownership of the controller with the submit closure, which captured the same pointer.
    std::shared_ptr<BaseLoginFlowController> flow;
    // Points into the controller that flow holds, so it is good only as long as flow or submit is
    // alive.
    LoginFormState* form = nullptr;
    std::function<QCoro::Task<void>()> submit;

    // Builds one controller and exposes it three ways: as the flow base, as the form state and as
    // a submit call. The two controller types are used through these shared parts, and the submit
    // is wrapped in a closure because it is called on the concrete type.
    static SignInScreen make(bool mobile, std::any arguments = {})
    {
        SignInScreen s;
        if (mobile) {
            auto c = std::make_shared<LoginOptionsMobController>(fw::Registry::instance().require<LoginUsersApi>(),
                                                                 std::move(arguments),
                                                                 fw::Registry::instance().find<DesktopUpdateGate>());
            s.flow = c;
            s.form = c.get();
            s.submit = [c] { return c->submitStaffLoginFromFields(); };
        } else {
            auto c = std::make_shared<LoginStep0OptionsWebController>(fw::Registry::instance().require<LoginUsersApi>(),
                                                                      std::move(arguments),
                                                                      fw::Registry::instance().find<DesktopUpdateGate>());
            s.flow = c;
            s.form = c.get();
            s.submit = [c] { return c->submitStaffLoginFromFields(); };
        }
        return s;
    }
};

// The message here differs from the toast the tests expect, "Invalid email or password.", so a
// screen that merely repeated the server's text would fail.
const char* const kRefused =
    R"({"success":false,"error":{"code":"AUTH_INVALID_CREDENTIALS","message":"The sign-in details are not correct."}})";

// One submit and its expected outcome. Both secrets are typed in each row and usePin says which
// field is shown, so a row can also prove that the hidden field is left out of account.
struct SubmitRow {
    const char* name;
    const char* loginId;
    bool usePin;
    const char* password;
    const char* pin;
    const char* toast;
    bool loginIdError;   // the login ID field shows the required-field error
    const char* request; // the sign-in path called, "" for none
};

class SignInSubmit : public AuthFixture, public ::testing::WithParamInterface<SubmitRow> {};

TEST_P(SignInSubmit, ShowsTheRightMessageAndSendsOnlyWhatCanBeRight)
{
    const SubmitRow& row = GetParam();
    // Both paths are scripted for each row, so a request sent down the wrong one is still answered
    // and is then caught by the path check.
    backend.on("POST", "/api/v1/users/auth/login-with-password", testsupport::ScriptedReply::json(401, kRefused));
    backend.on("POST", "/api/v1/users/auth/login-with-pin", testsupport::ScriptedReply::json(401, kRefused));
    for (const bool mobile : {true, false}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        // Without clearing, the desktop round would also count the mobile round's request and
        // toast and find two where one is expected.
        backend.clearRequests();
        toasts.clear();
        SignInScreen screen = SignInScreen::make(mobile);
        screen.form->loginIdField.input(QString::fromLatin1(row.loginId));
        screen.form->passwordField.input(QString::fromLatin1(row.password));
        screen.form->otpField.input(QString::fromLatin1(row.pin));
        // Chosen after both fields are filled, so the switch itself must not empty either of them.
        screen.form->setUsePinCode(row.usePin);
        ASSERT_TRUE(testsupport::await(screen.submit()));

        EXPECT_EQ(toastTexts(), QStringList{QString::fromUtf8(row.toast)}) << toastTexts().join(u'|').toStdString();
        // A null QString equals an empty one, so QString() stands for no error on the field.
        EXPECT_EQ(screen.form->loginIdField.error.value(),
                  row.loginIdError ? QStringLiteral("This field is required") : QString());
        EXPECT_FALSE(screen.flow->isLoading.value());
        const auto sent = backend.requests();
        // Looks at the first character, because comparing the pointer with "" would compare
        // addresses and not texts.
        if (*row.request == '\0') {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].path, row.request);
        const boost::json::object body = bodyOf(sent[0]).as_object();
        // The login ID is sent trimmed: the row that types " ayla.n " must arrive as "ayla.n". The
        // text can be fixed here because the rows that reach a request both use this ID.
        EXPECT_EQ(body.at("loginId"), "ayla.n");
        // Only the shown field's secret travels.
        if (row.usePin) {
            EXPECT_EQ(body.at("pinCode"), row.pin);
            EXPECT_FALSE(body.contains("password"));
        } else {
            EXPECT_EQ(body.at("password"), row.password);
            EXPECT_FALSE(body.contains("pinCode"));
        }
    }
}

// The rows follow the order of the checks. A login ID of spaces is refused first and marks its
// field. EmptyPassword has a full PIN typed and is refused all the same, since only the shown
// field counts. Three spaces as a password get past the empty check but stop at a second one with
// its own message. A PIN of 5 digits stops before the back end, while 000000 has its 6 digits and
// is sent. The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SignInSubmit,
    ::testing::Values(
        SubmitRow{"LoginIdOfSpacesIsRefusedBeforeTheSecret", "   ", false, "", "", "Please input and then proceed", true, ""},
        SubmitRow{"EmptyPassword", "ayla.n", false, "", "123456", "Please input and then proceed", false, ""},
        SubmitRow{"PasswordOfSpaces", "ayla.n", false, "   ", "", "Please enter your user ID and password.", false, ""},
        SubmitRow{"EmptyPin", "ayla.n", true, "secret", "", "Please input and then proceed", false, ""},
        SubmitRow{"FiveDigitPin", "ayla.n", true, "secret", "12345", "Please enter valid pin code", false, ""},
        SubmitRow{"WrongPasswordShowsTheRefusalsUserMessage", " ayla.n ", false, "nope", "123456",
                  "Invalid email or password.", false, "/api/v1/users/auth/login-with-password"},
        SubmitRow{"WrongPinShowsTheRefusalsUserMessage", "ayla.n", true, "secret", "000000", "Invalid email or password.",
                  false, "/api/v1/users/auth/login-with-pin"}),
    [](const ::testing::TestParamInfo<SubmitRow>& info) { return std::string(info.param.name); });

using SignInControllers = AuthFixture;

// Each refusal is said again as its own toast, on both screens; the form keeps what was typed in
// both fields and is ready for the next try, still signed out.
TEST_F(SignInControllers, EveryRefusalIsItsOwnToastAndTheFormKeepsItsTexts)
{
    backend.on("POST", "/api/v1/users/auth/login-with-password", testsupport::ScriptedReply::json(401, kRefused));
    backend.on("POST", "/api/v1/users/auth/login-with-pin", testsupport::ScriptedReply::json(401, kRefused));
    for (const bool mobile : {true, false}) {
        for (const bool byPin : {false, true}) {
            SCOPED_TRACE(testing::Message() << (mobile ? "mobile, " : "desktop, ") << (byPin ? "PIN" : "password"));
            backend.clearRequests();
            toasts.clear();
            SignInScreen screen = SignInScreen::make(mobile);
            screen.form->loginIdField.input(QStringLiteral("ayla.n"));
            screen.form->passwordField.input(QStringLiteral("nope"));
            screen.form->otpField.input(QStringLiteral("000000"));
            screen.form->setUsePinCode(byPin);
            ASSERT_TRUE(testsupport::await(screen.submit()));
            // Submitted again with nothing retyped. This reaches the back end only if the first
            // refusal has cleared the busy state and left the fields filled.
            ASSERT_TRUE(testsupport::await(screen.submit()));
            EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("Invalid email or password."),
                                                 QStringLiteral("Invalid email or password.")}))
                << toastTexts().join(u'|').toStdString();
            EXPECT_EQ(backend.requests().size(), 2u) << "refused again: sent again";
            EXPECT_FALSE(screen.flow->isLoading.value());
            // The user stays without an ID, which is how this test tells that nobody was signed
            // in.
            EXPECT_TRUE(screen.flow->user.value().id.isEmpty());
            EXPECT_EQ(screen.form->loginIdField.text.value(), QStringLiteral("ayla.n"));
            EXPECT_EQ(screen.form->passwordField.text.value(), QStringLiteral("nope"));
            EXPECT_EQ(screen.form->otpField.text.value(), QStringLiteral("000000"));
        }
    }
}

TEST_F(SignInControllers, ADoubleSubmitWhileTheFirstRunsSendsOneRequest)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(401, kRefused);
    // Keeps the first request unanswered long enough for the second submit to fall within it.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", "/api/v1/users/auth/login-with-pin", slow);
    LoginStep0OptionsWebController controller{fw::Registry::instance().require<LoginUsersApi>()};
    controller.loginIdField.input(QStringLiteral("ayla.n"));
    controller.otpField.input(QStringLiteral("000000"));
    controller.setUsePinCode(true);

    // The busy flag is checked with no event loop turn in between, so submitting has to set it
    // before its first wait. Set any later, it would let a quick second press through.
    auto first = fw::SharedTask<void>(controller.submitStaffLoginFromFields());
    EXPECT_TRUE(controller.isLoading.value()) << "the button shows busy";
    auto second = fw::SharedTask<void>(controller.submitStaffLoginFromFields());
    // Ready without waiting, so the second call neither queues behind the first nor sends
    // anything. The single toast below shows that it is also silent.
    EXPECT_TRUE(second.isReady()) << "the second press ends at once";
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady(); }));
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Invalid email or password.")});
    EXPECT_FALSE(controller.isLoading.value());
}

TEST_F(SignInControllers, AnAcceptedPinIsKeptOnlyAsAHash)
{
    backend.on(
        "POST", "/api/v1/users/auth/login-with-pin",
        testsupport::ScriptedReply::json(
            200, R"({"data":{"id":"usr-1","name":"Ayla","role":"OWNER","tokens":{"accessToken":"a2","refreshToken":"r2"}}})"));
    // The config sync is made to fail, and the PIN hash is expected to be kept even so.
    backend.on("GET", "/api/v1/app-configs/sync",
               testsupport::ScriptedReply::json(500, R"({"error":{"code":"DB_DOWN","message":"down"}})"));
    LoginOptionsMobController controller{fw::Registry::instance().require<LoginUsersApi>()};
    controller.loginIdField.input(QStringLiteral("ayla.n"));
    controller.otpField.input(QStringLiteral("482913"));
    controller.setUsePinCode(true);
    ASSERT_TRUE(testsupport::await(controller.submitStaffLoginFromFields()));

    // The hash is filed under the ID from the reply, "usr-1", not under the login ID that was
    // typed.
    EXPECT_TRUE(PinVault::matches(QStringLiteral("usr-1"), QStringLiteral("482913")));
    // Goes through each stored entry as text, so the plain digits are noticed under whatever key
    // they might be written.
    for (const auto& [key, value] : HiveService::getAll())
        EXPECT_FALSE(storage::textForm(value).contains(QStringLiteral("482913"))) << key.toStdString();
}

TEST_F(SignInControllers, FieldsKeepTheirTextAcrossTheSwitchAndThePinTakesSixDigitsOnly)
{
    LoginOptionsMobController controller{fw::Registry::instance().require<LoginUsersApi>()};
    EXPECT_TRUE(controller.usePassword.value()) << "password first";
    // input returns what the field kept: the letter, dash and space go, leaving 123456789, and the
    // first six digits stay. The password field below keeps its space.
    EXPECT_EQ(controller.otpField.input(QStringLiteral("12a3-4567 89")), QStringLiteral("123456"));
    controller.passwordField.input(QStringLiteral("pw 1"));
    controller.setUsePinCode(true);
    controller.setUsePinCode(false);
    EXPECT_EQ(controller.passwordField.text.value(), QStringLiteral("pw 1"));
    EXPECT_EQ(controller.otpField.text.value(), QStringLiteral("123456"));
}

TEST_F(SignInControllers, TheBackButtonFollowsEachScreensRule)
{
    // Does nothing when called; the rows only care whether a callback was passed along.
    const auto done = std::function<void()>([] {});
    // On mobile the button shows when asked for, or when a checkout waits and has a callback to go
    // on with; the checkout flag alone is not enough. On the desktop the same checkout arguments
    // leave it hidden, and only the direct request shows it.
    const struct {
        const char* name;
        bool mobile;
        fw::ArgMap arguments;
        bool shown;
    } rows[] = {
        {"mobile, no arguments", true, {}, false},
        {"mobile, asked for", true, {{QStringLiteral("showBackButton"), true}}, true},
        {"mobile, checkout waiting with its callback",
         true,
         {{QStringLiteral("fromCheckoutProcess"), true}, {QStringLiteral("onLoginOrSignUpProcessCompleted"), done}},
         true},
        {"mobile, checkout without a callback", true, {{QStringLiteral("fromCheckoutProcess"), true}}, false},
        {"desktop, checkout waiting with its callback",
         false,
         {{QStringLiteral("fromCheckoutProcess"), true}, {QStringLiteral("onLoginOrSignUpProcessCompleted"), done}},
         false},
        {"desktop, asked for", false, {{QStringLiteral("showBackButton"), true}}, true},
    };
    for (const auto& row : rows) {
        SignInScreen screen = SignInScreen::make(row.mobile, row.arguments);
        // The static cast checks nothing, so it must follow the same flag that make used to pick
        // the controller type. The arguments are applied by this call, so it has to come before
        // the button is read.
        if (row.mobile)
            std::static_pointer_cast<LoginOptionsMobController>(screen.flow)->applyRouteArguments();
        else
            std::static_pointer_cast<LoginStep0OptionsWebController>(screen.flow)->applyRouteArguments();
        EXPECT_EQ(screen.form->showBackButton.value(), row.shown) << row.name;
    }
}


} // namespace
