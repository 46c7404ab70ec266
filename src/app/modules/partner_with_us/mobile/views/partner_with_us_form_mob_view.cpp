/*
 * Builds the partner request form as a description of sections, rows and one submit action, which
 * kit::form turns into widgets. The controller found through the route context owns the fields,
 * the address and the submitting flag; the rows are bound to those fields. Submit spawns a
 * coroutine that waits for the controller's answer and shows the confirmation dialog only on
 * success. The location button hands control to the controller's map picker, whose result comes
 * back through the address field.
 */
#include "app/modules/partner_with_us/mobile/views/partner_with_us_form_mob_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/theme/material_icon.h"
#include "app/modules/partner_with_us/shared/controllers/partner_with_us_form_mob_controller.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtWidgets/QWidget>

namespace {

// The controller and navigator are taken by value, so the coroutine frame keeps its own copies
// across the wait: the shared_ptr holds the controller, while the QPointer turns null if the
// navigator is destroyed. A false answer from handleSubmit ends here without a dialog and leaves
// the form open.
QCoro::Task<void> submitPartnerRequest(std::shared_ptr<PartnerWithUsFormMobController> c, QPointer<fw::Navigator> navigator)
{
    auto sending = c->handleSubmit();
    const bool sent = co_await std::move(sending);
    if (!sent || !navigator)
        co_return;
    // "OK" closes the confirmation and then the form, back to the screen that opened it.
    PopDialogOptions options;
    options.title = QStringLiteral("Partnership Request Submitted");
    (void)PopDialog::successDialog(
        QStringLiteral("Thank you for your interest in partnering with us. We have received your request and our support "
                       "team will review your application. We will contact you shortly via the provided contact number to "
                       "discuss the next steps and answer any questions you may have."),
        [navigator] {
            // The dialog is answered long after this coroutine has gone on, so the navigator is
            // tested again rather than relying on the check above.
            if (navigator)
                navigator->back();
        },
        QStringLiteral("OK"), options);
}

// Makes the button that starts selectLocationFromMap. It is the shown form's one way to fill the
// address and coordinates that validate() insists on.
QWidget* locationRow(std::shared_ptr<PartnerWithUsFormMobController> c, QWidget* parent)
{
    CustomButtonOptions look;
    look.buttonColor = AppColors::instance().cardSurface;
    look.borderColor = AppColors::primary();
    TextStyle text = CustomFontStyle::instance().s14w600P2;
    text.color = AppColors::primary();
    look.textStyle = text;
    look.buttonHeight = customSizeScaler(44);
    look.icon = QIcon(materialicons::pixmap(MaterialIcon::locationOn, 20, AppColors::primary()));
    look.iconSize = 20;
    look.iconPadding = QMargins(0, 0, 8, 0);
    // The click comes after this function has returned, when the parent may be gone; the guarded
    // pointer then gives a null context instead of a dangling one.
    QPointer<QWidget> host(parent);
    auto* button = new CustomButtonNew(
        fw::text("textLocationBusiness"),
        [c, host] {
            QWidget* context = host ? host->window() : nullptr;
            fw::spawnHeld(c, &PartnerWithUsFormMobController::selectLocationFromMap, QStringLiteral("partnerForm.location"),
                          context);
        },
        look, parent);
    button->setObjectName(QStringLiteral("partnerLocationButton"));
    return button;
}

} // namespace

namespace partner_with_us_view {

// Callbacks made here outlive the call, so they capture the controller and navigator, not the
// context reference.
QWidget* page(const fw::RouteContext& ctx)
{
    auto c = ctx.find<PartnerWithUsFormMobController>();
    QPointer<fw::Navigator> navigator(ctx.navigator());
    const QString prefix = PhoneNumberUtils::phoneCodeText();
    // Both phone rows get one character more than the configured length: a length of 10 gives a
    // maxLength of 11.
    const int phoneLength = PhoneNumberUtils::getPhoneNumberLength() + 1;

    kit::FormSetup f = kit::pageForm(QStringLiteral("partnerForm"), QStringLiteral("Partner with Us"), {}, &c->form);
    f.back = [navigator] {
        if (navigator)
            navigator->back();
    };

    kit::FormSection user;
    user.name = QStringLiteral("partnerUserSection");
    user.title = QStringLiteral("User Details");
    user.subtitle = QStringLiteral("Please provide your personal information");
    kit::FormRow name = kit::textRow(c->userNameField, QStringLiteral("partnerName"), QStringLiteral("Name"));
    name.maxLength = PartnerWithUsFormMobController::kMaxName;
    kit::FormRow phone = kit::phoneRow(c->contactNumberField, QStringLiteral("partnerPhone"), fw::text("textPhoneNumber"),
                                       PhoneNumberUtils::getPlaceholder());
    // handleSubmit puts the dial code in front of the field's text, so the field itself has to
    // hold the number without it.
    phone.prefix = prefix;
    phone.maxLength = phoneLength;
    kit::FormRow alternative = kit::phoneRow(c->alternativeNumberField, QStringLiteral("partnerAlternativePhone"),
                                             QStringLiteral("Alternative Number (Optional)"), PhoneNumberUtils::getPlaceholder());
    alternative.prefix = prefix;
    alternative.maxLength = phoneLength;
    // The list copies the rows, so limits and prefixes must be set before this line; a later
    // change to `phone` would not reach the form.
    user.rows = {name, phone, alternative};

    kit::FormSection restaurant;
    restaurant.name = QStringLiteral("partnerRestaurantSection");
    restaurant.title = QStringLiteral("Restaurant Details");
    restaurant.subtitle = QStringLiteral("Provide information about your restaurant");
    kit::FormRow business =
        kit::textRow(c->restaurantNameField, QStringLiteral("partnerBusinessName"), fw::text("textBusinessNameLabel"));
    business.maxLength = PartnerWithUsFormMobController::kMaxName;
    kit::FormRow description = kit::multiLineRow(c->restaurantDescField, QStringLiteral("partnerBusinessDescription"),
                                                 fw::text("textBusinessDescriptionLabel"));
    description.maxLength = PartnerWithUsFormMobController::kMaxText;
    kit::FormRow address =
        kit::textRow(c->restaurantAddressField, QStringLiteral("partnerBusinessAddress"), fw::text("textBusinessAddressLabel"));
    // The location row is given as a factory, because its button needs the parent widget that
    // exists only once the form is built.
    restaurant.rows = {business, description, address, kit::customRow(QStringLiteral("partnerLocation"), [c](QWidget* parent) {
                           return locationRow(c, parent);
                       })};
    f.sections = {user, restaurant};

    kit::FormAction submit;
    submit.text = QStringLiteral("Submit");
    submit.name = QStringLiteral("partnerSubmitButton");
    // This is the flag handleSubmit raises while sending, so the button's busy state follows the
    // request without extra code here.
    submit.busy = c->submitting;
    submit.busyText = QStringLiteral("Submitting...");
    submit.run = [c, navigator] { fw::spawn(submitPartnerRequest(c, navigator), QStringLiteral("partnerForm.submit")); };
    f.primary = submit;
    return kit::form(std::move(f));
}

} // namespace partner_with_us_view
