#include "app/modules/signup/mobile/views/signup_otp_verification_mob_view.h"

#include "app/theme/custom_font_style.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/outlined_options.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/theme/material_icon.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/modules/signup/mobile/widgets/common_signup_layout.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"
#include "framework/route_context.h"
#include "app/theme/theme_state.h"
#include "app/custom_widgets/layout/flat_layout.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace signup_otp_view {

// Runs a resend to its end with the controller held.
QCoro::Task<void> resend(std::shared_ptr<SignupOtpVerificationMobController> controller)
{
    auto resending = controller->handleResendClick();
    co_await std::move(resending);
}

} // namespace signup_otp_view

SignupOtpVerificationMobView::SignupOtpVerificationMobView(std::shared_ptr<SignupOtpVerificationMobController> controller,
                                                           QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupOtpVerificationMobView"), parent)
{
    SignupOtpVerificationMobController* c = m_controller.get();

    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, signupmob::px(16));

    m_description = signupmob::bodyText(QStringLiteral("otpDescription"), QString(), content);
    column->addWidget(m_description);

    kit::TextInputOptions otp = kit::outlinedOptions(QStringLiteral("otpField"), QString(), QStringLiteral("Enter 6 digit code"));
    otp.showLabel = false;
    otp.maxLength = 6;
    column->addWidget(new kit::TextInputField(c->otpField, otp, content));

    // Validity: the text (one line, cut with an ellipsis), a clock, the seconds left and RESEND.
    auto* validity = new QHBoxLayout;
    validity->setSpacing(signupmob::px(6));
    CustomTextOptions validText;
    validText.liveStyle = [] { return TextStyle{AppColors::instance().shade600, 500, customSizeScaler(13)}; };
    validText.maxLines = 1;
    validText.overflow = TextOverflow::Ellipsis;
    auto* valid = new CustomText(TranslationKeys::textOTPValid(), validText, content);
    valid->setObjectName(QStringLiteral("otpValidText"));
    validity->addWidget(valid, 1, Qt::AlignVCenter);
    auto* clock = new QLabel(content);
    clock->setObjectName(QStringLiteral("otpClockIcon"));
    const int clockSide = signupmob::px(16);
    clock->setFixedSize(clockSide, clockSide);
    validity->addWidget(clock);
    m_countdown = new QLabel(content);
    m_countdown->setObjectName(QStringLiteral("otpCountdown"));
    m_countdown->setTextFormat(Qt::PlainText);
    m_countdown->setFont(TextStyle{QColor(), 600, customSizeScaler(13)}.font());
    validity->addWidget(m_countdown);
    validity->addSpacing(signupmob::px(4));
    auto held = m_controller;
    m_resend = new SignupResendPill(
        TranslationKeys::textResend(), [held] { fw::spawn(signup_otp_view::resend(held), QStringLiteral("signup.resend")); },
        content);
    m_resend->setObjectName(QStringLiteral("otpResendPill"));
    validity->addWidget(m_resend);
    column->addLayout(validity);

    column->addSpacing(signupmob::px(6));
    column->addWidget(signupmob::primaryButton(
        QStringLiteral("otpSignupButton"), QStringLiteral("Signup"), [c] { c->validatePinAndNavigate(); }, content));

    CommonSignupLayout::fill(
        this, QStringLiteral("Verification"),
        QStringLiteral("Enter the verification code sent to your phone number to complete your account registration."), content,
        held);

    const auto recolour = [this, clock, clockSide] {
        const QColor muted = AppColors::instance().shade600;
        clock->setPixmap(materialicons::pixmap(MaterialIcon::accessTime, clockSide, muted, devicePixelRatioF()));
        QPalette palette = m_countdown->palette();
        palette.setColor(QPalette::WindowText, AppColors::instance().shade900);
        m_countdown->setPalette(palette);
        m_resend->update();
    };
    recolour();
    m_bindings += ThemeState::instance().isDark().subscribe([recolour](const bool&) { recolour(); });
    m_bindings += c->signupUser.subscribe([this](const User&) { showUser(); });
    m_bindings += c->countdownController.secondsLeft.subscribe([this](const int&) { showCountdown(); });
    m_bindings += c->isResendEnabled.subscribe([this](const bool&) { showResend(); });
    showUser();
    showCountdown();
    showResend();
}

QWidget* SignupOtpVerificationMobView::page(const fw::RouteContext& ctx)
{
    return signupStepPage<SignupOtpVerificationMobView, SignupOtpVerificationMobController>(ctx, SignupSystemBack::thenPop);
}

void SignupOtpVerificationMobView::showUser()
{
    m_description->setText(TranslationKeys::textOTPDescription() + QLatin1Char(' ') + m_controller->signupUser.value().phoneNo);
}

void SignupOtpVerificationMobView::showCountdown()
{
    m_countdown->setText(SignupOtpResend::getTime(m_controller->countdownController.secondsLeft.value()));
}

void SignupOtpVerificationMobView::showResend()
{
    m_resend->setHighlighted(m_controller->isResendEnabled.value());
}
