#include "app/modules/signup/mobile/views/signup_options_mob_view.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/modules/signup/mobile/widgets/common_signup_layout.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/route_context.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

SignupOptionsMobView::SignupOptionsMobView(std::shared_ptr<SignupOptionsMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupOptionsMobView"), parent)
{
    SignupOptionsMobController* c = m_controller.get();

    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, signupmob::px(14));

    QWidget* google = buildSignUpButton(
        SignupArt::authGoogle, QStringLiteral("Sign up with Google"), [c] { c->handleSignUpWithGoogle(); }, content);
    google->setObjectName(QStringLiteral("signUpWithGoogleButton"));
    column->addWidget(google);
    QWidget* phone = buildSignUpButton(
        SignupArt::authPhone, QStringLiteral("Signup with phone"), [c] { c->handleSignUpWithPhone(); }, content);
    phone->setObjectName(QStringLiteral("signUpWithPhoneButton"));
    column->addWidget(phone);

    column->addSpacing(signupmob::px(6));
    column->addWidget(signupmob::divider(content));
    column->addSpacing(signupmob::px(2));

    auto* loginRow = new QHBoxLayout;
    loginRow->setSpacing(0);
    loginRow->addStretch(1);
    loginRow->addWidget(
        signupmob::bodyText(QStringLiteral("signupHaveAccountText"), QStringLiteral("Already have an account? "), content));
    loginRow->addWidget(signupmob::linkText(
        QStringLiteral("signupLoginLink"), QStringLiteral("Login"), [c] { c->handleSigninClick(); }, content));
    loginRow->addStretch(1);
    column->addLayout(loginRow);

    column->addSpacing(signupmob::px(10));
    CustomText* note = signupmob::bodyText(
        QStringLiteral("signupPrivacyNote"),
        QStringLiteral("At Morvessa, your privacy matters. We use your info to share relevant updates and offers. You can "
                       "unsubscribe anytime."),
        content, Qt::AlignHCenter);
    column->addWidget(note);
    auto* privacyRow = new QHBoxLayout;
    privacyRow->setSpacing(0);
    privacyRow->addStretch(1);
    privacyRow->addWidget(signupmob::bodyText(QStringLiteral("signupCheckOutText"), QStringLiteral("Check out our "), content));
    privacyRow->addWidget(signupmob::linkText(
        QStringLiteral("signupPrivacyPolicyLink"), QStringLiteral("Privacy policy"), [c] { c->handlePrivacyPolicyClick(); },
        content));
    privacyRow->addStretch(1);
    column->addLayout(privacyRow);

    CommonSignupLayout::fill(
        this, QStringLiteral("Sign up"),
        QStringLiteral("Create your account by choosing your preferred signup method to get started with Morvessa."), content,
        m_controller, &m_controller->showBackButton);
}

QWidget* SignupOptionsMobView::page(const fw::RouteContext& ctx)
{
    return signupStepPage<SignupOptionsMobView, SignupOptionsMobController>(ctx, SignupSystemBack::thenPop);
}

QWidget* SignupOptionsMobView::buildSignUpButton(SignupArt icon, const QString& label, std::function<void()> onTap,
                                                 QWidget* parent)
{
    return new SignupOptionCard(icon, label, std::move(onTap), parent);
}
