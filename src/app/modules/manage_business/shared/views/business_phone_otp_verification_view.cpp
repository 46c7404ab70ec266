/*
 * Builds the page on which a phone code is typed and keeps it in step with a shared controller.
 * The constructor lays the widgets out once; afterwards subscriptions refresh the countdown, the
 * resend pill and the colours that depend on the theme. The field's submit callback, the button
 * and a listener on the code's text all end in the same verify helper. The code, the seconds left
 * and the resend flag live in the controller, so the view only shows them.
 */
#include "app/modules/manage_business/shared/views/business_phone_otp_verification_view.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/pin_field.h"
#include "app/custom_widgets/text/plain_label.h"
#include "app/theme/material_icon.h"
#include "app/modules/manage_business/shared/controllers/business_phone_otp_verification_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/theme_state.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace business_otp_view {

int px(qreal design)
{
    return qRound(customSizeScaler(design));
}

// Passes on the shared controller and not the view, so the check needs nothing from this widget.
void verify(const std::shared_ptr<BusinessPhoneOtpVerificationController>& controller)
{
    fw::spawnHeld(controller, &BusinessPhoneOtpVerificationController::validatePinAndNavigate,
                  QStringLiteral("businessOtp.verify"));
}

} // namespace business_otp_view

BusinessPhoneOtpVerificationView::BusinessPhoneOtpVerificationView(
    std::shared_ptr<BusinessPhoneOtpVerificationController> controller, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using namespace business_otp_view;
    setObjectName(QStringLiteral("businessPhoneOtpVerificationView"));
    const auto c = m_controller;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new CustomAppBarCustom(
        [c] { fw::spawnHeld(c, &BaseController::handleBackClicked, QStringLiteral("businessOtp.back"), std::any{}); },
        TranslationKeys::textAppBarOtpVerification(), {}, this);
    bar->setObjectName(QStringLiteral("businessOtpAppBar"));
    outer->addWidget(bar);

    auto* centre = new QHBoxLayout;
    auto* content = new QWidget(this);
    // A first cap, set again below once the width of the code field is known.
    content->setMaximumWidth(px(360));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(px(16), px(24), px(16), px(16));
    column->setSpacing(px(16));
    const QString destination = BusinessPhoneOtpVerificationController::maskedDestination();
    // The blank goes in only together with a destination, so an empty one leaves no trailing
    // space.
    column->addWidget(
        kit::plainLabel(QStringLiteral("businessOtpDescription"),
                   TranslationKeys::textOTPDescription() + (destination.isEmpty() ? QString() : QLatin1Char(' ') + destination),
                   14, 500, content));
    column->addWidget(kit::plainLabel(QStringLiteral("businessOtpLabel"), TranslationKeys::textOTP(), 14, 600, content));
    kit::PinFieldOptions pin;
    pin.name = QStringLiteral("businessOtpField");
    pin.length = BusinessPhoneOtpVerificationController::kCodeLength;
    // The submitted text can be ignored because the field edits the controller's own
    // otpController.
    pin.onSubmitted = [c](const QString&) { verify(c); };
    auto* pinField = new kit::AppMaterialPinField(c->otpController, pin, content);
    // Keeps the field at its own size. The 32 added to its width below covers the column's side
    // margins of 16 each: at scale 1 a field 340 wide gives max(360, 372) = 372.
    column->addWidget(pinField, 0, Qt::AlignHCenter);
    // The column is 360 wide unless the six cells need more.
    content->setMaximumWidth(std::max(px(360), pinField->sizeHint().width() + px(32)));

    // "OTP is valid till:", a clock, the time left and the RESEND pill, to the right.
    auto* validity = new QHBoxLayout;
    validity->setSpacing(px(6));
    validity->addStretch(1);
    validity->addWidget(kit::plainLabel(QStringLiteral("businessOtpValidText"), TranslationKeys::textOTPValid(), 13, 500, content));
    // Stays empty until recolour() draws the icon, whose colour depends on the theme.
    auto* clock = new QLabel(content);
    const int clockSide = px(16);
    clock->setFixedSize(clockSide, clockSide);
    validity->addWidget(clock);
    m_countdown = kit::plainLabel(QStringLiteral("businessOtpCountdown"), QString(), 13, 600, content);
    m_countdown->setWordWrap(false);
    validity->addWidget(m_countdown);
    m_resend = kit::plainLabel(QStringLiteral("businessOtpResendPill"), TranslationKeys::textResend(), 12, 700, content);
    m_resend->setWordWrap(false);
    m_resend->setContentsMargins(px(10), px(4), px(10), px(4));
    validity->addWidget(m_resend);
    column->addLayout(validity);
    // Takes the spare height, which pushes the button to the foot of the page.
    column->addStretch(1);

    CustomButtonOptions verifyOptions;
    verifyOptions.buttonHeight = px(50);
    auto* verifyButton = new CustomButtonNew(
        TranslationKeys::textVerifyOTP(), [c] { verify(c); }, verifyOptions, content);
    verifyButton->setObjectName(QStringLiteral("businessOtpVerifyButton"));
    column->addWidget(verifyButton);
    centre->addStretch(1);
    // The factor 100 against 1 on each side gives the content nearly all the width until its cap
    // is reached; the rest is then shared by the sides. At scale 1 a page 1020 wide with a 360
    // column leaves 330 on each side.
    centre->addWidget(content, 100);
    centre->addStretch(1);
    outer->addLayout(centre, 1);

    // The code is complete with its sixth digit: that checks it at once.
    m_bindings += c->otpController.text.subscribe([c](const QString& text) {
        // Runs on each change of the text, so deleting a digit of a full code and typing another
        // one checks again.
        if (text.size() == BusinessPhoneOtpVerificationController::kCodeLength)
            verify(c);
    });
    m_bindings += c->countdownController.secondsLeft.subscribe(
        [this](const int& left) { m_countdown->setText(BusinessPhoneOtpVerificationController::getTime(left)); });
    // Shows the present value at once, so the label is not blank until the next tick.
    m_countdown->setText(BusinessPhoneOtpVerificationController::getTime(c->countdownController.secondsLeft.value()));
    // Captures by value because the theme subscription keeps a copy after the constructor has
    // returned. The pill is included because its inactive colours come from the theme too.
    const auto recolour = [this, clock, clockSide] {
        clock->setPixmap(
            materialicons::pixmap(MaterialIcon::accessTime, clockSide, AppColors::instance().shade600, devicePixelRatioF()));
        showResend();
    };
    recolour();
    m_bindings += ThemeState::instance().isDark().subscribe([recolour](const bool&) { recolour(); });
    m_bindings += c->isResendEnabled.subscribe([this](const bool&) { showResend(); });
}

// m_bindings is the last member declared and so the first destroyed, before QWidget deletes the
// labels its callbacks write to.
BusinessPhoneOtpVerificationView::~BusinessPhoneOtpVerificationView() = default;

QWidget* BusinessPhoneOtpVerificationView::page(const fw::RouteContext& ctx)
{
    return new BusinessPhoneOtpVerificationView(ctx.find<BusinessPhoneOtpVerificationController>());
}

// Reads the flag from the controller instead of taking it as an argument, so that a theme change
// can call it as well.
void BusinessPhoneOtpVerificationView::showResend()
{
    // Inactive while the code is still valid; the brand colour once it has run out.
    const bool active = m_controller->isResendEnabled.value();
    const QColor ink = active ? AppColors::primary() : AppColors::instance().shade600;
    const QColor ground = active ? QColor(ink.red(), ink.green(), ink.blue(), 36) : AppColors::instance().shade200;
    // HexArgb keeps the alpha in the colour name: 36 is written as 24 in front of the red, green
    // and blue digits. A plain name would turn the tint into a solid colour.
    m_resend->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; }")
                                .arg(ink.name(QColor::HexArgb), ground.name(QColor::HexArgb))
                                .arg(business_otp_view::px(10)));
    // The style sheet above does not read this property; it only records the state on the label.
    m_resend->setProperty("active", active);
}
