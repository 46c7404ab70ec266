// The desktop sign-up page and its success page in the program's window and page frame, with the
// real route table, REST core and session services against the fake back end on loopback. The
// page hands itself over to sign-in as soon as it is ready, so the panels of the later steps are
// looked at on a page built around a controller that is not made ready.
#include "app/core/constants/translation_keys.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/navigation/tone_player.h"
#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "app/modules/login_flow/shared/controllers/users_api_login_port.h"
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "app/modules/signup/web/views/signup_step0_options_web_view.h"
#include "app/modules/signup/web/widgets/signup_web_widgets.h"
#include "app/routes/app_pages.h"
#include "auth/auth_screen_fixture.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/feedback.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QEnterEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

#include <map>
#include <tuple>

namespace {

// What the page said and did, in order: "toast: <message>" and "unlock" (the sound unlock).
QStringList& webSignupEvents()
{
    // One list for toasts and unlocks, so that their order can be compared. It outlives each test,
    // which is why SetUp() empties it.
    static QStringList events;
    return events;
}

// A tone that loads and plays without a sound device.
struct SignupTone final : TonePlayer {
    // This and the other members finish at once, so the unlock can run through without waiting for
    // any sound.
    QCoro::Task<QString> load() override { co_return QString(); }
    void setVolume(double) override {}
    void play() override {}
    void stop() override {}
    bool isSounding() const override { return false; }
};

// Wraps the program's feedback sink for the length of a test, so that messages can be read back
// from webSignupEvents(). Most tests build a controller themselves, set its state, hand it to
// showSignup() and then change its observables while the page is up. The tests that open a route
// instead go through the navigator and see the real hand-over.
class DesktopSignupPage : public authtest::AuthScreenTest {
protected:
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        // Every toast is recorded, then shown as usual.
        webSignupEvents().clear();
        // The setter returns the sink it replaces, so putting in an empty one is the way to get
        // hold of the current one. The copy below changes the toast function alone and keeps the
        // other members.
        m_previousSink = fw::setFeedbackSink({});
        fw::FeedbackSink recording = m_previousSink;
        // The previous function is captured by value, so the recorder does not depend on the
        // member. It may be empty, and an empty function must not be called.
        recording.toast = [shown = m_previousSink.toast](fw::ToastKind kind, const QString& title, const QString& message) {
            webSignupEvents() << QStringLiteral("toast: ") + message;
            if (shown)
                shown(kind, title, message);
        };
        fw::setFeedbackSink(recording);
    }
    void TearDown() override
    {
        // The sink goes back before the base class takes its part down, so the recorder does not
        // outlast the test.
        fw::setFeedbackSink(m_previousSink);
        AuthScreenTest::TearDown();
    }

    // The sign-up page around `c`, which is not made ready, so the page stays.
    void showSignup(const std::shared_ptr<SignupStep0OptionsWebController>& c)
    {
        // The factory holds a shared pointer of its own, so a test can show the same controller
        // again after closing the page.
        ASSERT_NE(showPage([c] { return new SignupStep0OptionsWebView(c); }), nullptr);
        settle();
        settle(std::chrono::milliseconds(600)); // the card's entrance
    }
    QStringList toasts() const
    {
        QStringList out;
        // Entries without the prefix, such as "unlock", are dropped. The prefix has 7 characters,
        // so "toast: Hi" gives "Hi".
        for (const QString& e : webSignupEvents())
            if (e.startsWith(QLatin1String("toast: ")))
                out << e.mid(7);
        return out;
    }
    // Sends the enter or leave event straight to the widget, so the real pointer need not move.
    // The event has been handled when the call returns, and the colours can be read right after
    // it.
    void hover(QWidget* w, bool inside)
    {
        if (inside) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(w, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(w, &leave);
        }
    }

private:
    // Kept from SetUp() to TearDown(), which puts it back.
    fw::FeedbackSink m_previousSink;
};

// The index is the step that shows the panel: 0 the options, 1 the user details, 2 the code.
const char* const kPanels[] = {"signupOptionsPanel", "signupUserDetailsPanel", "signupOtpPanel"};

TEST_F(DesktopSignupPage, OpeningTheRouteExplainsOnceAndEndsOnSignInWithoutLooping)
{
    // A known page at the bottom of the stack. It makes it possible to tell whether sign-in
    // replaced the sign-up page or was put on top of it.
    navigator().offAllNamed(Routes::PAGE_NOT_FOUND);
    settle();
    navigator().toNamed(Routes::SIGNUP_STEP0_OPTIONS_WEB);
    // The hand-over happens while events are processed, so each poll settles first and then looks
    // at the route.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() == Routes::LOGNIN_STEP0_OPTIONS_WEB;
    }));
    // Held for the comparison further down. A sign-in page opened a second time would come with
    // another controller.
    const auto signIn = registry().find<LoginStep0OptionsWebController>();
    ASSERT_NE(signIn, nullptr);
    // Long enough for any further hand-over to have happened.
    for (int i = 0; i < 10; ++i)
        settle(std::chrono::milliseconds(300));

    EXPECT_EQ(navigator().currentRoute(), Routes::LOGNIN_STEP0_OPTIONS_WEB);
    QStringList stack;
    for (const fw::RouteInfo& route : navigator().stack())
        stack << route.name;
    // Had sign-in been pushed instead, the sign-up route would stand between these two names.
    EXPECT_EQ(stack.join(u' '), Routes::PAGE_NOT_FOUND + QStringLiteral(" ") + Routes::LOGNIN_STEP0_OPTIONS_WEB)
        << "sign-in took the sign-up page's place";
    EXPECT_EQ(registry().find<LoginStep0OptionsWebController>(), signIn) << "the sign-in page was not opened again";
    // The whole list is compared, so a message repeated during the three seconds above would fail
    // the test.
    EXPECT_EQ(toasts(), QStringList{SignupGate::kDisabled});
    EXPECT_TRUE(shown(QStringLiteral("authBackButton"))) << "the sign-in so opened offers a way back";
}

TEST_F(DesktopSignupPage, LogInOpensSignInAboveThePageKeepingTheCheckout)
{
    int completed = 0;
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    // Both values have to reach sign-in with the route's arguments, so that a checkout begun
    // before signing up can go on after signing in.
    c->fromCheckoutProcess = true;
    c->onLoginOrSignUpProcessCompleted = [&completed] { ++completed; };
    showSignup(c);
    const QString page = navigator().currentRoute();
    auto* link = find<QLabel>(QStringLiteral("authLoginLink"));
    ASSERT_NE(link, nullptr);
    // Emits the label's own signal, so the test need not find where the link lies inside the text.
    Q_EMIT link->linkActivated(QStringLiteral("action"));
    settle();

    const std::vector<fw::RouteInfo> stack = navigator().stack();
    // Fatal, because the entry below the top is read by index next.
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack.back().name, Routes::LOGNIN_STEP0_OPTIONS_WEB);
    EXPECT_EQ(stack[stack.size() - 2].name, page) << "the sign-up page stays beneath";
    // The pointer form of any_cast gives null for another type, where the value form used below
    // throws.
    const auto* given = std::any_cast<fw::ArgMap>(&stack.back().arguments);
    ASSERT_NE(given, nullptr);
    EXPECT_TRUE(std::any_cast<bool>(given->at(QStringLiteral("showBackButton"))));
    EXPECT_TRUE(std::any_cast<bool>(given->at(QStringLiteral("fromCheckoutProcess"))));
    // any_cast needs the exact type that was stored, here a std::function and not the lambda.
    // Calling it and seeing the counter rise proves that it is the callback set on the controller.
    std::any_cast<std::function<void()>>(given->at(QStringLiteral("onLoginOrSignUpProcessCompleted")))();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(toasts().isEmpty()) << "the link is not blocked";
}

TEST_F(DesktopSignupPage, TheSamePageInEveryWidthBand)
{
    struct Band {
        const char* name;
        QSize size;
    };
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    for (const Band& band : {Band{"narrow", {560, 900}}, Band{"medium", {800, 900}}, Band{"wide", {1440, 900}}}) {
        SCOPED_TRACE(band.name);
        // The size is fixed before the page is built, so the page is laid out for this width from
        // the start.
        window()->setFixedSize(band.size);
        showSignup(c);
        const QStringList texts = shownTexts();
        for (const QString& expected : {QStringLiteral("Create your MorVessa account"), QStringLiteral("Sign up with Google"),
                                        QStringLiteral("Signup with phone"), QStringLiteral("Secure & encrypted login")})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.join(u'|').toStdString();
        EXPECT_TRUE(shown(QStringLiteral("authGlassCard")));
        EXPECT_TRUE(shown(QStringLiteral("authLoginLink")));
        EXPECT_TRUE(shown(QStringLiteral("signupOptionsPanel")));
        // Closes the page before the next width, so that one sign-up page at a time is in the
        // stack.
        navigator().back();
        settle();
    }
}

TEST_F(DesktopSignupPage, TheStepChoosesThePanel)
{
    struct Row {
        int step;
        int panel; // index into kPanels
    };
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    showSignup(c);
    // Steps outside 0 to 2 fall back to the options panel. The values 3 and 9 come straight after
    // steps with another panel, so the page must really go back to the options and not just keep
    // what it shows.
    for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{0, 0}, Row{2, 2}, Row{3, 0}, Row{-1, 0}, Row{1, 1}, Row{9, 0}}) {
        SCOPED_TRACE(row.step);
        // Set on the observable itself, so that values outside the range reach the page without
        // passing through changeStep().
        c->currentStep.set(row.step);
        settle();
        // All three panels are checked each time, so two panels shown at once would fail as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shown(QString::fromLatin1(kPanels[i])), i == row.panel) << kPanels[i];
    }
}

TEST_F(DesktopSignupPage, DarkModeRedrawsInTheOtherPaletteKeepingTheStep)
{
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    showSignup(c);
    for (int step : {0, 2}) {
        SCOPED_TRACE(step);
        c->changeStep(step);
        settle();
        // Dark comes first and light last, so each round changes the palette twice and the next
        // step starts from light.
        for (bool dark : {true, false}) {
            setDark(dark);
            settle();
            const AuthScreenTheme theme{dark};
            EXPECT_EQ(c->currentStep.value(), step);
            EXPECT_TRUE(shown(QString::fromLatin1(kPanels[step == 2 ? 2 : 0])));
            // Looked up again after each change of palette, so the test does not rely on the
            // widgets surviving it.
            auto* card = dynamic_cast<AuthGlassCard*>(find<QWidget>(QStringLiteral("authGlassCard")));
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->theme().isDark, dark);
            if (step == 0) {
                auto* google = dynamic_cast<SignupOptionButton*>(find<QWidget>(QStringLiteral("signUpWithGoogleButton")));
                ASSERT_NE(google, nullptr);
                // Compared with a theme made for the same flag, so a button that kept the earlier
                // palette's colour is noticed.
                EXPECT_EQ(google->fillColor(), theme.socialButtonBg());
            } else {
                auto* pill = dynamic_cast<SignupWebResendPill*>(find<QWidget>(QStringLiteral("signupResendPill")));
                ASSERT_NE(pill, nullptr);
                EXPECT_EQ(pill->backgroundColor(), theme.inputBackground());
            }
        }
    }
}

TEST_F(DesktopSignupPage, AnOptionTapExplainsThenUnlocksSoundAndHoverTakesTheFocusBorder)
{
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    for (bool dark : {false, true}) {
        setDark(dark);
        showSignup(c);
        const QString page = navigator().currentRoute();
        for (const char* name : {"signUpWithGoogleButton", "signUpWithPhoneButton"}) {
            SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
            auto* button = dynamic_cast<SignupOptionButton*>(find<QWidget>(QString::fromLatin1(name)));
            ASSERT_NE(button, nullptr);
            const AuthScreenTheme theme{dark};
            hover(button, true);
            EXPECT_EQ(button->borderColor(), theme.inputFocusBorder());
            // Hovering has to change the fill as well as the border, and the check after leaving
            // shows that the border does not stay.
            EXPECT_NE(button->fillColor(), theme.socialButtonBg());
            hover(button, false);
            EXPECT_NE(button->borderColor(), theme.inputFocusBorder());

            // The press starts the tone's unlock, which runs on a mobile build only: there its
            // first step makes the player.
            webSignupEvents().clear();
            // The flags are static and shared with the other tests in the program, so their values
            // are noted here and put back after the click.
            const bool wasDesktop = AppPlateform::isDesktopPlateform, wasMobile = AppPlateform::isMobilePlateform;
            AppPlateform::isDesktopPlateform = false;
            AppPlateform::isMobilePlateform = true;
            // Reset before each click, because a player kept from an earlier round would mean that
            // the factory is not called and no "unlock" is recorded.
            NotificationCommonProbe::reset();
            NotificationCommonProbe::setPlayerFactory([] {
                webSignupEvents() << QStringLiteral("unlock");
                return std::make_shared<SignupTone>();
            });
            click(QString::fromLatin1(name));
            NotificationCommonProbe::reset();
            // The factory is taken away right after the click, so later sounds do not write to the
            // event list.
            NotificationCommonProbe::setPlayerFactory(nullptr);
            AppPlateform::isDesktopPlateform = wasDesktop;
            AppPlateform::isMobilePlateform = wasMobile;
            // The order counts: the message is recorded first and the unlock second, and nothing
            // else may appear.
            EXPECT_EQ(webSignupEvents(),
                      (QStringList{QStringLiteral("toast: ") + SignupGate::kDisabled, QStringLiteral("unlock")}));
            EXPECT_EQ(navigator().currentRoute(), page) << "the page stays";
        }
        navigator().back();
        settle();
    }
}

// A click on an option takes the focus without drawing a ring; reached with the keyboard it shows
// the kit's ring.
TEST_F(DesktopSignupPage, AClickedOptionDrawsNoFocusRingButTabOntoItDoes)
{
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    showSignup(c);
    const QString google = QStringLiteral("signUpWithGoogleButton"), phone = QStringLiteral("signUpWithPhoneButton");
    // The pictures taken after a click serve twice: they must equal the unfocused look and differ
    // from the look after keyboard focus.
    std::map<QString, QImage> clicked;
    for (const QString& name : {google, phone}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* option = find<QWidget>(name);
        ASSERT_NE(option, nullptr);
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, option->rect().center());
        settle();
        // Without the focus the picture would show nothing about a ring, so this has to hold
        // before it is taken.
        ASSERT_TRUE(option->hasFocus()) << "the click gave it the focus";
        clicked[name] = option->grab().toImage();
        // With the focus gone the button must look the same as before. Equal pictures mean that
        // the click's focus drew nothing.
        option->clearFocus();
        settle();
        EXPECT_EQ(option->grab().toImage(), clicked[name]) << "a ring was left by the click";
    }
    // Each reached from the other with the keyboard.
    for (const auto& [name, from, key] : {std::tuple{phone, google, Qt::Key_Tab}, std::tuple{google, phone, Qt::Key_Backtab}}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* start = find<QWidget>(from);
        ASSERT_NE(start, nullptr);
        // The focus is only placed here. The key press then moves it along the real tab order,
        // which gives the target a keyboard reason for its focus.
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, key);
        settle();
        QWidget* option = find<QWidget>(name);
        // Also shows that the two buttons follow each other in the tab order, forwards with Tab
        // and backwards with Backtab.
        ASSERT_EQ(QApplication::focusWidget(), option);
        EXPECT_NE(option->grab().toImage(), clicked[name]) << "the keyboard's ring";
    }
}

TEST_F(DesktopSignupPage, TheBackButtonShowsOnlyWhileTheControllerSaysSo)
{
    struct Row {
        const char* name;
        bool initial;
    };
    for (const Row& row : {Row{"opened without a back button", false}, Row{"opened with a back button", true}}) {
        SCOPED_TRACE(row.name);
        // A new controller for each row, so that the steps walked in the first round leave nothing
        // behind for the second.
        auto c = std::make_shared<SignupStep0OptionsWebController>();
        // What the ready hook reads from the route's arguments.
        c->initialShowBackButton = row.initial;
        // The ready hook does not run on this page, so the test sets the observable itself along
        // with the initial value.
        c->showBackButton.set(row.initial);
        showSignup(c);
        EXPECT_EQ(shown(QStringLiteral("authBackButton")), row.initial) << "step 0";
        c->changeStep(2);
        settle();
        EXPECT_TRUE(shown(QStringLiteral("authBackButton"))) << "step 2";
        click(QStringLiteral("authBackButton"));
        settle();
        EXPECT_EQ(c->currentStep.value(), 1);
        EXPECT_TRUE(shown(QStringLiteral("signupUserDetailsPanel")));
        EXPECT_TRUE(shown(QStringLiteral("authBackButton"))) << "step 1";
        click(QStringLiteral("authBackButton"));
        settle();
        EXPECT_EQ(c->currentStep.value(), 0);
        EXPECT_TRUE(shown(QStringLiteral("signupOptionsPanel")));
        // Back on step 0 the button returns to its initial state. For the row that starts with
        // false it goes hidden, shown, shown, hidden.
        EXPECT_EQ(shown(QStringLiteral("authBackButton")), row.initial) << "step 0 again";
        navigator().back();
        settle();
    }
}

TEST_F(DesktopSignupPage, BusyButtonsShowItAndTakeNoTaps)
{
    struct Row {
        int step;
        const char* button;
        QString messageWhenFree; // what a tap says once the flag is down
    };
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    showSignup(c);
    // The two messages differ because the tap gets a different distance: the details step answers
    // that sign-up is disabled, while the code step, with its field empty, asks for input first.
    for (const Row& row : {Row{1, "signupVerifyButton", SignupGate::kDisabled},
                           Row{2, "signupCreateAccountButton", TranslationKeys::input_and_then_proceed()}}) {
        SCOPED_TRACE(row.button);
        c->changeStep(row.step);
        settle();
        c->isLoading.set(true);
        settle();
        auto* button = dynamic_cast<AuthPrimaryButton*>(find<QWidget>(QString::fromLatin1(row.button)));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isBusy());
        EXPECT_TRUE(shown(QStringLiteral("authPrimaryButtonSpinner")));
        // Emptied while the button is busy, so that what follows can come only from the click and
        // the key press.
        webSignupEvents().clear();
        click(QString::fromLatin1(row.button));
        // The keyboard is a second way to trigger the button, so it is tried as well as the mouse.
        press(Qt::Key_Return, QString::fromLatin1(row.button));
        EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u'|').toStdString();

        c->isLoading.set(false);
        settle();
        EXPECT_FALSE(button->isBusy());
        // The same button answers once the flag is down, which shows that the silence before was
        // due to the flag and not to a button that never reacts.
        click(QString::fromLatin1(row.button));
        EXPECT_EQ(toasts(), QStringList{row.messageWhenFree});
    }
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(DesktopSignupPage, TheCodePanelDescribesCountsDownEnablesResendAndChecksOnDone)
{
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    // The user and the step are set before the page is shown, so the panel's first text must
    // already contain the number.
    User person = User::empty();
    person.phoneNo = QStringLiteral("+923001234567");
    c->signupUser.set(person);
    c->changeStep(2);
    showSignup(c);

    auto* description = find<QLabel>(QStringLiteral("signupOtpDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), TranslationKeys::textOTPDescription() + QStringLiteral(" +923001234567"));
    // A number that looks like markup has to appear letter for letter. A QLabel left to detect the
    // format could draw it in bold and hide the tags.
    person.phoneNo = QStringLiteral("<b>0300</b>");
    c->signupUser.set(person);
    settle();
    // Read through the pointer found earlier: the label is updated in place when the user changes.
    EXPECT_EQ(description->text(), TranslationKeys::textOTPDescription() + QStringLiteral(" <b>0300</b>"));
    EXPECT_EQ(description->textFormat(), Qt::PlainText);

    auto* pill = dynamic_cast<SignupWebResendPill*>(find<QWidget>(QStringLiteral("signupResendPill")));
    ASSERT_NE(pill, nullptr);
    const AuthScreenTheme light{false};
    EXPECT_EQ(find<QLabel>(QStringLiteral("signupResendText"))->text(), QStringLiteral("RESEND"));
    EXPECT_FALSE(pill->isEnabledLook());
    EXPECT_EQ(pill->backgroundColor(), light.inputBackground());
    // Kept for the comparison at the end, where the text must have another colour once resending
    // is allowed.
    const QColor mutedText = pill->textColor();
    const QString countdownAtOpen = find<QLabel>(QStringLiteral("signupCountdown"))->text();
    settle(std::chrono::milliseconds(1000));
    EXPECT_NE(find<QLabel>(QStringLiteral("signupCountdown"))->text(), countdownAtOpen) << "it ticks";
    // Together with the second above this waits about 62 seconds, which takes the countdown past
    // its end. It has to rest at zero and not run below it.
    for (int i = 0; i < 61; ++i)
        settle(std::chrono::milliseconds(1000));
    EXPECT_EQ(find<QLabel>(QStringLiteral("signupCountdown"))->text(), QStringLiteral("0 : 0"));
    EXPECT_TRUE(pill->isEnabledLook());
    EXPECT_EQ(pill->backgroundColor(), light.socialButtonBg());
    EXPECT_NE(pill->textColor(), mutedText) << "strong text once resending is allowed";

    struct Typed {
        const char* text;
        QString toast;
    };
    // An empty field and a code of five digits get different messages, so both checks are reached.
    // Neither may lead to a request.
    for (const Typed& typed :
         {Typed{"", TranslationKeys::input_and_then_proceed()}, Typed{"12345", TranslationKeys::textEnterValidOtp()}}) {
        SCOPED_TRACE(typed.text);
        // The code typed in the round before would otherwise stay in front of the new one.
        find<QLineEdit>(QStringLiteral("signupOtpFieldInput"))->clear();
        type(QStringLiteral("signupOtpFieldInput"), QString::fromLatin1(typed.text));
        webSignupEvents().clear();
        press(Qt::Key_Return, QStringLiteral("signupOtpFieldInput"));
        EXPECT_EQ(toasts(), QStringList{typed.toast});
    }
    EXPECT_TRUE(backend().requests().empty()) << "a code that is not six digits never reaches the back end";
}

TEST_F(DesktopSignupPage, TheSuccessPageShowsItsPanelOnlyFromAWidthOf1000)
{
    struct Band {
        int width;
        const char* text; // the only text, or null for the panel
    };
    // 599 and 600 lie on either side of the first limit, 999 and 1000 on either side of the
    // second, so a limit moved by one pixel fails.
    for (const Band& band : {Band{599, "Mobile view coming soon"}, Band{600, "Tablet view coming soon"},
                             Band{999, "Tablet view coming soon"}, Band{1000, nullptr}, Band{1440, nullptr}}) {
        SCOPED_TRACE(band.width);
        // The width is set before the route is opened, so the page chooses its layout for this
        // size.
        window()->setFixedSize(band.width, 900);
        navigator().offAllNamed(Routes::SIGNUP_SUCCESS_WEB);
        settle();
        EXPECT_EQ(navigator().currentRoute(), Routes::SIGNUP_SUCCESS_WEB);
        const QStringList texts = shownTexts();
        if (band.text) {
            // The whole list is compared, so the notice must be the one text in the window.
            EXPECT_EQ(texts, QStringList{QString::fromLatin1(band.text)});
            EXPECT_FALSE(shown(QStringLiteral("signupSuccessPanel")));
            continue;
        }
        EXPECT_TRUE(shown(QStringLiteral("signupSuccessPanel")));
        for (const QString& expected :
             {QStringLiteral("Registration Successful"),
              QStringLiteral("Your profile information has been successfully updated. Welcome aboard!")})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Tablet view coming soon")));
        EXPECT_TRUE(shown(QStringLiteral("signupSuccessContinueButton")));
    }
}

TEST_F(DesktopSignupPage, ContinueTakesAVisitorToTheStorefrontNotToSignIn)
{
    // The storefront is not part of this program's table yet: a stand-in page at its path.
    navigator().routes().add(
        {Routes::CUSTOMER_DASHBOARD_DESKTOP, QString(), [](const fw::RouteContext&) -> QWidget* { return new QWidget; }, {}, {}});
    // The button exists only from a width of 1000, so the window has to be wide enough before the
    // page opens.
    window()->setFixedSize(1440, 900);
    navigator().offAllNamed(Routes::SIGNUP_SUCCESS_WEB);
    settle();
    click(QStringLiteral("signupSuccessContinueButton"));
    // Waits for the success page to be left, not for a given target. A wrong destination then
    // fails below with its name instead of running into the time limit.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return navigator().currentRoute() != Routes::SIGNUP_SUCCESS_WEB;
    }));
    // One entry means that the success page was removed and there is nothing to go back to.
    ASSERT_EQ(navigator().stack().size(), 1u);
    EXPECT_EQ(navigator().stack().front().name, Routes::CUSTOMER_DASHBOARD_DESKTOP);
}

TEST_F(DesktopSignupPage, Screenshots)
{
    struct Shot {
        const char* name;
        int step;
        bool dark;
    };
    auto c = std::make_shared<SignupStep0OptionsWebController>();
    User person = User::empty();
    person.phoneNo = QStringLiteral("+923001234567");
    c->signupUser.set(person);
    // Each step's fields are filled beforehand, so the pictures show forms in use. The code is
    // left at three digits to show a field that is partly filled.
    c->userNameField.text.set(QStringLiteral("Ayla Noor"));
    c->phoneNumberField.text.set(QStringLiteral("3001234567"));
    c->addressField.text.set(QStringLiteral("12 Canal Road, Lahore"));
    c->otpField.text.set(QStringLiteral("123"));
    window()->setFixedSize(1440, 900);
    showSignup(c);
    // The last shot leaves the code step in dark, which the picture of the busy state after the
    // loop relies on.
    for (const Shot& shot : {Shot{"options_light", 0, false}, Shot{"options_dark", 0, true}, Shot{"details_light", 1, false},
                             Shot{"details_dark", 1, true}, Shot{"otp_light", 2, false}, Shot{"otp_dark", 2, true}}) {
        SCOPED_TRACE(shot.name);
        setDark(shot.dark);
        c->changeStep(shot.step);
        settle();
        // Gives the change of step time to finish before the picture is taken.
        settle(std::chrono::milliseconds(600));
        screenshot(QStringLiteral("web_signup_") + QString::fromLatin1(shot.name) + QStringLiteral("_1440x900"));
    }
    c->isLoading.set(true);
    settle();
    screenshot(QStringLiteral("web_signup_otp_busy_dark_1440x900"));
    c->isLoading.set(false);
    setDark(false);
    // Lets the countdown run out, as the last picture of the page has to show the resend button
    // enabled.
    for (int i = 0; i < 61; ++i)
        settle(std::chrono::milliseconds(1000));
    screenshot(QStringLiteral("web_signup_otp_resend_enabled_light_1440x900"));

    struct Success {
        const char* name;
        QSize size;
        bool dark;
    };
    // The sizes cover the three layouts of the success page: 1440 shows the panel, 500 the mobile
    // notice and 800 the tablet notice.
    for (const Success& s : {Success{"wide_light_1440x900", {1440, 900}, false}, Success{"wide_dark_1440x900", {1440, 900}, true},
                             Success{"narrow_500x800", {500, 800}, false}, Success{"medium_800x800", {800, 800}, false}}) {
        // The palette and the size are set before the route is opened again, so each picture shows
        // a page built for them.
        setDark(s.dark);
        window()->setFixedSize(s.size);
        navigator().offAllNamed(Routes::SIGNUP_SUCCESS_WEB);
        settle();
        settle(std::chrono::milliseconds(600));
        screenshot(QStringLiteral("web_signup_success_") + QString::fromLatin1(s.name));
    }
}

} // namespace
