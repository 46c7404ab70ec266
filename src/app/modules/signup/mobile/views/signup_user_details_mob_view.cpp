/*
 * Assembles the user details form and hands it to the shared sign-up page. The input fields are
 * built on field objects owned by the controller, so what is typed lives there and not in the
 * widgets. The form is filled first and wrapped by CommonSignupLayout::fill last, which also gives
 * the page its way back.
 */
#include "app/modules/signup/mobile/views/signup_user_details_mob_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/fields/outlined_options.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/modules/signup/mobile/controllers/signup_mob_controllers.h"
#include "app/modules/signup/mobile/views/signup_mob_view_parts.h"
#include "app/modules/signup/mobile/widgets/common_signup_layout.h"
#include "app/modules/signup/mobile/widgets/signup_mob_controls.h"
#include "app/custom_widgets/layout/flat_layout.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

SignupUserDetailsMobView::SignupUserDetailsMobView(std::shared_ptr<SignupUserDetailsMobController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("signupUserDetailsMobView"), parent)
{
    // A raw pointer is enough for the button's handler: the button lives inside this view, and the
    // view holds the controller.
    SignupUserDetailsMobController* c = m_controller.get();

    auto* content = new QWidget;
    auto* column = kit::flatLayout<QVBoxLayout>(content, signupmob::px(16));

    // The phone field sets its options by hand because it needs the country picker and the
    // matching placeholder; the plain fields below get theirs from outlinedOptions.
    kit::TextInputOptions phone;
    phone.name = QStringLiteral("phoneNumberField");
    phone.labelText = TranslationKeys::textLabelPhone();
    phone.inputFieldStyle = QStringLiteral("outlined");
    phone.isCountryPicker = true;
    phone.phonePlaceholder = PhoneNumberUtils::getPlaceholder();
    column->addWidget(new kit::TextInputField(c->phoneNumberField, phone, content));

    column->addWidget(new kit::TextInputField(
        c->userNameField,
        kit::outlinedOptions(QStringLiteral("userNameField"), TranslationKeys::textName(), QStringLiteral("Enter your name")),
        content));
    column->addWidget(new kit::TextInputField(
        c->addressField,
        kit::outlinedOptions(QStringLiteral("addressField"), QStringLiteral("Address"), QStringLiteral("Enter your address")),
        content));

    column->addSpacing(signupmob::px(10));
    column->addWidget(signupmob::primaryButton(
        QStringLiteral("signupVerifyButton"), QStringLiteral("Verify"), [c] { c->handleNextClick(); }, content));

    // No flag is passed for the back button, so the null default applies and it stays visible. The
    // controller is passed as a shared pointer, which the back action keeps.
    CommonSignupLayout::fill(this, QStringLiteral("User Details"),
                             QStringLiteral("Please provide your personal information to complete your account registration."),
                             content, m_controller);
}

QWidget* SignupUserDetailsMobView::page(const fw::RouteContext& ctx)
{
    return signupStepPage<SignupUserDetailsMobView, SignupUserDetailsMobController>(ctx, SignupSystemBack::refusePop);
}
