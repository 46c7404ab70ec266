/*
 * Sets the field rules once at construction and packs the form into one submission when the login
 * ID passes its check.
 */
#include "app/modules/login/shared/controllers/login_form_state.h"

#include "app/core/constants/translation_keys.h"
#include "framework/feedback.h"
#include "framework/route_context.h"

LoginFormState::LoginFormState()
{
    // Required: blank after trimming fails, and the field's label carries the required mark.
    loginIdField.setRequired(true, TranslationKeys::textErrorRequired());
    // "12a 34567" becomes "123456". QChar::isDigit() would also let in the digits of other
    // scripts, hence the plain range test.
    otpField.addFormatter([](const QString& typed) {
        QString digits;
        for (const QChar c : typed)
            if (c >= u'0' && c <= u'9' && digits.size() < kPinLength)
                digits.append(c);
        return digits;
    });
}

std::optional<LoginFormState::Submission> LoginFormState::takeSubmission()
{
    if (!loginIdField.validate()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        return std::nullopt;
    }
    const bool password = usePassword.value();
    return Submission{loginIdField.text.value(), password ? passwordField.text.value() : otpField.text.value(), password};
}

bool LoginFormState::showBackButtonArgument(const std::any& arguments)
{
    // A missing argument counts as false, so the button stays hidden unless asked for.
    return fw::argValue<bool>(arguments, QStringLiteral("showBackButton")).value_or(false);
}
