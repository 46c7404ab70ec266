// The mobile sign-in screen through the route table, on the mobile build, with the real REST core
// and session services against the fake back end on loopback; and the page layout the other
// mobile account screens use.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/utils/url_utils.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/modules/login/mobile/widgets/common_login_layout.h"
#include "app/modules/login/mobile/widgets/mobile_login_animate_x.h"
#include "app/modules/login/mobile/widgets/mobile_login_premium_shell.h"
#include "app/modules/login/mobile/widgets/mobile_login_widgets.h"
#include "app/custom_widgets/visuals/backdrop_blur.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/routes/app_pages.h"
#include "auth/auth_screen_fixture.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>

namespace {

// Sent with status 401 for both the password and the PIN sign-in. Its message differs from the
// "Invalid email or password." the password test looks for in the toast, so a pass there means the
// screen used its own wording for the refusal and did not echo this text.
const char* const kMobileSignInRefused =
    R"({"success":false,"error":{"code":"AUTH_INVALID_CREDENTIALS","message":"The sign-in details are not correct."}})";
constexpr QSize kPhone{390, 844};

// Fixture for the sign-in screen at phone size. It starts with the fingerprint flags off, and its
// helpers look widgets up by object name on each call, so a test that reopens the screen gets the
// new page's widgets and not pointers to the old one.
class MobileSignInScreen : public authtest::AuthScreenTest {
protected:
    Setting setting() const override { return {.largeScreen = false}; }
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so the check is
        // repeated here; without it the lines below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        setFingerprint(false, false);
        window()->setFixedSize(kPhone);
    }
    void TearDown() override
    {
        // Animations and the fingerprint flags are shared state that outlives a single test. They
        // are put back here and not at the end of the tests that change them, because TearDown
        // still runs when an ASSERT has left the test body early.
        fw::setAnimationsEnabled(false);
        setFingerprint(false, false);
        AuthScreenTest::TearDown();
    }

    static void setFingerprint(bool supported, bool enabled)
    {
        FingerPrintController::instance().fingerprintSupported.set(supported);
        FingerPrintController::instance().fingerprintEnabled.set(enabled);
    }

    // With alone set, the route replaces the whole stack; otherwise it is pushed and the page
    // beneath stays, which a test needs to see what closing does. The returned result becomes
    // ready when the route closes. Tests that measure the entrance navigate directly instead,
    // since this helper lets 900 ms of it go by before it returns.
    fw::RouteResult openSignIn(std::any arguments = {}, bool alone = true)
    {
        fw::RouteResult result = alone ? navigator().offAllNamed(Routes::LOGIN_OPTIONS_MOB, std::move(arguments))
                                       : navigator().toNamed(Routes::LOGIN_OPTIONS_MOB, std::move(arguments));
        settle();
        settle(std::chrono::milliseconds(900)); // the entrance
        return result;
    }
    std::shared_ptr<LoginOptionsMobController> controller() { return registry().find<LoginOptionsMobController>(); }
    // The cast gives null when the widget found under that name is of another type, so a test that
    // depends on the type should assert the pointer before using it.
    LoginOptionsMobView* view()
    {
        return dynamic_cast<LoginOptionsMobView*>(find<QWidget>(QStringLiteral("loginOptionsMobView")));
    }
    MobileLoginGradientButton* logIn()
    {
        return dynamic_cast<MobileLoginGradientButton*>(find<QWidget>(QStringLiteral("logInButton")));
    }
    // Takes the field's own name and adds the suffix of its inner line edit: "otpField" looks up
    // "otpFieldInput".
    QLineEdit* editor(const QString& field) { return find<QLineEdit>(field + QStringLiteral("Input")); }
    // Goes through all widgets of that name, because one that exists but is hidden must not count
    // as shown. Null means that no back button can be seen, whether or not one exists.
    QWidget* visibleBackButton()
    {
        for (QWidget* back : window()->findChildren<QWidget*>(QStringLiteral("mobileLoginBackButton")))
            if (back->isVisible())
                return back;
        return nullptr;
    }
    // The widget's top left in the window's coordinates.
    QPoint at(QWidget* w) { return w->mapTo(window(), QPoint(0, 0)); }
};

TEST_F(MobileSignInScreen, TheTopBarIsAnEmptySpaceUntilTheBackButtonFlagTurnsOn)
{
    struct Row {
        const char* name;
        std::any arguments;
        bool shown;
    };
    // The first two rows keep a missing argument and an explicit false apart: both must leave the
    // bar empty. Only an explicit true shows the button from the start.
    for (const Row& row :
         {Row{"no arguments", {}, false}, Row{"asked not to", fw::ArgMap{{QStringLiteral("showBackButton"), false}}, false},
          Row{"asked to", fw::ArgMap{{QStringLiteral("showBackButton"), true}}, true}}) {
        SCOPED_TRACE(row.name);
        openSignIn(row.arguments);
        ASSERT_NE(view(), nullptr);
        MobileLoginTopBar* bar = view()->shell()->topBar();
        EXPECT_EQ(bar->height(), int(customSizeScaler(MobileLoginTopBar::kHeight))) << "the same room with or without it";
        EXPECT_EQ(visibleBackButton() != nullptr, row.shown);
    }

    // Turning on after the first frame: the button slides in from the left while fading in.
    openSignIn();
    ASSERT_EQ(visibleBackButton(), nullptr);
    // Switched on only now, after the page has been opened and has come to rest, so that the
    // button's slide is the one movement left to measure.
    fw::setAnimationsEnabled(true);
    controller()->showBackButton.set(true);
    // Zero milliseconds lets the screen react to the flag while the slide is still at its
    // beginning; a longer wait would carry the opacity and the shift past the start values checked
    // below.
    settle(std::chrono::milliseconds(0));
    MobileLoginEntranceBox* box = view()->shell()->topBar()->backButton();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(visibleBackButton(), nullptr);
    EXPECT_LT(box->opacity(), 0.2);
    EXPECT_LT(box->shift().x(), 0) << "still to the left of its place";
    settle(std::chrono::milliseconds(400));
    EXPECT_TRUE(box->finished());
    EXPECT_EQ(box->shift(), QPoint());
    EXPECT_EQ(box->opacity(), 1.0);
    // Checked again after the slide: the button's arrival must not change the bar's height, or the
    // content under it would jump.
    EXPECT_EQ(view()->shell()->topBar()->height(), int(customSizeScaler(MobileLoginTopBar::kHeight)));
}

TEST_F(MobileSignInScreen, SystemBackAndTheBackButtonGoThroughTheControllersBackAction)
{
    // With a page beneath: the controller's back closes the screen with its empty-map result (a
    // plain pop of the navigator would hand back nothing).
    struct Row {
        const char* name;
        std::function<void(MobileSignInScreen&)> act;
    };
    for (const Row& row :
         {Row{"system back", [](MobileSignInScreen& t) { t.press(Qt::Key_Escape, QStringLiteral("loginIdFieldInput")); }},
          Row{"back button", [](MobileSignInScreen& t) { t.click(QStringLiteral("mobileLoginBackButton")); }}}) {
        SCOPED_TRACE(row.name);
        // Gives each row a fresh stack of one known page, so that after the back action a size of
        // 1 means exactly the sign-in route was closed.
        navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
        settle();
        fw::RouteResult closed = openSignIn(fw::ArgMap{{QStringLiteral("showBackButton"), true}}, false);
        ASSERT_EQ(navigator().currentRoute(), Routes::LOGIN_OPTIONS_MOB);
        row.act(*this);
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::PAGE_NOT_FOUND);
        EXPECT_EQ(navigator().stack().size(), 1u) << "one route closed, no more";
        ASSERT_TRUE(closed.isReady());
        // Copied into a named variable because the pointer form of any_cast needs an address. That
        // form answers null for an empty value or another type instead of throwing, so a plain pop
        // with no result shows up as a failed check and not as an exception.
        const std::any value = closed.value();
        EXPECT_NE(std::any_cast<boost::json::object>(&value), nullptr) << "closed by the controller's back action";
    }

    // Alone on the stack: the system back still reaches the controller, which leaves for the
    // first screen of the session (a visitor's storefront) instead of leaving nothing.
    openSignIn();
    ASSERT_EQ(navigator().stack().size(), 1u);
    press(Qt::Key_Escape, QStringLiteral("loginIdFieldInput"));
    // Leaving is not finished when the key press returns, so the route is polled. The settle
    // inside the condition is what lets the screen move on between two looks; the other waits in
    // these tests work the same way.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() != Routes::LOGIN_OPTIONS_MOB;
    }));
    // Still one route: the new screen took the place of sign-in and was not pushed on top of it,
    // so a further back cannot return to the form.
    EXPECT_EQ(navigator().stack().size(), 1u);
}

TEST_F(MobileSignInScreen, LogInIsDrawn54HighAndOnlyTheLoginIdIsMarkedRequired)
{
    openSignIn();
    MobileLoginGradientButton* button = logIn();
    ASSERT_NE(button, nullptr);
    // The gradient itself, down the middle column (the shadow around it is faint).
    QImage drawn(button->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    button->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    int opaqueRows = 0;
    // Counts rows along a single column, a quarter of the way across. The alpha limit of 200 out
    // of 255 takes in the solid gradient and leaves out the faint shadow above and below it. The
    // tolerance of one row is there because the scaled height may be fractional while pixel rows
    // are whole.
    for (int y = 0; y < drawn.height(); ++y)
        if (qAlpha(drawn.pixel(drawn.width() / 4, y)) > 200)
            ++opaqueRows;
    EXPECT_NEAR(opaqueRows, customSizeScaler(MobileLoginGradientButton::kHeight), 1.0);

    EXPECT_TRUE(find<QLabel>(QStringLiteral("loginIdFieldRequiredMark"))->isVisible());
    // Looked up with findChild, which answers null for a name that does not exist; here null is
    // the wanted result.
    EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("passwordFieldRequiredMark")), nullptr);
    // Blank after trimming is refused with the field's required error; nothing is sent.
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("   "));
    click(QStringLiteral("logInButton"));
    settle();
    EXPECT_EQ(controller()->loginIdField.error.value(), QStringLiteral("This field is required"));
    // Looks at the whole request log and not only at sign-in calls, so merely opening the screen
    // must send nothing either.
    EXPECT_TRUE(backend().requests().empty());
}

// A tap on "Log in" takes the focus without drawing a ring; reached with the keyboard (a
// hardware keyboard's Tab) it shows its ring.
TEST_F(MobileSignInScreen, ATappedLogInDrawsNoFocusRingButTabOntoItDoes)
{
    openSignIn();
    MobileLoginGradientButton* button = logIn();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    settle(std::chrono::milliseconds(300)); // the press's shrink and its return
    ASSERT_TRUE(button->hasFocus()) << "the tap gave it the focus";
    const QImage tapped = button->grab().toImage();
    // The picture without focus is the reference. The tapped picture has to equal it pixel for
    // pixel, which is why the press animation was given time to end first: a button still slightly
    // shrunk would differ for a reason that has nothing to do with the ring.
    button->clearFocus();
    settle();
    EXPECT_EQ(button->grab().toImage(), tapped) << "a ring was left by the tap";
    QLineEdit* password = editor(QStringLiteral("passwordField"));
    ASSERT_NE(password, nullptr);
    // The focus is placed on the password field in code, and then a real Tab key moves it on. Qt
    // reports that move with the Tab focus reason, which tells it apart from a tap. The assertion
    // on the focus widget also fixes the tab order: "Log in" comes directly after the password.
    password->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(password, Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), button);
    EXPECT_NE(button->grab().toImage(), tapped) << "the keyboard's ring";
}

TEST_F(MobileSignInScreen, LogInIsBusyAndTakesNoTapsWhileSigningInThenReturnsWithTheServersMessage)
{
    testsupport::ScriptedReply slow = testsupport::ScriptedReply::json(401, kMobileSignInRefused);
    // Holds the answer back for 400 ms so that the busy state can be examined. With an immediate
    // reply the button might be idle again before the checks below have run.
    slow.delay = std::chrono::milliseconds(400);
    backend().on("POST", "/api/v1/users/auth/login-with-password", slow);
    openSignIn();
    // The spaces around the ID are deliberate: the request body checked further down must hold
    // "ayla.n" without them.
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("  ayla.n "));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("wrong-one"));

    click(QStringLiteral("logInButton"));
    MobileLoginGradientButton* button = logIn();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isBusy());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("mobileLoginButtonSpinner"))->isVisible());
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->busyLevel(), 1.0) << "faded, without shadow";
    // A second tap, a press and the "done" key during the sign-in are all ignored.
    click(QStringLiteral("logInButton"));
    // Press and release are sent separately so the pressed state can be read in between; a
    // complete click would hide it. The release follows so that no mouse button stays down for the
    // second attempt below.
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_FALSE(button->isPressed()) << "presses are off while busy";
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    press(Qt::Key_Return, QStringLiteral("passwordFieldInput"));

    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !button->isBusy();
    }));
    const auto sent = signInRequests();
    // One request after two taps, a press with its release and a Return key: this is the proof
    // that the busy button and the password field really dropped the extra input and did not queue
    // it.
    ASSERT_EQ(sent.size(), 1u);
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("loginId").as_string(), "ayla.n");
    EXPECT_EQ(body.at("password").as_string(), "wrong-one");
    EXPECT_FALSE(find<QWidget>(QStringLiteral("mobileLoginButtonSpinner"))->isVisible());
    EXPECT_EQ(button->busyLevel(), 0.0);
    EXPECT_TRUE(toastText().contains(QLatin1String("Invalid email or password."))) << toastText().toStdString();
    EXPECT_EQ(navigator().currentRoute(), Routes::LOGIN_OPTIONS_MOB);

    // Ready for another attempt: a press shrinks it, the release taps it.
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(button->scale(), 1.0);
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(button->scale(), 1.0);
    // Both conditions are needed. The count reaches 2 while the second sign-in may still be
    // waiting for its delayed answer, and the button is idle again only when that attempt has
    // ended, so the test does not finish with a request in flight.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return signInRequests().size() == 2u && !button->isBusy();
    }));
}

// Attempts the back end slows down are said by the toast in the refusal's user message; the sheet
// itself says nothing of it, before or after the toast has gone, and keeps what was typed.
TEST_F(MobileSignInScreen, ASlowedDownSignInIsItsToastAndLeavesTheSheetAsItWas)
{
    // The back end's text names 2 minutes, whereas the toast expected below only says to try
    // later. That difference shows that the wording comes from the refusal's code or status and
    // not from the message field.
    backend().on(
        "POST", "/api/v1/users/auth/login-with-password",
        testsupport::ScriptedReply::json(
            429,
            R"({"success":false,"error":{"code":"AUTH_RATE_LIMIT_EXCEEDED","message":"Too many wrong sign-in attempts. Try again in 2 minutes."}})"));
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("wrong-one"));
    // Taken after the typing and before the tap, so whatever the typing changed belongs to the
    // baseline and the comparison at the end sees only what the refusal left behind.
    const QStringList shownBefore = shownTexts();
    click(QStringLiteral("logInButton"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return signInRequests().size() == 1u && !logIn()->isBusy();
    }));
    settle();
    const QString said = QStringLiteral("Too many login attempts. Please wait and try again later.");
    EXPECT_TRUE(toastText().contains(said)) << toastText().toStdString();
    screenshot(QStringLiteral("mobile_signin_refusal_slowed"));
    // Long enough for the toast to go away by itself. The sheet is compared only after that, so
    // the toast's own text cannot be mistaken for a line on the sheet.
    settle(std::chrono::seconds(10));
    EXPECT_TRUE(toastText().isEmpty());
    EXPECT_FALSE(shownTexts().contains(said)) << "the sheet itself does not say it";
    EXPECT_EQ(shownTexts(), shownBefore);
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("passwordFieldInput"))->text(), QStringLiteral("wrong-one"));
}

TEST_F(MobileSignInScreen, TheFingerprintButtonShowsOnlyWhenSupportedAndEnabled)
{
    struct Row {
        bool supported;
        bool enabled;
    };
    // All four combinations, because either flag alone must not be enough. The flags are set
    // before the screen opens; changing them while it is open is tried separately after the loop.
    for (const Row row : {Row{false, false}, Row{true, false}, Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(testing::Message() << "supported " << row.supported << ", enabled " << row.enabled);
        setFingerprint(row.supported, row.enabled);
        openSignIn();
        const bool offered = row.supported && row.enabled;
        auto* fingerprint = window()->findChild<QPushButton*>(QStringLiteral("fingerprintLoginButton"));
        EXPECT_EQ(fingerprint != nullptr && fingerprint->isVisible(), offered);
        // Without it the footer comes right after "Log in", one gap below.
        QWidget* logInBox = find<QWidget>(QStringLiteral("mobileLoginStagger3"));
        QWidget* dividerBox = find<QWidget>(QStringLiteral("mobileLoginStagger4"));
        // From the bottom of the "Log in" box to the top of the divider's box. With the first at y
        // 500 and 62 high, and the second at y 576, the gap is 576 - 562 = 14. It is compared only
        // when no fingerprint button is offered; with one in between, the vertical order is
        // checked instead.
        const int gap = at(dividerBox).y() - (at(logInBox).y() + logInBox->height());
        if (offered) {
            EXPECT_EQ(fingerprint->text(), QStringLiteral("Sign in with fingerprint"));
            EXPECT_GT(at(fingerprint).y(), at(logInBox).y());
            EXPECT_LT(at(fingerprint).y(), at(dividerBox).y());
        } else {
            EXPECT_EQ(gap, int(customSizeScaler(14)));
        }
    }

    // The slot follows the flags while the screen is open.
    setFingerprint(true, true);
    openSignIn();
    ASSERT_NE(window()->findChild<QPushButton*>(QStringLiteral("fingerprintLoginButton")), nullptr);
    setFingerprint(true, false);
    settle();
    // Either way of taking the button away is accepted, destroying it or hiding it. The null test
    // must come first, since the visibility can be asked only of a widget that still exists.
    auto* gone = window()->findChild<QPushButton*>(QStringLiteral("fingerprintLoginButton"));
    EXPECT_TRUE(gone == nullptr || !gone->isVisible());
}

TEST_F(MobileSignInScreen, ThePinSwitchSwapsOnlyTheSecretFieldInItsPlace)
{
    backend().on("POST", "/api/v1/users/auth/login-with-pin", testsupport::ScriptedReply::json(401, kMobileSignInRefused));
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("kept"));
    // These pointers are kept to compare identity after the switch. A form rebuilt from scratch
    // would look the same but hold other widgets, and would lose focus and state on the way.
    QWidget* loginId = find<QWidget>(QStringLiteral("loginIdField"));
    QWidget* button = find<QWidget>(QStringLiteral("logInButton"));
    QWidget* password = find<QWidget>(QStringLiteral("passwordField"));
    // Read before the switch, because afterwards the password field may be hidden or gone and
    // could no longer tell where it stood.
    const QPoint secretPlace = at(password);

    click(QStringLiteral("usePinSegment"));
    settle();
    EXPECT_FALSE(controller()->usePassword.value());
    QWidget* pin = find<QWidget>(QStringLiteral("otpField"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(view()->secretField(), pin);
    EXPECT_EQ(at(pin), secretPlace) << "in the password field's place";
    EXPECT_TRUE(window()->findChild<QLineEdit*>(QStringLiteral("passwordFieldInput")) == nullptr
                || !window()->findChild<QLineEdit*>(QStringLiteral("passwordFieldInput"))->isVisible());
    // The other elements are the same widgets.
    EXPECT_EQ(find<QWidget>(QStringLiteral("loginIdField")), loginId);
    EXPECT_EQ(find<QWidget>(QStringLiteral("logInButton")), button);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("usePinSegment"))->property("selected").toBool());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("usePasswordSegment"))->property("selected").toBool());

    // The letter and the space are dropped, leaving 12345678, and the limit of six then keeps
    // 123456. If the limit counted the dropped characters too, only 1234 would remain, so this
    // input tells the two orders apart.
    type(QStringLiteral("otpFieldInput"), QStringLiteral("12a34 5678"));
    EXPECT_EQ(editor(QStringLiteral("otpField"))->text(), QStringLiteral("123456")) << "digits only, six at most";
    // Going to the password and back again shows that both secrets survive the swap: each text
    // belongs to its own field, and neither is cleared or carried over into the other.
    click(QStringLiteral("usePasswordSegment"));
    settle();
    EXPECT_EQ(editor(QStringLiteral("passwordField"))->text(), QStringLiteral("kept"));
    click(QStringLiteral("usePinSegment"));
    settle();
    EXPECT_EQ(editor(QStringLiteral("otpField"))->text(), QStringLiteral("123456"));

    // "done" in the PIN field submits the PIN.
    press(Qt::Key_Return, QStringLiteral("otpFieldInput"));
    // The toast appears only once the refusal has come back, so waiting for it also guarantees
    // that the request is in the log read next.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !toastText().isEmpty();
    }));
    const auto sent = signInRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "/api/v1/users/auth/login-with-pin");
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("pinCode").as_string(), "123456");
}

// Stands in for the system's link opener, so no browser starts. Only open() records the address; a
// link sent to the web view would leave the list empty and fail the comparison in the test.
struct MobileSignInLauncher final : UrlLauncher {
    QList<QUrl> opened;
    bool canOpen(const QUrl&) override { return true; }
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    bool openInWebView(const QUrl&) override { return false; }
};

TEST_F(MobileSignInScreen, GoogleOnlyExplainsAndThePrivacyLinkOpensThePolicyPage)
{
    auto launcher = std::make_shared<MobileSignInLauncher>();
    UrlUtilsProbe::setLauncher(launcher);
    // The launcher and the settings map are both shared by the whole program, so the old value is
    // remembered here and put back right after the link has been checked. Only an EXPECT stands in
    // between: an ASSERT that failed there would leave the test before the restore.
    const QVariant previousSite = AppSettings::enviromentSetupMap.value(QStringLiteral("siteAddress"));
    AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), QStringLiteral("https://morvessa.example"));
    openSignIn();
    click(QStringLiteral("privacyPolicyLink"));
    EXPECT_EQ(launcher->opened, QList<QUrl>{QUrl(QStringLiteral("https://morvessa.example/privacy-policy.html"))});
    UrlUtilsProbe::setLauncher(nullptr);
    // An invalid QVariant means the key was not in the map before. It is then removed, not written
    // back as an empty entry, so later tests find the map exactly as it was.
    if (previousSite.isValid())
        AppSettings::enviromentSetupMap.insert(QStringLiteral("siteAddress"), previousSite);
    else
        AppSettings::enviromentSetupMap.remove(QStringLiteral("siteAddress"));

    EXPECT_EQ(navigator().currentRoute(), Routes::LOGIN_OPTIONS_MOB);
    EXPECT_TRUE(backend().requests().empty());

    // "or continue with", then the Google card, which only says what to use instead.
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("or continue with")));
    click(QStringLiteral("continueWithGoogleButton"));
    settle();
    EXPECT_EQ(toastText(),
              QStringLiteral("Google sign-in is not available in this build. Use your user ID and password, "
                             "or a supported device."));
    EXPECT_EQ(navigator().currentRoute(), Routes::LOGIN_OPTIONS_MOB);
    EXPECT_TRUE(backend().requests().empty());
}

// The switch on the sheet moves its selection over 160 ms, easing out; it is the same switch
// before and after, both ways.
TEST_F(MobileSignInScreen, ThePinSwitchMovesItsSelectionOver160Ms)
{
    openSignIn();
    auto* pinSwitch = dynamic_cast<UsePinCodeSwitchRow*>(find<QWidget>(QStringLiteral("usePinCodeSwitch")));
    ASSERT_NE(pinSwitch, nullptr);
    // Turned on after the page has come to rest, so the selection's movement is timed from a
    // standing start.
    fw::setAnimationsEnabled(true);
    struct Step {
        const char* segment;
        qreal from;
        qreal to;
    };
    // The second step starts where the first one ended, so the order matters: the progress is 0
    // with the password chosen and 1 with the PIN.
    for (const Step step : {Step{"usePinSegment", 0.0, 1.0}, Step{"usePasswordSegment", 1.0, 0.0}}) {
        SCOPED_TRACE(step.segment);
        EXPECT_EQ(pinSwitch->pinProgress(), step.from);
        click(QString::fromLatin1(step.segment));
        settle(fw::Millis(80));
        EXPECT_EQ(find<QWidget>(QStringLiteral("usePinCodeSwitch")), pinSwitch) << "the same switch";
        // Turns the progress into the share of the way covered, whichever direction it runs. On
        // the way back from 1 to 0, a progress of 0.2 gives (0.2 - 1) / (0 - 1) = 0.8. After 80 of
        // 160 ms an even movement would stand at 0.5, so being beyond that is the mark of easing
        // out.
        const qreal done = (pinSwitch->pinProgress() - step.from) / (step.to - step.from);
        EXPECT_GT(done, 0.5);
        EXPECT_LT(done, 1.0);
        // Brings the total to 170 ms, just past the 160 the movement takes, so the end value must
        // be reached exactly.
        settle(fw::Millis(90));
        EXPECT_EQ(pinSwitch->pinProgress(), step.to);
    }
}

TEST_F(MobileSignInScreen, TheFormEntersInItsStaggerAfterItIsBuilt)
{
    fw::setAnimationsEnabled(true);
    // Read before navigating, since the times below count from the moment the form is built.
    // Animations are already on at this point; otherwise the entrance would not play.
    const fw::Millis builtAt = clock().elapsed();
    navigator().offAllNamed(Routes::LOGIN_OPTIONS_MOB);
    // Element i starts 80 + 70 × i ms after the form is built.
    const int starts[] = {80, 150, 220, 290, 360, 430, 500};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(testing::Message() << "element " << i);
        auto* box = dynamic_cast<MobileLoginEntranceBox*>(find<QWidget>(QStringLiteral("mobileLoginStagger%1").arg(i)));
        ASSERT_NE(box, nullptr);
        // The wait is worked out from the build time and not from the previous element, so small
        // steps do not add up. Element 0 is looked at 76 ms and 84 ms after the build; for element
        // 1 the wait is 146 - 84 = 62 ms, and then 8 more lead to 154, four past its start at 150.
        settle(builtAt + fw::Millis(starts[i] - 4) - clock().elapsed());
        EXPECT_EQ(box->opacity(), 0.0) << "not yet started";
        EXPECT_EQ(box->shift().y(), int(std::lround(0.06 * box->height()))) << "waits 6 % of its height below its place";
        settle(fw::Millis(8));
        EXPECT_GT(box->opacity(), 0.0) << "started";
        EXPECT_LT(box->opacity(), 0.2);
    }
    screenshot(QStringLiteral("mobile_signin_390x844_entering"));
    // The last one has finished 500 + 480 ms after the build; everything stands in place.
    settle(builtAt + fw::Millis(500 + 480 + 20) - clock().elapsed());
    for (int i = 0; i < 7; ++i) {
        auto* box = dynamic_cast<MobileLoginEntranceBox*>(find<QWidget>(QStringLiteral("mobileLoginStagger%1").arg(i)));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_TRUE(box->finished()) << i;
        EXPECT_EQ(box->shift(), QPoint()) << i;
    }
    EXPECT_TRUE(view()->shell()->sheetEntrance()->finished());
}

TEST_F(MobileSignInScreen, TheBrandHeaderSaysItsLinesUnderTheLogoAndEachRisesAfterTheOneAbove)
{
    fw::setAnimationsEnabled(true);
    const fw::Millis builtAt = clock().elapsed();
    navigator().offAllNamed(Routes::LOGIN_OPTIONS_MOB);
    struct Line {
        const char* box;
        QString text;
        int startsMs;
        qreal rise; // of the line's height
    };
    // Listed by start time and from top to bottom, and both orders are relied on: the waits below
    // can only go forward in time, and the last loop compares each line with the one before it.
    // The rise is a share of the line's own height, so a title box 40 high waits 0.15 × 40 = 6
    // pixels below its place.
    const Line lines[] = {
        {"mobileLoginTitleBox", QStringLiteral("Welcome back"), 120, 0.15},
        {"mobileLoginSubtitleBox", QStringLiteral("Sign in with your user ID and password, or use Google"), 220, 0.12},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.box);
        auto* box = dynamic_cast<MobileLoginEntranceBox*>(find<QWidget>(QString::fromLatin1(line.box)));
        ASSERT_NE(box, nullptr);
        auto* label = qobject_cast<QLabel*>(box->child());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), line.text);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        settle(builtAt + fw::Millis(line.startsMs - 4) - clock().elapsed());
        EXPECT_EQ(box->opacity(), 0.0) << "not yet started";
        EXPECT_EQ(box->shift().y(), int(std::lround(line.rise * box->height())));
        settle(fw::Millis(8));
        EXPECT_GT(box->opacity(), 0.0) << "started";
        EXPECT_LT(box->opacity(), 0.2);
    }
    // Both lines fade and rise for 500 ms: the later one stands in place 220 + 500 ms after the build.
    settle(builtAt + fw::Millis(220 + 500 + 20) - clock().elapsed());
    // Moves down with the loop: the title is compared with the logo, then the subtitle with the
    // title. y() is relative to the parent widget, so the comparison means something only while
    // these boxes share one parent.
    const QWidget* above = find<QWidget>(QStringLiteral("mobileLoginLogoBox"));
    ASSERT_NE(above, nullptr);
    for (const Line& line : lines) {
        auto* box = dynamic_cast<MobileLoginEntranceBox*>(find<QWidget>(QString::fromLatin1(line.box)));
        ASSERT_NE(box, nullptr) << line.box;
        EXPECT_TRUE(box->finished()) << line.box;
        EXPECT_EQ(box->shift(), QPoint()) << line.box;
        EXPECT_GT(box->y(), above->y()) << line.box << " stands under the piece before it";
        above = box;
    }
}

TEST_F(MobileSignInScreen, TheSheetFillsTheRestAndIsAtLeastFiftyEightPercentOfTheScreen)
{
    for (const QSize size : {kPhone, QSize(360, 640)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window()->setFixedSize(size);
        openSignIn();
        QWidget* sheet = view()->shell()->sheet();
        // The product is cut to whole pixels: 0.58 × 844 = 489.52 asks for at least 489, and 0.58
        // × 640 = 371.2 for at least 371.
        EXPECT_GE(sheet->height(), int(0.58 * size.height()));
        EXPECT_EQ(at(sheet).y() + sheet->height(), size.height()) << "down to the bottom edge";
        EXPECT_EQ(sheet->width(), size.width());
        // What does not fit scrolls inside the sheet.
        QScrollArea* scroll = view()->shell()->sheet()->scrollArea();
        // Compares two yes-or-no answers, so it holds in both directions: content taller than the
        // viewport must be scrollable, and content that fits must leave nothing to scroll.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0,
                  scroll->widget()->sizeHint().height() > scroll->viewport()->height());
    }
}

// The sheet is frosted: the backdrop behind it shows through its nearly opaque surface, blurred (a
// sharp edge between red and blue behind it becomes a blend); above its top edge the backdrop is
// as it is, with no shadow drawn over it.
TEST_F(MobileSignInScreen, TheSheetShowsTheBackdropBlurredThroughItsSurfaceWithNoShadowAbove)
{
    // A backdrop with one hard vertical edge, at x = 200 for the width of 400 used below. A sharp
    // step is where a blur is easiest to recognise.
    class Halves final : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.fillRect(QRect(0, 0, width() / 2, height()), Qt::red);
            p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), Qt::blue);
        }
    };
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setDark(dark);
        Halves page;
        page.resize(400, 600);
        // The page is the sheet's parent and lives on the stack, so it deletes the sheet at the
        // end of each round. The sheet covers the lower 400 of the 600 rows, which leaves bare
        // backdrop above it for the shadow check.
        auto* sheet = new MobileLoginSheetCard(new QWidget, &page);
        sheet->setGeometry(0, 200, 400, 400);
        page.show();
        settle();
        ASSERT_NE(sheet->frost(), nullptr);
        ASSERT_FALSE(sheet->frost()->image().isNull()) << "the backdrop was taken";
        const QImage shot = page.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const int row = 400;
        // Row 400 lies halfway down the sheet. The outer two points are each 160 pixels from the
        // colour edge, well away from where the halves mix, and the third is right on it.
        const QColor overRed = shot.pixelColor(40, row), overBlue = shot.pixelColor(360, row), onEdge = shot.pixelColor(200, row);
        // The margins are small on purpose: a surface at least 85 % opaque lets no more than 15 %
        // of the backdrop through, at most about 38 of 255 levels between the two halves.
        EXPECT_GT(overRed.red(), overBlue.red() + 4) << "the red half shows through";
        EXPECT_GT(overBlue.blue(), overRed.blue() + 4) << "the blue half shows through";
        // Blurred: on the edge behind (the first blue column) a blend, not the blue side's colour.
        EXPECT_GT(onEdge.red(), overBlue.red() + 1);
        EXPECT_LT(onEdge.red(), overRed.red() - 1);
        EXPECT_GT(onEdge.blue(), overRed.blue() + 1);
        EXPECT_LT(onEdge.blue(), overBlue.blue() - 1);
        // The surface stays nearly opaque: what shows through is a tint.
        const QColor surface = MobileLoginSheetColors::forMode(dark).surface;
        EXPECT_GE(surface.alphaF(), 0.85);
        EXPECT_LT(surface.alphaF(), 1.0);
        // Just above the rounded top corners the page is untouched (a shadow lifted a few pixels
        // over the sheet would darken it there).
        const qreal radius = customSizeScaler(28);
        // Finds the point where the rounded corner's arc is cut by its diagonal. For a radius of
        // 28 that is 28 × (1 - 0.707), about 8 pixels in from both edges. The sample three pixels
        // higher, at row 205, is inside the sheet's rectangle but outside its rounded shape, so
        // anything painted there would change the pure red or blue.
        const int corner = int(std::lround(radius * (1 - 1 / std::sqrt(2.0))));
        EXPECT_EQ(shot.pixelColor(corner, 200 + corner - 3), QColor(Qt::red));
        EXPECT_EQ(shot.pixelColor(399 - corner, 200 + corner - 3), QColor(Qt::blue));
    }
}

TEST_F(MobileSignInScreen, FollowsTheThemeLiveAndKeepsWhatWasTyped)
{
    openSignIn();
    type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
    type(QStringLiteral("passwordFieldInput"), QStringLiteral("secret"));
    // Points of the sheet's own surface and of the switch's pill (beside its segments).
    const auto samples = [&] {
        const QImage shot = window()->grab().toImage();
        QWidget* sheet = view()->shell()->sheet();
        QWidget* pill = find<QWidget>(QStringLiteral("usePinCodeSwitchPill"));
        return std::pair{shot.pixelColor(at(sheet) + QPoint(8, sheet->height() / 2)),
                         shot.pixelColor(at(pill) + QPoint(pill->width() - 3, pill->height() / 2))};
    };
    const auto [lightSheet, lightPill] = samples();
    EXPECT_GT(lightSheet.lightnessF(), 0.9);
    setDark(true);
    settle();
    const auto [darkSheet, darkPill] = samples();
    EXPECT_LT(darkSheet.lightnessF(), 0.2) << "the sheet turned dark without reopening the screen";
    EXPECT_LT(darkPill.lightnessF(), lightPill.lightnessF()) << "the switch follows the palette too";
    EXPECT_EQ(editor(QStringLiteral("loginIdField"))->text(), QStringLiteral("ayla.n"));
    EXPECT_EQ(editor(QStringLiteral("passwordField"))->text(), QStringLiteral("secret"));
}

TEST_F(MobileSignInScreen, Screenshots)
{
    testsupport::ScriptedReply hold = testsupport::ScriptedReply::json(401, kMobileSignInRefused);
    // Keeps the button busy for as long as the busy picture takes; the wait after it then lets the
    // refusal arrive before the form is used again.
    hold.delay = std::chrono::milliseconds(1500);
    backend().on("POST", "/api/v1/users/auth/login-with-password", hold);
    for (const bool dark : {false, true}) {
        const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
        setDark(dark);
        openSignIn(fw::ArgMap{{QStringLiteral("showBackButton"), true}});
        type(QStringLiteral("loginIdFieldInput"), QStringLiteral("ayla.n"));
        type(QStringLiteral("passwordFieldInput"), QStringLiteral("secret"));
        screenshot(QStringLiteral("mobile_signin_390x844_rest_") + mode);
        click(QStringLiteral("logInButton"));
        ASSERT_TRUE(logIn()->isBusy());
        screenshot(QStringLiteral("mobile_signin_390x844_busy_") + mode);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !logIn()->isBusy();
        }));
        // The refusal's toast would otherwise cover part of the next picture.
        host().hideToast();
        setFingerprint(true, true);
        click(QStringLiteral("usePinSegment"));
        settle();
        type(QStringLiteral("otpFieldInput"), QStringLiteral("1234"));
        screenshot(QStringLiteral("mobile_signin_390x844_pin_fingerprint_") + mode);
        // Switched off again so that the dark round also begins without the fingerprint button and
        // its resting picture matches the light one in layout.
        setFingerprint(false, false);
    }
}

// ---------------------------------------------------------------------------------------------

class CommonLoginLayoutView : public testsupport::ScreenTest {};

// Shows the layout on its own, without routes or a back end, because what it promises depends only
// on the texts, the body and the back action handed to it.
TEST_F(CommonLoginLayoutView, ShowsTitleAndAWholeSubtitleOverTheBodyAndRunsTheBackAction)
{
    window()->setFixedSize(kPhone);
    int backs = 0;
    // Holds markup on purpose. As plain text the tags stay visible as typed characters, so a name
    // or number coming from outside cannot change how the line is formatted.
    const QString subtitle = QStringLiteral("Enter the OTP sent to <b>+92 300 1234567</b>. It may take a minute to arrive, "
                                            "so keep this screen open while you wait for it.");
    // Filled in by the page builder below, which captures it by reference; the assertion after
    // settling confirms that the builder has run.
    CommonLoginLayout* layout = nullptr;
    showPage([&] {
        auto* body = new QLabel(QStringLiteral("body"));
        body->setObjectName(QStringLiteral("commonLoginTestBody"));
        body->setMinimumHeight(900); // taller than the room left under the header
        layout = new CommonLoginLayout(QStringLiteral("Verification"), subtitle, body, [&backs] { ++backs; });
        return layout;
    });
    settle();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->header()->height(), int(customSizeScaler(CommonLoginLayout::kHeaderHeight)));
    EXPECT_EQ(layout->header()->width(), kPhone.width());
    EXPECT_EQ(layout->titleLabel()->text(), QStringLiteral("Verification"));
    EXPECT_EQ(layout->subtitleLabel()->textFormat(), Qt::PlainText) << "outside text is never rich text";
    // Never cut off: the label is as tall as its wrapped text needs.
    QLabel* shown = layout->subtitleLabel();
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
    EXPECT_GE(shown->height(), 2 * shown->fontMetrics().lineSpacing()) << "wraps onto several lines";
    // The body sits below the header and scrolls.
    QWidget* body = find<QWidget>(QStringLiteral("commonLoginTestBody"));
    // Both sides are measured in the layout's own coordinates, so the check does not depend on
    // where the layout stands in the window.
    EXPECT_GE(layout->bodyArea()->mapTo(layout, QPoint(0, 0)).y(), layout->header()->height());
    EXPECT_GT(layout->bodyArea()->verticalScrollBar()->maximum(), 0);
    // The scroll area holds the very widget that was passed in, with no wrapper around it, so its
    // minimum height of 900 alone decides that there is something to scroll.
    EXPECT_EQ(layout->bodyArea()->widget(), body);
    click(QStringLiteral("commonLoginBackButton"));
    EXPECT_EQ(backs, 1);
    screenshot(QStringLiteral("mobile_common_login_layout_390x844"));
}

} // namespace
