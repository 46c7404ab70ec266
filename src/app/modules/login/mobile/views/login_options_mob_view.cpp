#include "app/modules/login/mobile/views/login_options_mob_view.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/theme/material_icon.h"
#include "app/modules/login/mobile/controllers/login_options_mob_controller.h"
#include "app/modules/login/mobile/widgets/mobile_login_animate_x.h"
#include "app/modules/login/mobile/widgets/mobile_login_premium_shell.h"
#include "app/modules/login/mobile/widgets/mobile_login_widgets.h"
#include "app/custom_widgets/layout/auth_form_widgets.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "app/theme/theme_state.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace login_options_mob_view {

// The route's back guard: the system back runs the back action and never pops the page itself.
QCoro::Task<bool> systemBack(std::weak_ptr<LoginOptionsMobController> weak)
{
    if (auto controller = weak.lock())
        fw::spawnHeld(controller, &LoginOptionsMobController::onBackButtonClicked, QStringLiteral("signin.mob.back"), std::any{});
    co_return false;
}

kit::TextInputOptions fieldOptions(const QString& name, const QString& label)
{
    kit::TextInputOptions options;
    options.name = name;
    options.labelText = label;
    options.inputFieldStyle = QStringLiteral("outlined");
    options.radius = 12;
    return options;
}

// An empty slot named `name` whose content is swapped in place, at stagger `index` of the
// form's `column`.
QWidget* staggeredSlot(const QString& name, int index, QVBoxLayout* column, QWidget* content)
{
    auto* slot = new QWidget;
    slot->setObjectName(name);
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(MobileLoginAnimateX::loginStagger(slot, index, content));
    return slot;
}

} // namespace login_options_mob_view

namespace lomv = login_options_mob_view;

LoginOptionsMobView::LoginOptionsMobView(std::shared_ptr<LoginOptionsMobController> controller, fw::Navigator* navigator,
                                         fw::RouteId route, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("loginOptionsMobView"), parent),
      m_navigator(navigator),
      m_route(route)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto controllerRef = m_controller;
    m_shell = new MobileLoginPremiumShell(
        m_controller->showBackButton,
        [controllerRef] {
            fw::spawnHeld(controllerRef, &LoginOptionsMobController::onBackButtonClicked, QStringLiteral("signin.mob.back"),
                          std::any{});
        },
        buildForm(), this);
    layout->addWidget(m_shell);
}

QWidget* LoginOptionsMobView::page(const fw::RouteContext& ctx)
{
    return new LoginOptionsMobView(ctx.find<LoginOptionsMobController>(), ctx.navigator(), ctx.id);
}

void LoginOptionsMobView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The route is on the stack once its page shows; from then on the system back is ours.
    if (m_tookBack || !m_navigator || m_route == 0)
        return;
    m_tookBack = true;
    std::weak_ptr<LoginOptionsMobController> weak = m_controller;
    m_navigator->setBackGuard(m_route, [weak]() { return lomv::systemBack(weak); });
}

QWidget* LoginOptionsMobView::buildForm()
{
    LoginOptionsMobController* c = m_controller.get();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("mobileLoginSheetForm"));
    auto* column = kit::flatLayout<QVBoxLayout>(content, int(customSizeScaler(14)));

    column->addWidget(new MobileLoginSectionLabel(QStringLiteral("Sign in"), content));

    // 0: the password/PIN switch, built again (in its slot) when the choice or the theme changes.
    m_switchSlot = lomv::staggeredSlot(QStringLiteral("usePinCodeSwitchSlot"), 0, column, content);
    rebuildSwitch();

    // 1: the login ID; "next" moves to the secret field.
    kit::TextInputOptions loginId = lomv::fieldOptions(QStringLiteral("loginIdField"), QStringLiteral("User ID or email"));
    loginId.hintText = QStringLiteral("e.g. ayla.n or work email");
    loginId.onSubmitted = [this](const QString&) {
        if (m_secretField && m_secretField->input())
            m_secretField->input()->setFocus();
    };
    m_loginIdField = new kit::TextInputField(c->loginIdField, loginId);
    column->addWidget(MobileLoginAnimateX::loginStagger(m_loginIdField, 1, content));

    // 2: the password or the PIN, swapped in place.
    m_secretSlot = lomv::staggeredSlot(QStringLiteral("secretFieldSlot"), 2, column, content);
    showSecretField();

    // 3: "Log in".
    auto* logIn = new MobileLoginGradientButton(
        QStringLiteral("Log in"), [this] { submit(); }, c->isLoading);
    logIn->setObjectName(QStringLiteral("logInButton"));
    column->addWidget(MobileLoginAnimateX::loginStagger(logIn, 3, content));

    // The fingerprint button, only while the device supports it and it is switched on.
    m_fingerprintSlot = new QWidget(content);
    m_fingerprintSlot->setObjectName(QStringLiteral("fingerprintSlot"));
    auto* fingerprintLayout = new QVBoxLayout(m_fingerprintSlot);
    fingerprintLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_fingerprintSlot);
    applyFingerprintSlot();

    // 4 and 5: "or continue with" and the Google card, which says what to use instead (this
    // program signs in by user ID only).
    column->addWidget(MobileLoginAnimateX::loginStagger(new MobileLoginOrDivider, 4, content));
    auto controller = m_controller;
    auto* google = new MobileLoginGoogleButton(QStringLiteral("Continue with Google"), [controller] {
        fw::spawnHeld(controller, &LoginOptionsMobController::handleLoginWithGoogle, QStringLiteral("signin.mob.google"));
    });
    google->setObjectName(QStringLiteral("continueWithGoogleButton"));
    column->addWidget(MobileLoginAnimateX::loginStagger(google, 5, content));

    // 6: the footer.
    auto* footer = new MobileLoginFooter([controller] { controller->handlePrivacyPolicyClick(); });
    column->addWidget(MobileLoginAnimateX::loginStagger(footer, 6, content));

    // Built again only where the choice shows; never inside the click that changed it (the
    // switch's own button would be deleted under its signal).
    // The switch moves its selection (animated); it is built again only for a change of theme.
    m_bindings += c->usePassword.subscribe([this](const bool& usePassword) {
        showSecretField();
        if (m_switch)
            m_switch->setUsePin(!usePassword);
    });
    m_bindings += ThemeState::instance().isDark().subscribe([this](const bool&) { rebuildSwitchLater(); });
    FingerPrintController& fingerprints = FingerPrintController::instance();
    m_bindings += fingerprints.fingerprintSupported.subscribe([this](const bool&) { applyFingerprintSlot(); });
    m_bindings += fingerprints.fingerprintEnabled.subscribe([this](const bool&) { applyFingerprintSlot(); });
    return content;
}

void LoginOptionsMobView::rebuildSwitchLater()
{
    m_switchRebuild.request();
}

void LoginOptionsMobView::rebuildSwitch()
{
    if (m_switch) {
        m_switch->hide();
        m_switch->deleteLater();
    }
    LoginOptionsMobController* c = m_controller.get();
    // Without a palette: the switch takes the app palette's colours.
    m_switch = new UsePinCodeSwitchRow(
        !c->usePassword.value(), [c](bool usePin) { c->setUsePinCode(usePin); }, std::nullopt, m_switchSlot);
    m_switchSlot->layout()->addWidget(m_switch);
}

void LoginOptionsMobView::showSecretField()
{
    LoginOptionsMobController* c = m_controller.get();
    const bool usePassword = c->usePassword.value();
    const QString wanted = usePassword ? QStringLiteral("passwordField") : QStringLiteral("otpField");
    if (m_secretField && m_secretField->objectName() == wanted)
        return;
    const bool hadFocus = m_secretField && m_secretField->input() && m_secretField->input()->hasFocus();
    if (m_secretField) {
        m_secretField->hide();
        m_secretField->deleteLater();
        m_secretField = nullptr;
    }
    kit::TextInputOptions secret = lomv::fieldOptions(wanted, QString());
    secret.isPassword = true;
    secret.requiredPasswordIcon = true;
    secret.onSubmitted = [this](const QString&) { submit(); };
    if (usePassword) {
        secret.labelText = QStringLiteral("Password");
        m_secretField = new kit::TextInputField(c->passwordField, secret, m_secretSlot);
    } else {
        secret.labelText = TranslationKeys::textPinCode();
        secret.hintText = QStringLiteral("Enter 6-digit PIN");
        secret.maxLength = LoginFormState::kPinLength;
        m_secretField = new kit::TextInputField(c->otpField, secret, m_secretSlot);
    }
    m_secretSlot->layout()->addWidget(m_secretField);
    if (hadFocus && m_secretField->input())
        m_secretField->input()->setFocus();
}

void LoginOptionsMobView::applyFingerprintSlot()
{
    const FingerPrintController& fingerprints = FingerPrintController::instance();
    const bool offered = fingerprints.fingerprintSupported.value() && fingerprints.fingerprintEnabled.value();
    auto* existing = m_fingerprintSlot->findChild<QPushButton*>(QStringLiteral("fingerprintLoginButton"));
    if (!offered) {
        if (existing) {
            existing->setObjectName(QString()); // gone for look-ups before its deferred deletion
            existing->hide();
            existing->deleteLater();
        }
        m_fingerprintSlot->hide(); // an empty slot takes no room: the divider follows "Log in"
        return;
    }
    if (existing)
        return;
    auto* button = new QPushButton(QStringLiteral("Sign in with fingerprint"), m_fingerprintSlot);
    button->setObjectName(QStringLiteral("fingerprintLoginButton"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    const int glyph = int(customSizeScaler(22));
    button->setIcon(QIcon(materialicons::pixmap(MaterialIcon::fingerprint, glyph, AppColors::primary(), devicePixelRatioF())));
    button->setIconSize(QSize(glyph, glyph));
    button->setFont(TextStyle{QColor(), QFont::DemiBold, customSizeScaler(14)}.font());
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 6px; }")
                              .arg(AppColors::primary().name()));
    auto controller = m_controller;
    connect(button, &QPushButton::clicked, button, [controller] {
        fw::spawnHeld(controller, &LoginOptionsMobController::handleFingerprintLoginTap,
                      QStringLiteral("signin.mob.fingerprint"));
    });
    m_fingerprintSlot->layout()->addWidget(button);
    m_fingerprintSlot->show();
}

void LoginOptionsMobView::submit()
{
    fw::spawnHeld(m_controller, &LoginOptionsMobController::submitStaffLoginFromFields, QStringLiteral("signin.mob.submit"));
}
