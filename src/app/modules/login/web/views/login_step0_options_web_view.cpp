/*
 * Builds the desktop sign-in page: a frame around a form whose fields are thrown away and made
 * again when the theme or the password-or-PIN choice changes. The fields are bound to the
 * controller's form fields, so what was typed does not depend on the widgets. Changes reach
 * rebuild() through a zero timer, while the buttons start the controller's coroutines. The
 * keyboard focus is carried over by object name, so these names must stay stable.
 */
#include "app/modules/login/web/views/login_step0_options_web_view.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/notification_controller.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

LoginStep0OptionsWebView::LoginStep0OptionsWebView(std::shared_ptr<LoginStep0OptionsWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("loginStep0OptionsWebView"), parent)
{
    fillWithAuthFrame(this, [this] { return buildPage(); });
}

QWidget* LoginStep0OptionsWebView::page(const fw::RouteContext& ctx)
{
    return new LoginStep0OptionsWebView(ctx.find<LoginStep0OptionsWebController>());
}

QWidget* LoginStep0OptionsWebView::buildPage()
{
    // The callbacks capture this shared pointer and not the view, so the controller lives as long
    // as they do.
    auto controller = m_controller;
    auto* form = new LoginStep0OptionsWebForm(controller);
    return loginBaseLayout(
        form,
        [controller] {
            // The empty std::any is passed outright because a pointer to a member function carries
            // no default arguments.
            fw::spawnHeld(controller, &LoginStep0OptionsWebController::onBackButtonClicked, QStringLiteral("signin.back"),
                          std::any{});
        },
        [controller] { controller->handleChangeLanguageClick(); }, [controller] { controller->handlePrivacyPolicyClick(); },
        controller->showBackButton, authFrameInputs());
}

// ---------------------------------------------------------------------------------------------

LoginStep0OptionsWebForm::LoginStep0OptionsWebForm(std::shared_ptr<LoginStep0OptionsWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signInForm"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0); // the switch and the fields below it: the fields' own top gap only
    // Rebuilt after the change is handled, never inside the click that caused it (the switch's
    // own button would be deleted under its signal).
    const auto later = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };
    // The timer has the form as its context, so a rebuild still queued when the form is deleted
    // never runs. Two changes in a row queue two rebuilds, and the second repeats the first.
    m_bindings += AppSettings::isDarkMode().subscribe([later](const bool&) { later(); });
    // The switch itself stays and moves its selection; the fields below it are built again.
    m_bindings += m_controller->usePassword.subscribe([this, later](const bool& usePassword) {
        // The switch is made by rebuild(), so it is null until the first one has run.
        if (m_switch)
            m_switch->setUsePin(!usePassword);
        later();
    });
    // Runs directly, as no button's signal is under way here, and the form has its content when
    // the constructor returns.
    rebuild();
}

void LoginStep0OptionsWebForm::submit()
{
    // The "Log in" button and the secret field's submit both end here.
    fw::spawnHeld(m_controller, &LoginStep0OptionsWebController::submitStaffLoginFromFields, QStringLiteral("signin.submit"));
}

void LoginStep0OptionsWebForm::rebuild()
{
    const AuthScreenTheme theme = authScreenTheme();
    // Borrowed from m_controller. The switch's callback keeps this raw pointer across rebuilds, so
    // m_controller must not be replaced while the switch lives.
    LoginStep0OptionsWebController* c = m_controller.get();
    const bool usePassword = c->usePassword.value();

    // A rebuild takes the focused control away: the same control of the new content gets it back
    // (a keyboard user who chose "PIN code" stays on the switch).
    QString focusedName;
    if (m_content) {
        // Focus outside the form's content leaves the name empty, and then the rebuild does not
        // pull the focus to itself.
        if (QWidget* focused = QApplication::focusWidget(); focused && m_content->isAncestorOf(focused))
            focusedName = focused->objectName();
        // deleteLater() leaves the old content in place until the event loop runs again; hiding it
        // makes the layout skip it, so old and new fields never show together.
        m_content->hide();
        m_content->deleteLater();
    }
    // The password/PIN switch outlives the fields' rebuilds (its change animates); a change of
    // mode makes it again in the other palette.
    if (!m_switch || m_switchDark != theme.isDark) {
        // isAncestorOf() returns false for null, so with no focus anywhere the name below is not
        // read.
        const bool hadFocus = m_switch && m_switch->isAncestorOf(QApplication::focusWidget());
        if (hadFocus)
            focusedName = QApplication::focusWidget()->objectName();
        // Deleting at once is possible because rebuild() runs from the constructor or the timer,
        // not from the switch's own signal. On the first pass the pointer is null and this does
        // nothing.
        delete m_switch;
        m_switch = new UsePinCodeSwitchRow(
            !usePassword, [c](bool usePin) { c->setUsePinCode(usePin); }, theme, this);
        m_switchDark = theme.isDark;
        // The old content may still be in the layout, so the new switch goes in at index 0; adding
        // it at the end would put it below the fields. The cast relies on the QVBoxLayout set in
        // the constructor.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_switch);
    }
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = kit::flatLayout<QVBoxLayout>(m_content, 0);
    column->addSpacing(int(customSizeScaler(14)));

    // Takes the options by value, so the caller's copy stays as it was.
    const auto labelled = [&theme](kit::TextInputOptions options) {
        options.inputFieldStyle = QStringLiteral("outlined");
        options.radius = 12;
        applyAuthFieldTheme(options, theme);
        return options;
    };
    kit::TextInputOptions loginId;
    loginId.name = QStringLiteral("loginIdField");
    loginId.labelText = QStringLiteral("User ID or email");
    loginId.hintText = QStringLiteral("e.g. ayla.n or work email");
    auto* loginIdField = new kit::TextInputField(c->loginIdField, labelled(loginId), m_content);
    holdAuthFieldLabelColor(loginIdField, theme);
    column->addWidget(loginIdField);
    column->addSpacing(int(customSizeScaler(14)));

    kit::TextInputOptions secret;
    // Set before the branch, so the PIN is masked like the password.
    secret.isPassword = true;
    secret.requiredPasswordIcon = true;
    secret.onSubmitted = [this](const QString&) { submit(); };
    kit::TextInputField* secretField = nullptr;
    if (usePassword) {
        secret.name = QStringLiteral("passwordField");
        secret.labelText = QStringLiteral("Password");
        secretField = new kit::TextInputField(c->passwordField, labelled(secret), m_content);
    } else {
        secret.name = QStringLiteral("otpField");
        secret.labelText = TranslationKeys::textPinCode();
        secret.hintText = QStringLiteral("Enter 6-digit PIN");
        // The same constant limits the PIN formatter in LoginFormState, so the two stay in step;
        // the 6 in the hint is plain text and has to be changed by hand.
        secret.maxLength = LoginFormState::kPinLength;
        secretField = new kit::TextInputField(c->otpField, labelled(secret), m_content);
    }
    holdAuthFieldLabelColor(secretField, theme);
    column->addWidget(secretField);
    // "Next" on the login ID moves to the secret.
    if (QLineEdit* idEdit = loginIdField->input(); idEdit && secretField->input())
        connect(idEdit, &QLineEdit::returnPressed, secretField->input(), qOverload<>(&QWidget::setFocus));
    column->addSpacing(int(customSizeScaler(16)));

    auto* logIn = new AuthPrimaryButton(
        theme, QStringLiteral("Log in"), [this] { submit(); }, c->isLoading, m_content);
    // The focus restore at the end searches by this name; a focused control without one would lose
    // the focus at a rebuild.
    logIn->setObjectName(QStringLiteral("logInButton"));
    column->addWidget(logIn);
    // "or" and the Google card, which says what to use instead (this program signs in by user ID
    // only) and never leaves the page.
    column->addSpacing(int(customSizeScaler(16)));
    column->addWidget(new AuthSectionDivider(theme, QStringLiteral("or"), m_content));
    column->addSpacing(int(customSizeScaler(12)));
    auto* google = new AuthSocialButton(
        theme, QStringLiteral("Continue with Google"),
        [controller = m_controller] {
            fw::spawnHeld(controller, &LoginStep0OptionsWebController::handleLoginWithGoogle,
                          QStringLiteral("signin.web.google"));
            // Started right after the first task, without waiting for its result.
            fw::spawn(NotificationController::unlockWebAudio(), QStringLiteral("unlockWebAudio"));
        },
        m_content);
    google->setObjectName(QStringLiteral("continueWithGoogleButton"));
    column->addWidget(google);
    column->addSpacing(int(customSizeScaler(10)));

    // The new fields are searched first, then the switch, which may have been kept. A name found
    // in neither is dropped: focus in "passwordField" does not pass to "otpField" when the choice
    // changes.
    if (!focusedName.isEmpty()) {
        if (auto* again = m_content->findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
        else if (auto* onSwitch = m_switch->findChild<QWidget*>(focusedName))
            onSwitch->setFocus(Qt::OtherFocusReason);
    }
}
