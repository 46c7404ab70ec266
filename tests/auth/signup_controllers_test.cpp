/*
 * Runs the desktop and mobile sign-up controllers directly, without their real pages, against a
 * scripted back end and a navigator whose sign-up routes build blank widgets. The tests set up the
 * route stack and the replies, call a controller, let its pending work finish with settle() or
 * await(), and then read its fields. They also compare the toasts, the route stack and the
 * requests received, which belong to the shared fixture and show what a controller did to the rest
 * of the program. The cases run from the hand-over to sign-in, through the steps and the code
 * check, to registration and resending a code.
 */
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/otp_utils.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "auth/auth_fixture.h"
#include "app/core/session/session.h"
#include "framework/async.h"

namespace {

using authtest::AuthFixture;

class Signup : public AuthFixture {
protected:
    // The base set-up goes first, and the sign-up routes are added to its navigator afterwards.
    // Each route builds an empty widget, because the tests compare paths and never look at the
    // page. /home, /screen and /signin are used as well but are not registered here.
    void SetUp() override
    {
        AuthFixture::SetUp();
        for (const char* path : {"/signup", "/app/signup/option", "/signup/success-desktop", "/app/signup/success"})
            navigator.routes().add(
                {QString::fromLatin1(path), QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
    }
    // The arguments the sign-in route was opened with.
    fw::ArgMap signInArguments() const
    {
        const std::vector<fw::RouteInfo> stack = navigator.stack(); // a copy: the arguments are read from it
        // The pointer form of any_cast gives null instead of throwing when the route had no
        // arguments or ones of another type; the caller then gets an empty map.
        const auto* map = std::any_cast<fw::ArgMap>(&stack.back().arguments);
        return map ? *map : fw::ArgMap{};
    }
};

TEST_F(Signup, OpeningTheOptionsExplainsAndHandsACheckoutToSignInInPlace)
{
    // Counts calls of the checkout's callback, which captures it by reference. It goes from 0 to 1
    // only if the very callback given to the sign-up page reaches sign-in.
    int completed = 0;
    const fw::ArgMap fromCheckout{
        {QStringLiteral("fromCheckoutProcess"), true},
        {QStringLiteral("onLoginOrSignUpProcessCompleted"), std::function<void()>([&] { ++completed; })}};
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    (void)navigator.toNamed(QStringLiteral("/signup"));
    // Built by hand with the checkout's arguments, since the /signup route only puts an empty
    // widget on the stack.
    SignupStep0OptionsWebController page(fromCheckout);
    page.openScreen();
    settle();
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Signup is currently disabled")});
    EXPECT_EQ(toasts[0].kind, fw::ToastKind::Info);
    EXPECT_EQ(stackText(), QStringLiteral("/home /signin")) << "the sign-up page is no longer beneath";
    const fw::ArgMap given = signInArguments();
    // Asserted first, so a missing key is reported by its name before at() is asked for it.
    for (const char* key : {"showBackButton", "fromCheckoutProcess", "onLoginOrSignUpProcessCompleted"})
        ASSERT_TRUE(given.count(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(std::any_cast<bool>(given.at(QStringLiteral("showBackButton"))));
    EXPECT_TRUE(std::any_cast<bool>(given.at(QStringLiteral("fromCheckoutProcess"))));
    // any_cast needs the exact stored type, so the callback must still be a std::function<void()>
    // when it arrives, not some other callable.
    std::any_cast<std::function<void()>>(given.at(QStringLiteral("onLoginOrSignUpProcessCompleted")))();
    EXPECT_EQ(completed, 1) << "the sign-in continues the same checkout";
}

TEST_F(Signup, TheUserDetailsStepShowsTheUserWithoutTheDialCodeThenHandsOver)
{
    User user = User::empty();
    user.name = QStringLiteral("Ayla Noor");
    user.phoneNo = QStringLiteral("+923001234567");
    user.address = QStringLiteral("12 Canal Road");
    (void)navigator.offAllNamed(QStringLiteral("/screen"));
    SignupUserDetailsMobController step(fw::ArgMap{{QStringLiteral("user"), user}});
    // Planted so that the check further down can show that openStep() clears an error left from
    // before.
    step.userNameField.error.set(QStringLiteral("old error"));
    step.openStep();
    settle();
    EXPECT_EQ(step.userNameField.text.value(), QStringLiteral("Ayla Noor"));
    // "+923001234567" loses its "+92" and becomes "3001234567", which exactly fills the field's
    // ten characters.
    EXPECT_EQ(step.phoneNumberField.text.value(), QStringLiteral("3001234567"));
    EXPECT_EQ(step.addressField.text.value(), QStringLiteral("12 Canal Road"));
    EXPECT_EQ(step.userNameField.error.value(), QString());
    EXPECT_EQ(stackText(), QStringLiteral("/signin"));

    // Without arguments there is no user to show; the step must still open and leave the phone
    // empty.
    SignupUserDetailsMobController empty;
    empty.openStep();
    EXPECT_EQ(empty.phoneNumberField.text.value(), QString());
    // Field shapes: the phone takes digits and "." up to ten, the OTP six digits.
    EXPECT_EQ(empty.phoneNumberField.input(QStringLiteral("+92 300-123.45678")), QStringLiteral("92300123.4"));
    SignupOtpVerificationMobController otp;
    EXPECT_EQ(otp.otpField.input(QStringLiteral("1a2b3456789")), QStringLiteral("123456"));
}

TEST_F(Signup, TheDesktopStepsMoveDownByBackAndRestoreTheFirstBackButton)
{
    (void)navigator.offAllNamed(QStringLiteral("/home"));
    (void)navigator.toNamed(QStringLiteral("/signup"));
    SignupStep0OptionsWebController page;
    // The rows form one sequence on a single controller, so their order matters. Step 2 goes back
    // to 1 and then to 0, where the button is hidden again; only a further back at step 0 leaves
    // the page and takes /signup off the stack.
    const struct {
        const char* action;
        int step;
        bool backShown;
        const char* stack;
    } rows[] = {
        {"to 2", 2, true, "/home /signup"},
        {"back", 1, true, "/home /signup"},
        {"back", 0, false, "/home /signup"},
        {"back", 0, false, "/home"},
    };
    for (const auto& row : rows) {
        if (QByteArray(row.action) == "to 2")
            page.changeStep(2);
        else
            ASSERT_TRUE(testsupport::await(page.onBackButtonClicked()));
        EXPECT_EQ(page.currentStep.value(), row.step) << row.action;
        EXPECT_EQ(page.showBackButton.value(), row.backShown) << row.action;
        EXPECT_EQ(stackText(), QLatin1String(row.stack)) << row.action;
    }
}

TEST_F(Signup, TheCodeIsCheckedBeforeAnythingIsSent)
{
    // An empty code and one that is a digit short of six get different messages.
    const struct {
        const char* code;
        const char* toast;
    } rows[] = {{"", "Please input and then proceed"}, {"12345", "Please enter a valid OTP"}};
    SignupStep0OptionsWebController page;
    for (const auto& row : rows) {
        // Cleared for each row, because the comparison is with a list of exactly one toast.
        toasts.clear();
        page.otpField.input(QString::fromLatin1(row.code));
        ASSERT_TRUE(testsupport::await(page.validatePinAndNavigate()));
        EXPECT_EQ(toastTexts(), QStringList{QString::fromLatin1(row.toast)}) << row.code;
    }
    // Checked after both rows, so neither code may have caused a request of any kind.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(Signup, ARegistrationSendsOnlyWhatAPersonEntersAndOpensTheSuccessPage)
{
    backend.on("POST", "/api/v1/integrations/sms/otp/verify",
               testsupport::ScriptedReply::json(200, R"({"data":{"verified":true}})"));
    backend.on("POST", "/api/v1/users/auth/register",
               testsupport::ScriptedReply::json(200, R"({"data":{"id":"usr-9","name":"Ayla Noor","role":"CUSTOMER"}})"));
    // Stands for a code sent earlier: the session is stored under the key OtpUtils uses, with the
    // same phone number as the person below, so there is something for the entered code to be
    // verified against.
    OtpSession session;
    session.sessionId = QStringLiteral("otp-1");
    session.phoneNumber = QStringLiteral("+923001234567");
    AppSharedPreferences::putString(OtpUtils::kSessionKey, QString::fromStdString(boost::json::serialize(session.toMap())));
    (void)navigator.offAllNamed(QStringLiteral("/signup"));

    SignupStep0OptionsWebController page;
    User person = User::empty();
    // This id, like the role, status, businesses and owner flag below, is filled in only to show
    // that it stays out of the request.
    person.id = QStringLiteral("local");
    person.name = QStringLiteral(" Ayla Noor ");
    person.phoneNo = QStringLiteral("+923001234567");
    person.role = QStringLiteral("SUPER_ADMIN"); // never offered by the client
    person.status = QStringLiteral("01");
    person.allowedBusinessIds = QStringList{QStringLiteral("b-1")};
    person.isOrgOwner = true;
    page.signupUser.set(person);
    page.otpField.input(QStringLiteral("123456"));
    ASSERT_TRUE(testsupport::await(page.validatePinAndNavigate()));
    settle();

    const auto sent = backend.requestsTo("POST", "/api/v1/users/auth/register");
    ASSERT_EQ(sent.size(), 1u);
    // The whole body is compared, so any extra key fails the test. The name was set as " Ayla Noor
    // " and has to arrive without its outer spaces.
    EXPECT_EQ(bodyOf(sent[0]), (boost::json::object{{"name", "Ayla Noor"}, {"phoneNo", "+923001234567"}}));
    // The signed-in user is the one from the server's reply, with "usr-9" in place of the local
    // id.
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-9"));
    EXPECT_EQ(page.signupUser.value().id, QStringLiteral("usr-9"));
    EXPECT_FALSE(page.isLoading.value());
    EXPECT_EQ(stackText(), QStringLiteral("/signup/success-desktop"));
}

TEST_F(Signup, ARefusedRegistrationKeepsThePageAndAnotherWhileOneRunsIsSentToo)
{
    testsupport::ScriptedReply refused = testsupport::ScriptedReply::json(
        409, R"({"error":{"code":"PHONE_TAKEN","message":"This phone number is already registered."}})");
    // The delay keeps the first registration running while the second is started.
    refused.delay = std::chrono::milliseconds(200);
    backend.on("POST", "/api/v1/users/auth/register", refused);
    (void)navigator.offAllNamed(QStringLiteral("/signup"));
    SignupStep0OptionsWebController page;
    page.changeStep(2);
    auto first = fw::SharedTask<void>(page.createNewUser());
    // The flag must already be up once the first call has been started, before any reply can have
    // come.
    EXPECT_TRUE(page.isLoading.value());
    // The busy buttons take no taps; the account creation itself refuses no call.
    auto second = fw::SharedTask<void>(page.createNewUser());
    // Both tasks have to end before the counts are read; after the first alone, the second toast
    // could still be missing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return first.isReady() && second.isReady(); }));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/users/auth/register").size(), 2u);
    // A list of two equal texts: each refused call shows its own toast, in the server's words.
    EXPECT_EQ(toastTexts(), QStringList(2, QStringLiteral("This phone number is already registered.")));
    EXPECT_FALSE(page.isLoading.value());
    EXPECT_EQ(page.currentStep.value(), 2);
    EXPECT_EQ(stackText(), QStringLiteral("/signup"));
    // An empty id means that the refusal signed nobody in.
    EXPECT_EQ(Session::getLoggedInUser().id, QString());
}

TEST_F(Signup, ResendWaitsForTheCountdownThenRestartsIt)
{
    backend.on("POST", "/api/v1/integrations/sms/otp/send",
               testsupport::ScriptedReply::json(200, R"({"data":{"sessionId":"otp-2","message":"Code sent."}})"));
    User person = User::empty();
    person.phoneNo = QStringLiteral("+923001234567");
    person.role = QStringLiteral("CUSTOMER");
    SignupOtpVerificationMobController step(fw::ArgMap{{QStringLiteral("user"), person}});
    // The user is set directly because openStep() is not called here to take it from the
    // arguments.
    step.signupUser.set(person);
    // Minutes and seconds are written without padding: 60 gives "1 : 0", 5 gives "0 : 5" and 65
    // gives "1 : 5".
    EXPECT_EQ(SignupOtpResend::getTime(step.countdownController.secondsLeft.value()), QStringLiteral("1 : 0"));
    ASSERT_TRUE(testsupport::await(step.handleResendClick()));
    EXPECT_TRUE(backend.requests().empty()) << "nothing while the countdown runs";

    // The countdown starts at 60 seconds: 55 leave 5 with resending still off, and the next 5
    // bring it to zero and turn it on.
    settle(fw::Millis(55000));
    EXPECT_EQ(SignupOtpResend::getTime(step.countdownController.secondsLeft.value()), QStringLiteral("0 : 5"));
    EXPECT_FALSE(step.isResendEnabled.value());
    settle(fw::Millis(5000));
    EXPECT_TRUE(step.isResendEnabled.value());
    ASSERT_TRUE(testsupport::await(step.handleResendClick()));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/integrations/sms/otp/send").size(), 1u);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Code sent.")});
    // A successful resend starts the wait again, with the button off and the full 60 seconds to
    // go.
    EXPECT_FALSE(step.isResendEnabled.value());
    EXPECT_EQ(step.countdownController.secondsLeft.value(), 60);
    EXPECT_EQ(SignupOtpResend::getTime(65), QStringLiteral("1 : 5"));
}

} // namespace
