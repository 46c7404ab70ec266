// The desktop sign-in page through the route table, in the program's window and page frame, with
// the real REST core and session services against the fake back end on loopback.
#include "app/core/constants/routes.h"
#include "app/models/user.h"
#include "app/models/business.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/session.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/routes/app_pages.h"
#include "auth/auth_screen_fixture.h"
#include "app/shell/service_wiring.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/animation.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/overlay_host_probe.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <boost/json.hpp>

namespace {

// The server's own message here differs from the text the tests expect in the toast, "Invalid
// email or password.", so a passing test also shows that the client words the refusal itself and
// does not repeat the server.
const char* const kDesktopSignInRefused =
    R"({"success":false,"error":{"code":"AUTH_INVALID_CREDENTIALS","message":"The sign-in details are not correct."}})";

// The helpers reach the page through the navigator and the registry, so a test works on the page
// and controller that the route table produced and not on ones it made itself. openSignIn() has to
// run before controller() or editor() is used.
class DesktopSignInPage : public authtest::AuthScreenTest {
protected:
    // The first settle lets the route change take effect; the second gives the entrance its time,
    // so that positions and visibility are read from a page at rest. Tests with several rows call
    // this once per row to begin each from a newly opened page.
    void openSignIn()
    {
        navigator().offAllNamed(Routes::LOGNIN_STEP0_OPTIONS_WEB);
        settle();
        settle(std::chrono::milliseconds(600)); // the card's entrance
    }
    // Looked up on each call and not kept, because a test may open the page more than once.
    std::shared_ptr<LoginStep0OptionsWebController> controller() { return registry().find<LoginStep0OptionsWebController>(); }
    // Takes the field's name and adds the suffix itself: "otpField" finds "otpFieldInput". type()
    // and press() are given the full name with the suffix, so the two forms must not be mixed up.
    QLineEdit* editor(const QString& field) { return find<QLineEdit>(field + QStringLiteral("Input")); }
};

TEST_F(DesktopSignInPage, ShowsTheFormWithoutBackButtonOrSignUpLink)
{
    openSignIn();
    EXPECT_EQ(navigator().currentRoute(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    ASSERT_NE(controller(), nullptr);
    // Gathered once, so the presence checks and the search for a sign-up link read the same state
    // of the page.
    const QStringList texts = shownTexts();
    for (const char* expected : {"User ID or email", "Password", "PIN code"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join(u'|').toStdString();
    // The Google card under its "or" divider (it only says what to use instead).
    EXPECT_TRUE(texts.contains(QStringLiteral("Continue with Google")));
    EXPECT_TRUE(texts.contains(QStringLiteral("or")));
    EXPECT_TRUE(editor(QStringLiteral("loginIdField"))->isVisible());
    EXPECT_TRUE(editor(QStringLiteral("passwordField"))->isVisible());
    EXPECT_EQ(editor(QStringLiteral("passwordField"))->echoMode(), QLineEdit::Password);
    // A substring search that ignores case: a longer sentence such as "New here? sign up now"
    // would fail it too, not just a link with exactly that text.
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QLatin1String("Sign up"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("authLanguageSelector"))->isVisible());
}

// The field labels take the palette's label colour, not the typed text's, whatever the field
// goes through (focus, typing, an error), and only the login ID's label carries the required mark.
TEST_F(DesktopSignInPage, TheLabelsTakeThePalettesLabelColourAndOnlyTheLoginIdIsMarkedRequired)
{
    // A QColor made from a plain RGB number ignores the alpha bits and is opaque, so these compare
    // equal to an opaque palette colour.
    const struct {
        const char* mode;
        bool dark;
        QColor label;
    } rows[] = {{"light", false, QColor(0x475569)}, {"dark", true, QColor(0xCBD5E1)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        setDark(row.dark);
        // The page is opened after the mode is set, so the labels are checked on a form opened
        // under that mode.
        openSignIn();
        // The row before ends in PIN mode, so password mode is set here and not taken for granted.
        controller()->setUsePinCode(false);
        settle();
        // Finds the label anew on each call and reads WindowText, the role a QLabel normally draws
        // its text with. For "loginIdField" it looks for "loginIdFieldLabel".
        const auto labelColour = [&](const char* field) {
            return find<QLabel>(QString::fromLatin1(field) + QStringLiteral("Label"))->palette().color(QPalette::WindowText);
        };
        EXPECT_EQ(labelColour("loginIdField"), row.label);
        EXPECT_EQ(labelColour("passwordField"), row.label);
        // The order lets one pass cover every state: pressing the button with an empty login ID
        // raises the error, then typing into both fields brings in focus and text before the
        // colours are read again.
        click(QStringLiteral("logInButton")); // the login ID's required error
        type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
        type(QStringLiteral("passwordFieldInput"), QStringLiteral("secret"));
        EXPECT_EQ(labelColour("loginIdField"), row.label) << "after an error, focus and typing";
        EXPECT_EQ(labelColour("passwordField"), row.label) << "after focus and typing";
        // Keeps the label checks meaningful: if text and labels shared one colour, a label that
        // wrongly took the text's colour would still pass them.
        EXPECT_NE(editor(QStringLiteral("loginIdField"))->palette().color(QPalette::Text), row.label)
            << "the typed text keeps its own colour";
        EXPECT_TRUE(find<QLabel>(QStringLiteral("loginIdFieldRequiredMark"))->isVisible());
        EXPECT_EQ(find<QLabel>(QStringLiteral("loginIdFieldRequiredMark"))->text(), QStringLiteral(" *"));
        // findChild gives null when nothing has that name, so this asks that the mark does not
        // exist at all; a mark that was there but hidden would fail.
        EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("passwordFieldRequiredMark")), nullptr);
        // Done last in the row, because the password label has to be checked while its field is
        // still the one shown.
        controller()->setUsePinCode(true);
        settle();
        EXPECT_EQ(labelColour("otpField"), row.label);
        EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("otpFieldRequiredMark")), nullptr);
    }
}

// The form's column, top to bottom, with the gaps between its pieces, in both secret modes: the
// switch, 14, the login ID, 14, the password or PIN, 16, "Log in", 16, "or", 12, the Google card;
// every gap through the size scaler, as is the card's logo, 48 high.
TEST_F(DesktopSignInPage, TheFormKeepsItsOrderAndGaps)
{
    for (const bool byPin : {false, true}) {
        SCOPED_TRACE(byPin ? "PIN" : "password");
        openSignIn();
        controller()->setUsePinCode(byPin);
        settle();
        // One row of the form: the widget's object name and the unscaled gap above it. The gap
        // goes through customSizeScaler() before it is compared.
        struct Step {
            const char* widget;
            int gapAbove; // from the bottom of the row before
        };
        const Step steps[] = {{"usePinCodeSwitch", 0},
                              {"loginIdField", 14},
                              {byPin ? "otpField" : "passwordField", 14},
                              {"logInButton", 16},
                              {"authSectionDivider", 16},
                              {"continueWithGoogleButton", 12}};
        // Minus one means that no row has been measured yet. The first step therefore has nothing
        // to be compared with, and its gap of 0 is never checked.
        int bottom = -1;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.widget);
            QWidget* widget = nullptr;
            // The outermost shown one (a field's own parts may carry its name too).
            for (QWidget* w : window()->findChildren<QWidget*>(QString::fromLatin1(step.widget))) {
                // findChildren lists a parent ahead of the widgets inside it, so stopping at the
                // first visible match gives the outer widget. An inner part of the same name would
                // have a smaller rectangle and make the gaps come out wrong.
                if (w->isVisible()) {
                    widget = w;
                    break;
                }
            }
            ASSERT_NE(widget, nullptr);
            // The rows may have different parents, so each position is turned into window
            // coordinates before any two are compared.
            const QRect inPage(widget->mapTo(window(), QPoint(0, 0)), widget->size());
            if (bottom >= 0) {
                EXPECT_EQ(inPage.top() - bottom, int(customSizeScaler(step.gapAbove)));
            }
            // QRect::bottom() is the last row of pixels inside the rectangle, one less than top
            // plus height. A widget at 100 with height 40 has bottom() 139 and 140 is stored; a
            // next widget at 154 then gives a gap of exactly 14.
            bottom = inPage.bottom() + 1;
        }
        EXPECT_EQ(find<QWidget>(QStringLiteral("authCardLogo"))->height(), int(customSizeScaler(48)));
    }
}

// "Log in" grows to 101 % under the pointer over 140 ms, easing out, and shrinks back the same
// way when the pointer leaves; while it signs in it does not grow at all.
TEST_F(DesktopSignInPage, LogInGrowsUnderThePointerOver140Ms)
{
    openSignIn();
    auto* button = dynamic_cast<AuthPrimaryButton*>(find<QWidget>(QStringLiteral("logInButton")));
    ASSERT_NE(button, nullptr);
    // Turned on only after the page is open and the button has been found, so a failed assertion
    // above cannot leave animations on for later tests. The last line of the test turns them off
    // again.
    fw::setAnimationsEnabled(true);
    struct Step {
        const char* what;
        bool enter;
    };
    // The order matters: the second step starts from the size the first one ended at, which the
    // check of growth() against the starting value confirms.
    for (const Step step : {Step{"the pointer comes in", true}, Step{"the pointer leaves", false}}) {
        SCOPED_TRACE(step.what);
        const qreal from = step.enter ? 1.0 : 1.01;
        const qreal to = step.enter ? 1.01 : 1.0;
        EXPECT_EQ(button->growth(), from);
        if (step.enter) {
            // The event is sent straight to the button, so the result does not depend on where the
            // real pointer is.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(button, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
        // Half of the 140 ms. The later 80 ms bring the total to 150, just past the end, which is
        // why the final size can be compared exactly.
        settle(fw::Millis(70));
        // Half-way in time, an ease-out curve is well past half-way in size.
        const qreal halfway = (button->growth() - from) / (to - from);
        EXPECT_GT(halfway, 0.5);
        EXPECT_LT(halfway, 1.0);
        settle(fw::Millis(80));
        EXPECT_EQ(button->growth(), to);
    }
    fw::setAnimationsEnabled(false);
}

// The password/PIN switch moves its selection over 160 ms, easing out, and stays the same switch
// while the field below it is swapped; both ways.
TEST_F(DesktopSignInPage, ThePinSwitchMovesItsSelectionOver160Ms)
{
    openSignIn();
    // Kept through both clicks and compared with a fresh lookup halfway through each move: a
    // switch rebuilt along with the field would be another object, and its selection would jump
    // instead of moving.
    auto* pinSwitch = dynamic_cast<UsePinCodeSwitchRow*>(find<QWidget>(QStringLiteral("usePinCodeSwitch")));
    ASSERT_NE(pinSwitch, nullptr);
    fw::setAnimationsEnabled(true);
    struct Step {
        const char* segment;
        qreal from;
        qreal to;
    };
    // The second click undoes the first, so its starting value of 1.0 holds only if the first move
    // ran to its end.
    for (const Step step : {Step{"usePinSegment", 0.0, 1.0}, Step{"usePasswordSegment", 1.0, 0.0}}) {
        SCOPED_TRACE(step.segment);
        EXPECT_EQ(pinSwitch->pinProgress(), step.from);
        click(QString::fromLatin1(step.segment));
        // Half of the 160 ms; the 90 ms further down make 170, so the move is over when the end
        // value is compared exactly.
        settle(fw::Millis(80));
        EXPECT_EQ(find<QWidget>(QStringLiteral("usePinCodeSwitch")), pinSwitch) << "the same switch";
        // Share of the way covered, whatever the direction: on the way back a progress of 0.2
        // gives (0.2 - 1) / (0 - 1) = 0.8.
        const qreal done = (pinSwitch->pinProgress() - step.from) / (step.to - step.from);
        EXPECT_GT(done, 0.5) << "half the time, more than half the way: easing out";
        EXPECT_LT(done, 1.0);
        settle(fw::Millis(90));
        EXPECT_EQ(pinSwitch->pinProgress(), step.to);
        // property() gives an invalid value for a name that is not set, and toBool() makes that
        // false, so a segment without the property fails here as well.
        EXPECT_EQ(find<QPushButton>(QString::fromLatin1(step.segment))->property("selected").toBool(), true);
    }
    fw::setAnimationsEnabled(false);
}

TEST_F(DesktopSignInPage, TheBackButtonShowsOnlyWhenAskedAndGoesBack)
{
    struct Row {
        const char* name;
        // Held as std::any because that is how route arguments travel; the empty one stands for
        // opening the page with none at all, which must behave like an explicit false.
        std::any arguments;
        bool shown;
    };
    for (const Row& row :
         {Row{"no arguments", {}, false}, Row{"asked not to", fw::ArgMap{{QStringLiteral("showBackButton"), false}}, false},
          Row{"asked to", fw::ArgMap{{QStringLiteral("showBackButton"), true}}, true}}) {
        SCOPED_TRACE(row.name);
        // Puts a known page at the bottom of the stack, so that the back button has somewhere to
        // go and the last check can name it.
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        navigator().toNamed(Routes::LOGNIN_STEP0_OPTIONS_WEB, row.arguments);
        settle();
        // Stays false both when no back button exists and when one exists but is hidden, so the
        // test accepts either way of not showing it.
        bool visible = false;
        for (QWidget* back : window()->findChildren<QWidget*>(QStringLiteral("authBackButton")))
            visible = visible || back->isVisible();
        EXPECT_EQ(visible, row.shown);
        if (!row.shown)
            continue;
        click(QStringLiteral("authBackButton"));
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::PAGE_NOT_FOUND) << "back to the page beneath";
    }
}

TEST_F(DesktopSignInPage, ADoubleClickSendsOneRequestAndARefusalShowsItsUserMessage)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(401, kDesktopSignInRefused);
    // The delay keeps the first request unanswered while the busy state is checked and the form is
    // submitted twice more. With an instant reply the button could be free again and a second
    // request would be legitimate.
    slow.delay = std::chrono::milliseconds(400);
    backend().on("POST", "/api/v1/users/auth/login-with-password", slow);
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("wrong-one"));

    click(QStringLiteral("logInButton"));
    auto* button = dynamic_cast<AuthPrimaryButton*>(find<QWidget>(QStringLiteral("logInButton")));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isBusy());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("authPrimaryButtonSpinner"))->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(button, &enter);
    EXPECT_FALSE(button->isHovered()) << "no hover reaction while busy";
    EXPECT_EQ(button->growth(), 1.0) << "and no growth";
    // Clicking again and pressing Return in the password field are two separate ways to submit;
    // both are tried while the first request is still waiting.
    click(QStringLiteral("logInButton"));
    press(Qt::Key_Return, QStringLiteral("passwordFieldInput"));

    // Waits for the button to become free and not merely for a request to arrive, so the reply has
    // been dealt with before the toast and the number of requests are read.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !button->isBusy();
    }));
    const auto sent = signInRequests();
    // One request in total covers the repeated click and the Return key together. It is an
    // assertion because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("loginId").as_string(), "ayla.n");
    EXPECT_EQ(body.at("password").as_string(), "wrong-one");
    EXPECT_TRUE(toastText().contains(QLatin1String("Invalid email or password."))) << toastText().toStdString();
    EXPECT_EQ(navigator().currentRoute(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_EQ(editor(QStringLiteral("passwordField"))->text(), QStringLiteral("wrong-one")) << "ready for another try";
}

// A refused sign-in is said by its toast, in the refusal's user message, and nowhere on the page
// itself: once the toast has had its time the form is as the user left it: wrong details, attempts
// being slowed down, a lock, a throttle with no words of its own; by password and by PIN.
TEST_F(DesktopSignInPage, ARefusalIsItsToastAndLeavesNothingOnTheForm)
{
    // One refusal: which secret is used, what the server answers, and the text the user must see.
    // The server's message and the expected text are kept apart because they differ.
    struct Row {
        const char* what;
        bool byPin;
        int status;
        const char* body;
        const char* said;
    };
    // In the 429 rows with an error code, the server's waiting time ("32 seconds", "15 minutes")
    // is not part of the expected text. The last row has neither code nor message, so only its
    // status is left to choose the words.
    const Row rows[] = {
        {"wrong password", false, 401, kDesktopSignInRefused, "Invalid email or password."},
        {"wrong PIN", true, 401, kDesktopSignInRefused, "Invalid email or password."},
        {"attempts slowed down", false, 429,
         R"({"success":false,"error":{"code":"AUTH_RATE_LIMIT_EXCEEDED","message":"Too many wrong sign-in attempts. Try again in 32 seconds.","details":{"retryAfterSeconds":32}}})",
         "Too many login attempts. Please wait and try again later."},
        {"locked for a while, by PIN", true, 429,
         R"({"success":false,"error":{"code":"AUTH_RATE_LIMIT_EXCEEDED","message":"Too many wrong sign-in attempts. Try again in 15 minutes."}})",
         "Too many login attempts. Please wait and try again later."},
        {"a throttle without words", false, 429, R"({"success":false})", "Too many requests. Please slow down and try again in a moment."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set again for every row, since several rows use the same path with different replies. It
        // has to come before the click that sends the request.
        backend().on("POST", row.byPin ? "/api/v1/users/auth/login-with-pin" : "/api/v1/users/auth/login-with-password",
                     testsupport::ScriptedReply::json(row.status, row.body));
        openSignIn();
        // The negated usePassword means "PIN mode now", so the switch is clicked only when the
        // mode differs from the one wanted. With byPin true and usePassword true, true != false
        // leads to a click on the PIN segment; with byPin false and usePassword true nothing is
        // clicked.
        if (row.byPin != !controller()->usePassword.value())
            click(row.byPin ? QStringLiteral("usePinSegment") : QStringLiteral("usePasswordSegment"));
        settle();
        const QString secretField = row.byPin ? QStringLiteral("otpFieldInput") : QStringLiteral("passwordFieldInput");
        type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
        type(secretField, row.byPin ? QStringLiteral("123456") : QStringLiteral("wrong-one"));
        // Taken after typing and before submitting, so it is the state the user left, which the
        // page must show again at the end.
        const QStringList shownBefore = shownTexts();
        // One back end serves all the rows, so the wait looks for one request more than there were
        // before this click and not for a fixed number.
        const size_t before = signInRequests().size();
        click(QStringLiteral("logInButton"));
        // Both conditions are needed: the request is counted when it arrives, while its reply may
        // still be on the way; isLoading going false marks the end of the attempt.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return signInRequests().size() == before + 1 && !controller()->isLoading.value();
        }));
        settle();
        EXPECT_TRUE(toastText().contains(QString::fromUtf8(row.said))) << toastText().toStdString();
        if (row.status == 429)
            screenshot(QStringLiteral("signin_refusal_slowed"));

        // The toast is checked before this wait and the page after it, so that words seen on the
        // page cannot be put down to a toast still showing.
        settle(std::chrono::seconds(10));
        EXPECT_TRUE(toastText().isEmpty()) << "the toast has had its time";
        EXPECT_FALSE(shownTexts().contains(QString::fromUtf8(row.said))) << "the page itself does not say it";
        EXPECT_EQ(shownTexts(), shownBefore) << "the form is as the user left it";
        // Cuts the five letters of "Input" off, since editor() adds them again: "otpFieldInput"
        // becomes "otpField".
        EXPECT_EQ(editor(secretField.chopped(5))->text(),
                  row.byPin ? QStringLiteral("123456") : QStringLiteral("wrong-one"));
    }
}

TEST_F(DesktopSignInPage, ThePinSwitchShowsOneFieldKeepsBothTextsAndEnterSubmitsThePin)
{
    backend().on("POST", "/api/v1/users/auth/login-with-pin", testsupport::ScriptedReply::json(401, kDesktopSignInRefused));
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    // Typed before the switch to PIN so that two things can be checked later: the text is still
    // there on return, and it is not sent along with the PIN.
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("kept"));

    click(QStringLiteral("usePinSegment"));
    settle();
    EXPECT_FALSE(controller()->usePassword.value());
    ASSERT_NE(editor(QStringLiteral("otpField")), nullptr);
    // The password input may be either gone or merely hidden while the PIN is in use; what counts
    // is that it is not shown.
    EXPECT_TRUE(window()->findChildren<QLineEdit*>(QStringLiteral("passwordFieldInput")).isEmpty()
                || !window()->findChild<QLineEdit*>(QStringLiteral("passwordFieldInput"))->isVisible());
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Pin Code")));
    // Letters and the space are dropped first and the length is cut afterwards: "12a34 5678"
    // becomes "12345678" and then "123456". Cutting first would leave only "1234".
    type(QStringLiteral("otpFieldInput"), QStringLiteral("12a34 5678"));
    EXPECT_EQ(editor(QStringLiteral("otpField"))->text(), QStringLiteral("123456")) << "digits only, six at most";

    // A full round trip, so each field has been out of use once before its text is checked.
    click(QStringLiteral("usePasswordSegment"));
    settle();
    EXPECT_EQ(editor(QStringLiteral("passwordField"))->text(), QStringLiteral("kept"));
    click(QStringLiteral("usePinSegment"));
    settle();
    EXPECT_EQ(editor(QStringLiteral("otpField"))->text(), QStringLiteral("123456"));

    press(Qt::Key_Return, QStringLiteral("otpFieldInput"));
    // The toast is the last visible effect of the refusal, so once it is there the request has
    // been sent and answered.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !toastText().isEmpty();
    }));
    const auto sent = signInRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/api/v1/users/auth/login-with-pin");
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    // as_string() throws on a JSON number, so this also requires the PIN to travel as text, which
    // keeps leading zeros: "012345" would otherwise lose its first digit.
    EXPECT_EQ(body.at("pinCode").as_string(), "123456");
    // The form still holds "kept" as the password at this point, so its absence shows that the
    // mode decides what is sent.
    EXPECT_FALSE(body.contains("password"));
}

TEST_F(DesktopSignInPage, GoogleOnlySaysWhatToUseAndTheLanguageMenuSwitchesModeKeepingTheText)
{
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    // The program cannot sign in with Google: the card says so in the desktop's words, sends
    // nothing and never leaves the page.
    click(QStringLiteral("continueWithGoogleButton"));
    settle();
    EXPECT_EQ(toastText(),
              QStringLiteral("Google sign-in is not available in this build. Use phone and PIN, or use a "
                             "supported browser, Android, or iOS app."));
    EXPECT_EQ(navigator().currentRoute(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    // Looks at every request and not only at sign-in ones, so nothing at all may have reached the
    // back end.
    EXPECT_TRUE(backend().requests().empty());
    EXPECT_EQ(editor(QStringLiteral("loginIdField"))->text(), QStringLiteral("ayla.n"));

    // In spite of its name, this call is expected to turn dark mode on. The login ID is checked
    // again after it, because restyling the page must not cost the user what was typed.
    controller()->handleChangeLanguageClick();
    settle();
    EXPECT_TRUE(AppSettings::isDarkMode().value());
    EXPECT_EQ(editor(QStringLiteral("loginIdField"))->text(), QStringLiteral("ayla.n"));
}

TEST_F(DesktopSignInPage, AnAcceptedSignInLeavesForTheBusinessShell)
{
    // The business in the list has the id that homeBusinessId names, so the user has one clear
    // business to land in. The expiry times lie far ahead so that the tokens are still valid
    // whenever the test runs.
    backend().on("POST", "/api/v1/users/auth/login-with-password",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{
                     "id":"usr-1","name":"Ayla Noor","role":"OWNER","status":"01","homeBusinessId":"biz-1",
                     "tokens":{"accessToken":"acc-2","refreshToken":"ref-2",
                               "accessTokenExpiresAt":"2099-01-01T00:00:00.000Z","refreshTokenExpiresAt":"2099-02-01T00:00:00.000Z"},
                     "Businesses":[{"id":"biz-1","name":"Saffron House","status":"01","businessType":"RESTAURANT"}]}})"));
    // Answered too, so that a configuration sync made on the way into the shell gets a proper
    // reply.
    backend().on("GET", "/api/v1/app-configs/sync",
                 testsupport::ScriptedReply::json(200, R"({"data":{"upToDate":false,"config":{"configRevision":3}}})"));
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("right-one"));
    click(QStringLiteral("logInButton"));

    // Waits for any route other than sign-in and leaves the exact one to the check below, so a
    // wrong landing page is reported by name instead of as a timeout. If the sign-in is refused,
    // the toast's text is printed.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() != Routes::LOGNIN_STEP0_OPTIONS_WEB;
    })) << toastText().toStdString();
    settle();
    // The business dashboard, inside the business shell, as the only route (the sign-in page is gone).
    EXPECT_EQ(navigator().currentRoute(), Routes::BUSINESS_DASHBOARD_WEB);
    // With a single entry on the stack, going back cannot lead to the sign-in page.
    EXPECT_EQ(navigator().stack().size(), 1u);
    // The route's name alone does not prove that the page sits in the business shell, so the slot
    // that holds it is checked by its object name.
    QWidget* slot = fw::OverlayHostProbe::currentPageSlot(host());
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->objectName(), QStringLiteral("businessShellPageSlot"));
    EXPECT_EQ(Session::getLoggedInUser().id, QStringLiteral("usr-1"));
    EXPECT_EQ(signInRequests().size(), 1u);
    screenshot(QStringLiteral("signin_after_sign_in_shell"));
}

TEST_F(DesktopSignInPage, Screenshots)
{
    testsupport::ScriptedReply hold = testsupport::ScriptedReply::json(401, kDesktopSignInRefused);
    // Long enough for the busy picture to be taken before the refusal arrives and frees the
    // button.
    hold.delay = std::chrono::milliseconds(1500);
    backend().on("POST", "/api/v1/users/auth/login-with-password", hold);
    struct Shot {
        const char* name;
        QSize size;
        bool dark;
    };
    for (const Shot& shot : {Shot{"1440x900_light", {1440, 900}, false}, Shot{"1440x900_dark", {1440, 900}, true},
                             Shot{"1000x700_light", {1000, 700}, false}, Shot{"1000x700_dark", {1000, 700}, true}}) {
        SCOPED_TRACE(shot.name);
        // Size and mode are set before the page is opened, so it is laid out for them from the
        // start.
        window()->setFixedSize(shot.size);
        AppSettings::isDarkMode().set(shot.dark);
        openSignIn();
        type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
        type(QStringLiteral("passwordFieldInput"), QStringLiteral("secret"));
        screenshot(QStringLiteral("signin_") + QString::fromLatin1(shot.name));
        click(QStringLiteral("logInButton"));
        auto* button = dynamic_cast<AuthPrimaryButton*>(find<QWidget>(QStringLiteral("logInButton")));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isBusy());
        screenshot(QStringLiteral("signin_busy_") + QString::fromLatin1(shot.name));
        // The held reply must arrive before the next shot begins; otherwise the old attempt would
        // still be running while the next page is being filled in.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !button->isBusy();
        }));
        // Removes the refusal's toast, which would otherwise show up in the next picture.
        host().hideToast();
    }
}

// The hub asks for the sidebar's menus once it has drawn, whoever opened it: a cashier's hub
// (whose dashboard builds no menus itself) opened straight through the routes while the sidebar
// waits for fresh menus gets the role's menus, and the sidebar leaves its placeholder.
using DashboardHubMenus = authtest::AuthScreenTest;

TEST_F(DashboardHubMenus, TheHubBuildsTheSidebarsMenusAfterItsFirstFrame)
{
    User user = User::empty();
    user.id = QStringLiteral("u1");
    user.name = QStringLiteral("Omar Rahim");
    user.role = QStringLiteral("CASHIER");
    // The user, the signed-in state and the default business are all in place before the route is
    // opened, because the hub is entered here without a sign-in that would have set them.
    Session::storeLoggedInUser(user);
    Session::userLoginInState().set(true);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("b1");
    business.name = QStringLiteral("Saffron House");
    business.businessType = QStringLiteral("RESTAURANT");
    SharedPrefQuery::setBusinessAsDefault(business);

    const auto sidebar = primarySecondaryMenusWebController();
    // These two calls put the sidebar into the waiting state, and the assertions after them pin it
    // down: resolving, with no menus. Without that known start, menus found at the end could not
    // be credited to opening the hub.
    sidebar->releaseSidebarMenusFallback();
    sidebar->beginSidebarMenusResolve();
    ASSERT_TRUE(sidebar->menusResolving());
    ASSERT_TRUE(sidebar->topMenus().empty());

    navigator().offAllNamed(Routes::BUSINESS_DASHBOARD_WEB);
    ASSERT_TRUE(settleUntil([&] { return !sidebar->menusResolving(); }));
    EXPECT_EQ(navigator().currentRoute(), Routes::BUSINESS_DASHBOARD_WEB);
    // The end of resolving does not by itself mean success, so the loaded flag and the list are
    // checked separately.
    EXPECT_TRUE(sidebar->menusLoaded());
    EXPECT_FALSE(sidebar->topMenus().empty()) << "the cashier's menus, built from the menu content";
}

} // namespace
