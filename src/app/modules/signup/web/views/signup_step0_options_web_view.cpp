/*
 * Builds the sign-up page as a fixed frame around one swappable panel. The view gives the frame a
 * builder that makes a SignupStep0OptionsWebPanel, and that panel listens to the controller's step
 * and to the dark-mode setting, replacing its single content widget after either changes. Taps
 * travel back to the controller, as plain calls for immediate actions and through fw::spawnHeld
 * for coroutines. Subscriptions are split by lifetime: m_bindings lasts as long as the panel
 * widget, while m_panelBindings belongs to the content shown now and is cleared before that
 * content goes.
 */
#include "app/modules/signup/web/views/signup_step0_options_web_view.h"
#include "app/modules/login_flow/shared/widgets/auth_frame_inputs.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/layout/screen_layout_widgets.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "app/modules/signup/web/widgets/signup_web_widgets.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace signup_step0_view {

// The style's colour stays an invalid QColor because only its font is taken; the callers set the
// text colour in a style sheet.
QFont font(qreal size, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(size)}.font();
}

QLabel* text(const QString& content, const QFont& f, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setTextFormat(Qt::PlainText); // the phone number is outside text
    label->setFont(f);
    // HexArgb keeps the alpha, in the #AARRGGBB order that Qt style sheets read: 0x94A3B8, being
    // opaque, becomes #ff94a3b8.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb)));
    return label;
}

// One line of text, cut with an ellipsis when the row is too narrow for it.
class ElidedLine final : public QLabel {
public:
    ElidedLine(const QString& full, QWidget* parent) : QLabel(parent), m_full(full)
    {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(0);
        // With an Ignored horizontal policy the layout may make the label narrower than its text.
        // Under an ordinary policy the text's own width would hold the row open and nothing would
        // ever be cut.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(full);
    }
    const QString& fullText() const { return m_full; }
    // Measured on the full text, not on the cut text the label may hold now, so the hint does not
    // shrink after each cut.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(m_full) + 2, QLabel::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Each cut starts from m_full, so a row that grows again gets its lost words back. Cutting
        // the text already shown could only ever make it shorter.
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width()));
    }

private:
    QString m_full;
};

// The common look of the four fields on this page. The options are returned by value, so a caller
// can adjust its own copy. The theme is applied once, when the field is built, which is why a
// dark-mode change needs a new panel.
kit::TextInputOptions fieldOptions(const QString& name, const QString& label, const AuthScreenTheme& theme)
{
    kit::TextInputOptions options;
    options.name = name;
    options.labelText = label;
    options.inputFieldStyle = QStringLiteral("outlined");
    options.radius = 12;
    applyAuthFieldTheme(options, theme);
    return options;
}

// The column of a step's panel named `name`: no side margins, a little room under the last
// control, `spacing` between the controls.
QVBoxLayout* panelColumn(QWidget* panel, const QString& name, qreal spacing)
{
    panel->setObjectName(name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, int(customSizeScaler(6)));
    column->setSpacing(int(customSizeScaler(spacing)));
    return column;
}

} // namespace signup_step0_view

SignupStep0OptionsWebView::SignupStep0OptionsWebView(std::shared_ptr<SignupStep0OptionsWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupStep0OptionsWebView"), parent)
{
    fillWithAuthFrame(this, [this] { return buildPage(); });
}

// Takes the controller from the route context instead of making one, and shares its ownership with
// the view. The widget is returned without a parent, for the caller to place.
QWidget* SignupStep0OptionsWebView::page(const fw::RouteContext& ctx)
{
    return new SignupStep0OptionsWebView(ctx.find<SignupStep0OptionsWebController>());
}

QWidget* SignupStep0OptionsWebView::buildPage()
{
    // The callbacks below capture this shared pointer and not the view, so they do not depend on
    // the view's lifetime.
    auto controller = m_controller;
    auto* panel = new SignupStep0OptionsWebPanel(controller);
    return signupBaseLayout(
        panel,
        [controller] {
            // Default arguments do not apply through a pointer to member, so the empty result has
            // to be passed by hand.
            fw::spawnHeld(controller, &SignupStep0OptionsWebController::onBackButtonClicked, QStringLiteral("signup.back"),
                          std::any{});
        },
        [controller] { controller->handleChangeLanguageClick(); }, [controller] { controller->handleSigninClick(); },
        [controller] { controller->handlePrivacyPolicyClick(); }, controller->showBackButton, authFrameInputs());
}

// ---------------------------------------------------------------------------------------------

SignupStep0OptionsWebPanel::SignupStep0OptionsWebPanel(std::shared_ptr<SignupStep0OptionsWebController> controller,
                                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupStepPanel"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Rebuilt after the change is handled, never inside the click that caused it (the clicked
    // widget would be deleted under its own handler).
    const auto later = [this] { QTimer::singleShot(0, this, [this] { rebuild(); }); };
    // Each change queues one rebuild on the event loop. A step change and a theme change in the
    // same turn queue two, which is harmless as each starts from the current values. The timer's
    // context is this widget, so a rebuild still waiting when the widget is destroyed does not
    // run.
    m_bindings += AppSettings::isDarkMode().subscribe([later](const bool&) { later(); });
    m_bindings += m_controller->currentStep.subscribe([later](const int&) { later(); });
    // Nothing is being clicked yet, so the first panel is built directly, and content() is set
    // once the constructor returns.
    rebuild();
}

SignupStep0OptionsWebPanel::~SignupStep0OptionsWebPanel()
{
    // The panels read the controller's fields and flags: they go while it is surely alive.
    m_panelBindings.clear();
    // Runs before the base classes are torn down, since the base that holds the controller goes
    // before QWidget would delete the children. Only direct children are listed because each
    // deletes its own descendants; a recursive list would hold pointers already freed. Replaced
    // panels still waiting for deleteLater are direct children too, so they go here as well.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void SignupStep0OptionsWebPanel::rebuild()
{
    // Must come first: the subscriptions write to labels of the old panel through raw pointers, so
    // one left in place could reach a deleted label.
    m_panelBindings.clear();
    if (m_content) {
        // deleteLater leaves the old panel alive until the event loop runs again. Hiding it now
        // takes it out of the layout's space, so the two panels never show one above the other.
        m_content->hide();
        m_content->deleteLater();
    }
    switch (m_controller->currentStep.value()) {
    case 1: m_content = userDetailsPanel(); break;
    case 2: m_content = otpPanel(); break;
    default: m_content = optionsPanel(); break;
    }
    // The old panel needs no removeWidget: a layout drops a widget's item when that widget is
    // deleted.
    layout()->addWidget(m_content);
}

QWidget* SignupStep0OptionsWebPanel::optionsPanel()
{
    const AuthScreenTheme theme = authScreenTheme();
    auto* panel = new QWidget(this);
    QVBoxLayout* column = signup_step0_view::panelColumn(panel, QStringLiteral("signupOptionsPanel"), 12);
    // Captured by value in both callbacks, so a button never outlives the controller it calls.
    auto controller = m_controller;
    SignupOptionButton* google = buildSignUpButton(
        theme, SignupGlyphKind::google, QStringLiteral("Sign up with Google"),
        [controller] { controller->handleSignUpWithGoogle(); }, panel);
    google->setObjectName(QStringLiteral("signUpWithGoogleButton"));
    column->addWidget(google);
    SignupOptionButton* phone = buildSignUpButton(
        theme, SignupGlyphKind::phone, QStringLiteral("Signup with phone"), [controller] { controller->handleSignUpWithPhone(); },
        panel);
    phone->setObjectName(QStringLiteral("signUpWithPhoneButton"));
    column->addWidget(phone);
    return panel;
}

QWidget* SignupStep0OptionsWebPanel::userDetailsPanel()
{
    const AuthScreenTheme theme = authScreenTheme();
    // A raw pointer is enough for the fields and flags passed on below, because the destructor
    // deletes these widgets before the controller is released.
    SignupStep0OptionsWebController* c = m_controller.get();
    auto* panel = new QWidget(this);
    QVBoxLayout* column = signup_step0_view::panelColumn(panel, QStringLiteral("signupUserDetailsPanel"), 14);

    kit::TextInputOptions phone =
        signup_step0_view::fieldOptions(QStringLiteral("signupPhoneField"), TranslationKeys::textLabelPhone(), theme);
    phone.isCountryPicker = true;
    phone.phonePlaceholder = PhoneNumberUtils::getPlaceholder();
    column->addWidget(new kit::TextInputField(c->phoneNumberField, phone, panel));
    column->addWidget(new kit::TextInputField(
        c->userNameField, signup_step0_view::fieldOptions(QStringLiteral("signupNameField"), TranslationKeys::textName(), theme),
        panel));
    column->addWidget(new kit::TextInputField(
        c->addressField, signup_step0_view::fieldOptions(QStringLiteral("signupAddressField"), QStringLiteral("Address"), theme),
        panel));
    column->addSpacing(int(customSizeScaler(4)));

    auto controller = m_controller;
    // Pressing this does not itself move to the code step: handleNextClick only calls the sign-up
    // gate and leaves currentStep as it is.
    auto* verify = new AuthPrimaryButton(
        theme, QStringLiteral("Verify"), [controller] { controller->handleNextClick(); }, c->isLoading, panel);
    verify->setObjectName(QStringLiteral("signupVerifyButton"));
    column->addWidget(verify);
    return panel;
}

QWidget* SignupStep0OptionsWebPanel::otpPanel()
{
    const AuthScreenTheme theme = authScreenTheme();
    SignupStep0OptionsWebController* c = m_controller.get();
    auto controller = m_controller;
    const QColor strong = theme.isDark ? QColor(0xF1F5F9) : QColor(0x0F172A);
    const QColor body = theme.isDark ? QColor(0x94A3B8) : QColor(0x475569);

    auto* panel = new QWidget(this);
    QVBoxLayout* column = signup_step0_view::panelColumn(panel, QStringLiteral("signupOtpPanel"), 14);

    QLabel* description = signup_step0_view::text(QString(), signup_step0_view::font(13.5, QFont::Normal), body, panel);
    description->setObjectName(QStringLiteral("signupOtpDescription"));
    description->setWordWrap(true);
    // Used for both the first text and later changes of the user, so the two cannot differ. It
    // holds the label as a raw pointer, so its subscription belongs in m_panelBindings.
    const auto describe = [description](const User& user) {
        description->setText(TranslationKeys::textOTPDescription() + QStringLiteral(" ") + user.phoneNo);
    };
    describe(c->signupUser.value());
    m_panelBindings += c->signupUser.subscribe(describe);
    column->addWidget(description);

    kit::TextInputOptions otp = signup_step0_view::fieldOptions(QStringLiteral("signupOtpField"), QString(), theme);
    otp.showLabel = false;
    otp.hintText = QStringLiteral("Enter 6 digit code");
    // Matches the length check in validatePinAndNavigate, which refuses a code that is not 6 long;
    // change the two together.
    otp.maxLength = 6;
    // Submitting from the field starts the same coroutine as the "Create account" button. The text
    // handed in is ignored, as that coroutine takes no argument.
    otp.onSubmitted = [controller](const QString&) {
        fw::spawnHeld(controller, &SignupStep0OptionsWebController::validatePinAndNavigate, QStringLiteral("signup.otpDone"));
    };
    column->addWidget(new kit::TextInputField(c->otpField, otp, panel));

    auto* row = new QHBoxLayout;
    row->setSpacing(int(customSizeScaler(8)));
    auto* valid = new signup_step0_view::ElidedLine(TranslationKeys::textOTPValid(), panel);
    valid->setObjectName(QStringLiteral("signupOtpValidText"));
    // Set before the row is laid out, because the cut is measured on resize with the label's
    // current font.
    valid->setFont(signup_step0_view::font(13, QFont::Medium));
    valid->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(body.name()));
    // The only item in the row with a stretch factor, so it takes the spare width and is the one
    // cut when the row is narrow; the clock, countdown and pill keep their size.
    row->addWidget(valid, 1);
    row->addWidget(new SignupGlyph(SignupGlyphKind::clock, customSizeScaler(16), body, panel), 0, Qt::AlignVCenter);
    QLabel* countdown = signup_step0_view::text(QString(), signup_step0_view::font(13, QFont::DemiBold), strong, panel);
    countdown->setObjectName(QStringLiteral("signupCountdown"));
    const auto showTime = [countdown](const int& seconds) { countdown->setText(SignupOtpResend::getTime(seconds)); };
    // Fills the label at once, so it is not blank until the next change of the countdown.
    showTime(c->countdownController.secondsLeft.value());
    m_panelBindings += c->countdownController.secondsLeft.subscribe(showTime);
    row->addWidget(countdown, 0, Qt::AlignVCenter);
    row->addSpacing(int(customSizeScaler(4)));
    // The pill is given the observable flag and not its present value, so it changes state in
    // place as resending is allowed or stopped, without a rebuild.
    auto* pill = new SignupWebResendPill(
        theme, c->isResendEnabled,
        [controller] {
            fw::spawnHeld(controller, &SignupStep0OptionsWebController::handleResendClick, QStringLiteral("signup.resend"));
        },
        panel);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    column->addLayout(row);
    column->addSpacing(int(customSizeScaler(2)));

    auto* create = new AuthPrimaryButton(
        theme, QStringLiteral("Create account"),
        [controller] {
            fw::spawnHeld(controller, &SignupStep0OptionsWebController::validatePinAndNavigate, QStringLiteral("signup.create"));
        },
        c->isLoading, panel);
    create->setObjectName(QStringLiteral("signupCreateAccountButton"));
    column->addWidget(create);
    return panel;
}
