// The mobile sign-up screens in the small-screen layout: through the route table where the routes
// decide (the hand-over to sign-in, the back gesture, "Continue"), and as pages over controllers
// made by the test where a screen has to stay up (the countdown, the field order, screenshots).
// The REST core and the session services run against the fake back end on loopback.
#include "app/core/constants/form_field_constants.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/fields/country_code_picker.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_options_mob_view.h"
#include "app/modules/signup/mobile/views/signup_otp_verification_mob_view.h"
#include "app/modules/signup/mobile/views/signup_s1_select_country_view.h"
#include "app/modules/signup/mobile/views/signup_success_mob_view.h"
#include "app/modules/signup/mobile/views/signup_user_details_mob_view.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/routes/app_pages.h"
#include "auth/auth_screen_fixture.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_colors.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

using namespace std::chrono_literals;

namespace mobile_signup_test {

// The toast that the options, details and code steps show. It is compared as a whole string, so
// changing the app's wording breaks the tests that use it.
const QString kDisabled = QStringLiteral("Signup is currently disabled");

// Adds the small-screen setting, lookups by object name and stack helpers to the shared fixture.
// The lookups search what is on show now, so a widget has to be looked up while its page is up,
// usually after settle().
class MobileSignupScreens : public authtest::AuthScreenTest {
protected:
    Setting setting() const override { return {.largeScreen = false, .pageFrame = false}; }
    void SetUp() override
    {
        // The base comes first because the route table below belongs to the navigator it sets up.
        // A fatal failure in there only returns from the base's own SetUp, so without the check
        // that follows this code would go on with a half-built fixture.
        AuthScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Where the sign-up screens lead, as plain pages where the table has no screen for them yet.
        for (const QString& path : {Routes::LOGIN_OPTIONS_MOB, Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB})
            if (!navigator().routes().match(path))
                navigator().routes().add({path, path, [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
    }
    // Fixes the window at 390 by 844 so that positions and sampled pixels mean the same on each
    // run. The theme test's point (6, 830) lies 14 pixels above the bottom edge only at this
    // height.
    void phoneWindow() { window()->setFixedSize(390, 844); }
    // Names the open pages from the bottom of the stack to the top. Pop-ups are left out, so a
    // dialog or sheet that happens to be open does not upset a comparison of pages.
    QStringList pageRoutes()
    {
        QStringList names;
        for (const fw::RouteInfo& route : navigator().stack())
            if (!route.isPopup())
                names << route.name;
        return names;
    }
    // Gives an empty string both when nothing has this name and when the widget is not a
    // CustomText. A missing title therefore fails the comparison with its expected text instead of
    // crashing the test.
    QString text(const QString& name)
    {
        auto* label = dynamic_cast<CustomText*>(find(name));
        return label ? label->shownText() : QString();
    }
    // Null unless the code step is up, since the cast needs a live widget of this type. Call it
    // only while that page shows.
    SignupResendPill* resendPill() { return dynamic_cast<SignupResendPill*>(find(QStringLiteral("otpResendPill"))); }
    // The colour the window shows at `point` now.
    QColor pixelAt(QPoint point) { return window()->grab().toImage().pixelColor(point * window()->devicePixelRatioF()); }
    // The vertical position of a widget in the window.
    int top(const QString& name) { return find(name)->mapTo(window(), QPoint(0, 0)).y(); }
};

TEST_F(MobileSignupScreens, TheOptionsScreenDrawsItsBackButtonAsAskedThenExplainsAndGivesWayToSignIn)
{
    // One way of opening the options. The two flags decide what goes into the argument map;
    // backShown is what the screen must draw before it hands over.
    struct Row {
        const char* name;
        bool argument; // showBackButton given as true
        bool fromCheckout;
        bool backShown;
    };
    for (const Row& row : {Row{"without arguments", false, false, false}, Row{"with showBackButton", true, false, true},
                           Row{"from a checkout", true, true, true}}) {
        SCOPED_TRACE(row.name);
        // A toast left from the previous row has the same text, so it would let the toast check
        // below pass without the screen having shown anything.
        host().hideToast();
        // Starts each row from a stack of one known page. The page also has to survive the
        // hand-over, which shows that only the options screen is replaced.
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        settle();
        // Counted afresh for each row. The callback holds a reference to it, so it may only be
        // called before the row ends.
        int completed = 0;
        fw::ArgMap arguments;
        if (row.argument)
            arguments[QStringLiteral("showBackButton")] = true;
        if (row.fromCheckout) {
            arguments[QStringLiteral("fromCheckoutProcess")] = true;
            arguments[QStringLiteral("onLoginOrSignUpProcessCompleted")] = std::function<void()>([&completed] { ++completed; });
        }
        // There is deliberately no settle() after this. The hand-over to sign-in runs while the
        // events settle, so the checks up to the next settle() see the options screen in its short
        // life.
        navigator().toNamed(Routes::SIGNUP_OPTIONS_MOB, arguments);

        // The frame before the hand-over.
        ASSERT_EQ(navigator().currentRoute(), Routes::SIGNUP_OPTIONS_MOB);
        EXPECT_EQ(shown(QStringLiteral("signupBackButton")), row.backShown);
        EXPECT_TRUE(shown(QStringLiteral("signUpWithGoogleButton")));
        EXPECT_EQ(text(QStringLiteral("signupTitle")), QStringLiteral("Sign up"));

        settle();
        EXPECT_EQ(toastText(), kDisabled);
        EXPECT_EQ(pageRoutes(), (QStringList{Routes::PAGE_NOT_FOUND, Routes::LOGIN_OPTIONS_MOB})) << "the options are replaced";
        const std::any signIn = navigator().arguments();
        // Sign-in gets a back button in each row, even in the one where the options screen drew
        // none itself.
        EXPECT_EQ(fw::argValue<bool>(signIn, QStringLiteral("showBackButton")), std::optional<bool>(true));
        // Outside a checkout the flag is still passed on, as an explicit false. Leaving it out
        // would give an empty optional and fail here.
        EXPECT_EQ(fw::argValue<bool>(signIn, QStringLiteral("fromCheckoutProcess")), std::optional<bool>(row.fromCheckout));
        const auto callback = fw::argValue<std::function<void()>>(signIn, QStringLiteral("onLoginOrSignUpProcessCompleted"));
        // Without a checkout, both a missing argument and an empty function count as "no
        // callback". With one, the assertion stops the test before an empty std::function could be
        // called, which would throw.
        ASSERT_EQ(callback.has_value() && *callback, row.fromCheckout);
        if (row.fromCheckout) {
            (*callback)();
            EXPECT_EQ(completed, 1) << "sign-in finishes the same checkout";
        }
    }
}

// The same hand-over as from the options, with two differences checked here: the back button shows
// although no argument asks for it, and sign-in is opened with no showBackButton value at all.
TEST_F(MobileSignupScreens, TheDetailsAndCodeStepsShowTheirBackButtonThenExplainAndGiveWayToSignIn)
{
    struct Row {
        QString route;
        QString title;
    };
    for (const Row& row : {Row{Routes::SIGNUP_USER_DETAILS_MOB, QStringLiteral("User Details")},
                           Row{Routes::SIGNUP_OTP_VERIFICATION_MOB, QStringLiteral("Verification")}}) {
        SCOPED_TRACE(row.route.toStdString());
        host().hideToast();
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        settle();
        navigator().toNamed(row.route);
        ASSERT_EQ(navigator().currentRoute(), row.route);
        EXPECT_TRUE(shown(QStringLiteral("signupBackButton"))) << "always shown on these steps";
        EXPECT_EQ(text(QStringLiteral("signupTitle")), row.title);
        if (row.route == Routes::SIGNUP_OTP_VERIFICATION_MOB) {
            // Opened without a user: the explanation, a space and an empty phone number.
            EXPECT_EQ(text(QStringLiteral("otpDescription")), TranslationKeys::textOTPDescription() + QLatin1Char(' '));
        }

        settle();
        EXPECT_EQ(toastText(), kDisabled);
        EXPECT_EQ(pageRoutes(), (QStringList{Routes::PAGE_NOT_FOUND, Routes::LOGIN_OPTIONS_MOB}));
        EXPECT_FALSE(fw::argValue<bool>(navigator().arguments(), QStringLiteral("showBackButton")).has_value())
            << "these steps open sign-in without arguments";
    }
}

// The header's texts are white, and only the description has a line limit (three lines).
TEST_F(MobileSignupScreens, TheHeadersTextsAreWhiteAndOnlyTheDescriptionIsCut)
{
    // Built over the test's own controller, not through the route, because the routed screen would
    // give way to sign-in before its header could be measured.
    showPage([] { return new SignupUserDetailsMobView(std::make_shared<SignupUserDetailsMobController>()); });
    settle();
    auto* description = dynamic_cast<CustomText*>(find(QStringLiteral("signupDescription")));
    auto* title = dynamic_cast<CustomText*>(find(QStringLiteral("signupTitle")));
    ASSERT_NE(description, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(description->effectiveStyle().color, AppColors::whiteStatic());
    EXPECT_EQ(title->effectiveStyle().color, AppColors::whiteStatic());
    const QString longText = QStringLiteral(
        "A text long enough to take more than three lines in the header of the phone's sign-up screen, however wide "
        "the header is, so that it goes on and on and on to the very end of all that it has to say");
    // Both texts get the same string, so the different line counts below come from the labels' own
    // limits and not from their content.
    title->setText(longText.repeated(4));
    description->setText(longText.repeated(4));
    settle();
    EXPECT_GT(title->shownLineCount(), 3);
    EXPECT_FALSE(title->isTruncated());
    EXPECT_EQ(description->shownLineCount(), 3);
    EXPECT_TRUE(description->isTruncated());
}

// Taps each sign-up control in turn. The two buttons of the options only show the toast and leave
// the visitor there, while the buttons of the details and code steps also replace their page with
// sign-in.
TEST_F(MobileSignupScreens, EveryActionOfTheStepsExplainsSignUpIsOffAndOnlyTheStepsGiveWay)
{
    // Rows: the screen (built over a controller of the test, so it stays up), the control tapped,
    // and where the visitor is afterwards (empty: still on the screen).
    struct Row {
        const char* control;
        // A factory and not a finished widget, so each row gets a fresh page over a fresh
        // controller and nothing carries over from the row before.
        std::function<QWidget*()> build;
        QString after;
    };
    const std::vector<Row> rows = {
        {"signUpWithGoogleButton", [] { return new SignupOptionsMobView(std::make_shared<SignupOptionsMobController>()); }, {}},
        {"signUpWithPhoneButton", [] { return new SignupOptionsMobView(std::make_shared<SignupOptionsMobController>()); }, {}},
        {"signupVerifyButton", [] { return new SignupUserDetailsMobView(std::make_shared<SignupUserDetailsMobController>()); },
         Routes::LOGIN_OPTIONS_MOB},
        {"otpSignupButton",
         [] { return new SignupOtpVerificationMobView(std::make_shared<SignupOtpVerificationMobController>()); },
         Routes::LOGIN_OPTIONS_MOB},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        host().hideToast();
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        showPage(row.build);
        // Read back after showPage() because the test does not choose the route name the page is
        // shown under. It is the expected top of the stack for rows whose `after` is empty.
        const QString screen = navigator().currentRoute();
        click(QString::fromLatin1(row.control));
        settle();
        EXPECT_EQ(toastText(), kDisabled);
        EXPECT_EQ(pageRoutes(), (QStringList{Routes::PAGE_NOT_FOUND, row.after.isEmpty() ? screen : row.after}));
    }
    // Checked once after the loop, so it covers all four controls: none of them may reach the back
    // end while sign-up is off.
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(MobileSignupScreens, TheLoginLinkOpensSignInOnTopWithTheCheckoutOfTheOptions)
{
    int completed = 0;
    // The checkout arguments go straight into the controller here, as no route is opened that
    // could carry them.
    auto options = std::make_shared<SignupOptionsMobController>(
        fw::ArgMap{{QStringLiteral("fromCheckoutProcess"), true},
                   {QStringLiteral("onLoginOrSignUpProcessCompleted"), std::function<void()>([&completed] { ++completed; })}});
    options->openScreen(); // the arguments read, as when the screen became ready
    navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
    showPage([options] { return new SignupOptionsMobView(options); });
    const QString screen = navigator().currentRoute();
    host().hideToast();
    click(QStringLiteral("signupLoginLink"));
    settle();
    // Unlike the automatic hand-over, the link keeps the options page below sign-in, so going back
    // returns to it.
    EXPECT_EQ(pageRoutes(), (QStringList{Routes::PAGE_NOT_FOUND, screen, Routes::LOGIN_OPTIONS_MOB})) << "on top";
    EXPECT_EQ(fw::argValue<bool>(navigator().arguments(), QStringLiteral("showBackButton")), std::optional<bool>(true));
    EXPECT_EQ(fw::argValue<bool>(navigator().arguments(), QStringLiteral("fromCheckoutProcess")), std::optional<bool>(true));
    const auto callback =
        fw::argValue<std::function<void()>>(navigator().arguments(), QStringLiteral("onLoginOrSignUpProcessCompleted"));
    // Asserted before the call, since calling an absent or empty function would end the test with
    // an exception instead of a readable failure.
    ASSERT_TRUE(callback.has_value() && *callback);
    (*callback)();
    EXPECT_EQ(completed, 1);
}

TEST_F(MobileSignupScreens, TheUserDetailsListPhoneThenNameThenAddressAndShowTheUsersValues)
{
    phoneWindow();
    auto controller = std::make_shared<SignupUserDetailsMobController>();
    showPage([controller] { return new SignupUserDetailsMobView(controller); });
    settle();
    // The order is checked by comparing top edges: phone, name, address, then the button. Each
    // edge must lie strictly above the next, so two fields side by side would fail as well.
    EXPECT_LT(top(QStringLiteral("phoneNumberField")), top(QStringLiteral("userNameField")));
    EXPECT_LT(top(QStringLiteral("userNameField")), top(QStringLiteral("addressField")));
    EXPECT_LT(top(QStringLiteral("addressField")), top(QStringLiteral("signupVerifyButton")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("phoneNumberFieldLabel"))->text(), QStringLiteral("Phone Number"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("userNameFieldLabel"))->text(), QStringLiteral("Name"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("addressFieldLabel"))->text(), QStringLiteral("Address"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("userNameFieldInput"))->placeholderText(), QStringLiteral("Enter your name"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addressFieldInput"))->placeholderText(), QStringLiteral("Enter your address"));

    // The fields show what the controller holds: the phone without its dial code.
    User person = User::empty();
    person.name = QStringLiteral("Ayla Noor");
    person.phoneNo = QStringLiteral("+923001234567");
    person.address = QStringLiteral("12 Canal Road");
    // The user goes in first and setValues() then carries the values into the fields. In the other
    // order the fields would be filled from the user held before.
    controller->signupUser.set(person);
    controller->setValues();
    settle();
    // "+923001234567" loses its dial code "+92", which leaves the ten digits "3001234567".
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("phoneNumberFieldInput"))->text(), QStringLiteral("3001234567"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("userNameFieldInput"))->text(), QStringLiteral("Ayla Noor"));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("addressFieldInput"))->text(), QStringLiteral("12 Canal Road"));
    // Typing goes through the controller's shapes: digits and "." only, ten at most.
    find<QLineEdit>(QStringLiteral("phoneNumberFieldInput"))->clear();
    // The field is cleared first because it already holds ten characters, the most it takes. Of
    // the typed text, "a" and "-" are dropped, giving "3001234.56789", and the cut at ten
    // characters leaves "3001234.56". The dot counts as one of the ten.
    type(QStringLiteral("phoneNumberFieldInput"), QStringLiteral("30a0-1234.56789"));
    EXPECT_EQ(controller->phoneNumberField.text.value(), QStringLiteral("3001234.56"));
}

TEST_F(MobileSignupScreens, TheCodeStepKeepsResendDimmedForSixtySecondsThenHighlightsIt)
{
    // The reply has to be in place before the pill is tapped at the end. Its message is also the
    // text expected in the toast.
    backend().on("POST", "/api/v1/integrations/sms/otp/send",
                 testsupport::ScriptedReply::json(200, R"({"data":{"sessionId":"otp-2","message":"Code sent."}})"));
    phoneWindow();
    User person = User::empty();
    person.phoneNo = QStringLiteral("+923001234567");
    person.role = QStringLiteral("CUSTOMER");
    auto controller = std::make_shared<SignupOtpVerificationMobController>();
    showPage([controller] { return new SignupOtpVerificationMobView(controller); });
    settle();
    // Set only after the page is up, so the description checked next proves that the view follows
    // the controller's user and does not just read it once when built.
    controller->signupUser.set(person);
    settle();
    EXPECT_EQ(text(QStringLiteral("otpDescription")), TranslationKeys::textOTPDescription() + QStringLiteral(" +923001234567"));
    EXPECT_EQ(text(QStringLiteral("otpValidText")), QStringLiteral("OTP is valid till:"));
    EXPECT_EQ(resendPill()->text(), QStringLiteral("RESEND"));

    // Rows: time passed since the screen was built, the countdown shown, the pill highlighted.
    const struct {
        // Each advance is added to the ones before it: 0, 1, 58 and 1 seconds make totals of 0, 1,
        // 59 and 60. The countdown reads minutes and seconds without padding, so the full sixty
        // seconds show as "1 : 0" and one second later it is "0 : 59".
        std::chrono::milliseconds advance;
        const char* countdown;
        bool highlighted;
    } rows[] = {{0ms, "1 : 0", false}, {1s, "0 : 59", false}, {58s, "0 : 1", false}, {1s, "0 : 0", true}};
    for (const auto& row : rows) {
        settle(row.advance);
        SCOPED_TRACE(row.countdown);
        EXPECT_EQ(find<QLabel>(QStringLiteral("otpCountdown"))->text(), QLatin1String(row.countdown));
        EXPECT_EQ(resendPill()->isHighlighted(), row.highlighted);
        // The tap is tried at each dimmed step, up to the last second before the end. The final
        // row leaves the pill untouched so that the tap after the loop is the first to send
        // anything.
        if (!row.highlighted) {
            click(QStringLiteral("otpResendPill"));
            EXPECT_TRUE(backend().requests().empty()) << "a dimmed pill sends nothing";
        }
    }
    screenshot(QStringLiteral("mobile_signup_otp_resend_ready"));

    click(QStringLiteral("otpResendPill"));
    // The reply comes over a real loopback connection, so one settle() may be too early. Turning
    // dim again is the sign that the answer was handled and the new countdown has begun.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !resendPill()->isHighlighted();
    }));
    // Exactly one request in the whole test, which also confirms that none of the taps on the
    // dimmed pill went out late.
    EXPECT_EQ(backend().requestsTo("POST", "/api/v1/integrations/sms/otp/send").size(), 1u);
    EXPECT_EQ(toastText(), QStringLiteral("Code sent."));
    EXPECT_EQ(find<QLabel>(QStringLiteral("otpCountdown"))->text(), QStringLiteral("1 : 0")) << "the countdown starts again";
}

TEST_F(MobileSignupScreens, SuccessContinueLeadsToTheSessionsFirstScreenNotToSignIn)
{
    // A page is put below the success screen on purpose. It must be gone at the end, which shows
    // that "Continue" clears the whole stack and does not merely replace the top page.
    navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
    navigator().toNamed(Routes::SIGNUP_SUCCESS_MOB);
    settle();
    ASSERT_EQ(navigator().currentRoute(), Routes::SIGNUP_SUCCESS_MOB);
    EXPECT_EQ(text(QStringLiteral("signupSuccessHeading")), QStringLiteral("Registration Successful"));
    click(QStringLiteral("signupSuccessContinueButton"));
    // The first screen may take several rounds of events to be chosen, so this waits for the route
    // to change and leaves the check of where it led to the line after.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() != Routes::SIGNUP_SUCCESS_MOB;
    }));
    // Nobody is signed in: the storefront's customer dashboard, as the only page.
    EXPECT_EQ(pageRoutes(), QStringList{Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB});
}

TEST_F(MobileSignupScreens, TheCountryContinueOpensTheOnboardingWhateverCountryIsShown)
{
    phoneWindow();
    struct Row {
        const char* name;
        const char* pick; // ISO code picked in the list first, or none
        const char* shownName;
    };
    for (const Row& row : {Row{"as it opens", nullptr, "Pakistan"}, Row{"after a pick", "AE", "United Arab Emirates"}}) {
        SCOPED_TRACE(row.name);
        // Opening the screen anew in each row also resets the choice: the second row must start
        // from "Pakistan" again before it picks another country.
        navigator().offAllNamed(Routes::PATH_SIGNUP_SELECT_COUNTRY);
        settle();
        auto* picker = find<QToolButton>(QStringLiteral("signupCountryFieldCountry"));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->text(), QStringLiteral("Pakistan")) << "only the country's name";
        EXPECT_FALSE(shown(QStringLiteral("signupCountryFieldInput"))) << "nothing to type, no cursor";
        // The first row has no code to pick and goes straight to "Continue" with the country the
        // screen opened with.
        if (row.pick) {
            click(QStringLiteral("signupCountryFieldCountry"));
            auto* list = find<QListWidget>(QStringLiteral("signupCountryFieldCountryList"));
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) {
                // Rows are matched by the ISO code in their user data, so the test does not depend
                // on the order of the list or on how a row's text is put together.
                if (list->item(i)->data(Qt::UserRole).toString() == QLatin1String(row.pick)) {
                    // visualItemRect() is relative to the visible part of the list. A row further
                    // down has to be scrolled into view first, or the click at its centre would
                    // land outside the viewport.
                    list->scrollToItem(list->item(i));
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                }
            }
            settle();
            // This also guards the search above: if no row carried the code, nothing was clicked,
            // and the picker would still say "Pakistan".
            EXPECT_EQ(picker->text(), QString::fromUtf8(row.shownName));
        }
        click(QStringLiteral("signupCountryContinueButton"));
        settle();
        EXPECT_EQ(pageRoutes(), (QStringList{Routes::PATH_SIGNUP_SELECT_COUNTRY, Routes::APP_INTRO_ONBOARDING_APP_INTRO_S2}))
            << "the onboarding on top";
    }
}

TEST_F(MobileSignupScreens, TheCountryFieldKeepsOneStateInTheSharedRegistryAcrossOpenings)
{
    navigator().offAllNamed(Routes::PATH_SIGNUP_SELECT_COUNTRY);
    settle();
    FormFieldConstants& fields = FormFieldConstants::instance();
    // The registry finds field state by this string alone. It must be exactly the name the screen
    // uses, or the lookups below would concern some other field.
    const QString name = QStringLiteral("SignupS1SelectCountryViewphoneNumberField");
    // Holding the shared pointer keeps the object alive while the screen is closed, so comparing
    // pointers later is a true test of identity and isDisposed() can still be asked.
    const std::shared_ptr<TextEditingController> first = fields.getController(name);
    EXPECT_TRUE(fields.getFormKey(name)->isAttached()) << "the open field answers for its key";
    first->setText(QStringLiteral("kept"));

    // Leaving the screen takes the field's widget away and with it the attachment of its key,
    // while the controller and its text stay in the registry for the next opening.
    navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
    settle();
    EXPECT_FALSE(fields.getFormKey(name)->isAttached());
    navigator().offAllNamed(Routes::PATH_SIGNUP_SELECT_COUNTRY);
    settle();
    EXPECT_EQ(fields.getController(name), first) << "the same field state, not a fresh one";
    EXPECT_FALSE(first->isDisposed());
    EXPECT_EQ(first->text(), QStringLiteral("kept"));
}

TEST_F(MobileSignupScreens, TheBackGestureRunsTheScreensOwnBackOnce)
{
    // Rows: the screen, and whether the gesture goes through the screen's back action (which
    // closes the route with an empty map) or is the navigator's plain close (no value). Either
    // way one route goes, never two.
    struct Row {
        QString route;
        bool throughBackAction;
    };
    for (const Row& row : {Row{Routes::SIGNUP_SUCCESS_MOB, true}, Row{Routes::PATH_SIGNUP_SELECT_COUNTRY, false}}) {
        SCOPED_TRACE(row.route.toStdString());
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        // With two pages below the tested one, a gesture handled twice would remove the listing
        // page too and show up in the stack comparison.
        navigator().toNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
        // Kept so that the way the route was closed can be read afterwards; the stack looks the
        // same in both cases.
        const fw::RouteResult closed = navigator().toNamed(row.route);
        settle();
        ASSERT_EQ(navigator().currentRoute(), row.route);
        press(Qt::Key_Escape);
        settle();
        EXPECT_EQ(pageRoutes(), (QStringList{Routes::PAGE_NOT_FOUND, Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB}));
        // The value is read only once the route has reported its close. An empty map still counts
        // as a value, which is how the back action differs from the plain close.
        ASSERT_TRUE(closed.isReady());
        EXPECT_EQ(closed.value().has_value(), row.throughBackAction);
    }
}

TEST_F(MobileSignupScreens, TheBackGestureOnTheSuccessPageAloneLeadsToTheSessionsFirstScreen)
{
    // After a registration the success page is the only route; the gesture still goes through
    // its back action, which moves a visitor to the first screen rather than doing nothing.
    navigator().offAllNamed(Routes::SIGNUP_SUCCESS_MOB);
    settle();
    ASSERT_EQ(pageRoutes(), QStringList{Routes::SIGNUP_SUCCESS_MOB});
    press(Qt::Key_Escape);
    settle();
    EXPECT_EQ(pageRoutes(), QStringList{Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB});
}

TEST_F(MobileSignupScreens, EachScreenFollowsTheThemeLightAndDark)
{
    phoneWindow();
    const QPoint lowerLeft(6, 830); // below the content of the sign-up steps
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // The theme is switched before the page colour is read and before the screens are built,
        // so the expected colours and the drawn ones belong to the same mode.
        setDark(dark);
        // Part of each screenshot's name, so the dark pictures do not overwrite the light ones.
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        const QColor page = AppColors::instance().pageBackground;

        auto options = std::make_shared<SignupOptionsMobController>(fw::ArgMap{{QStringLiteral("showBackButton"), true}});
        showPage([options] { return new SignupOptionsMobView(options); });
        settle();
        screenshot(QStringLiteral("mobile_signup_options") + mode);
        EXPECT_EQ(pixelAt(lowerLeft), page);

        auto details = std::make_shared<SignupUserDetailsMobController>();
        User person = User::empty();
        person.name = QStringLiteral("Ayla Noor");
        person.phoneNo = QStringLiteral("+923001234567");
        details->signupUser.set(person);
        details->setValues();
        showPage([details] { return new SignupUserDetailsMobView(details); });
        settle();
        screenshot(QStringLiteral("mobile_signup_user_details") + mode);
        EXPECT_EQ(pixelAt(lowerLeft), page);

        auto otp = std::make_shared<SignupOtpVerificationMobController>();
        otp->signupUser.set(person);
        showPage([otp] { return new SignupOtpVerificationMobView(otp); });
        // Lets twelve of the sixty seconds pass, so the picture shows a countdown on its way, at
        // "0 : 48", with the pill still dimmed.
        settle(12s);
        screenshot(QStringLiteral("mobile_signup_otp") + mode);
        EXPECT_EQ(pixelAt(lowerLeft), page);

        navigator().offAllNamed(Routes::SIGNUP_SUCCESS_MOB);
        settle();
        screenshot(QStringLiteral("mobile_signup_success") + mode);
        QWidget* card = find(QStringLiteral("signupSuccessCard"));
        ASSERT_NE(card, nullptr);
        // Sampled eight pixels inside the card's left edge at half its height, away from the
        // corners and the content in the middle. mapTo() turns the card's own coordinates into
        // those of the window, which pixelAt() expects.
        EXPECT_EQ(pixelAt(card->mapTo(window(), QPoint(8, card->height() / 2))), AppColors::instance().cardSurface);

        navigator().offAllNamed(Routes::PATH_SIGNUP_SELECT_COUNTRY);
        settle();
        screenshot(QStringLiteral("mobile_signup_select_country") + mode);
        QWidget* pill = find(QStringLiteral("signupCountryPill"));
        ASSERT_NE(pill, nullptr);
        // Three pixels below the pill's top edge, halfway along it, so the sample hits the pill's
        // surface above its text.
        EXPECT_EQ(pixelAt(pill->mapTo(window(), QPoint(pill->width() / 2, 3))), AppColors::instance().cardSurface);
    }
}

} // namespace mobile_signup_test
