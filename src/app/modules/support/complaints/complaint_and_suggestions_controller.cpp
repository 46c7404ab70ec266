#include "app/modules/support/complaints/complaint_and_suggestions_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/base/form_submit.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "data/remote/v1/leads/lead_api.h"

ComplaintAndSuggestionsController::ComplaintAndSuggestionsController(Send send) : m_send(std::move(send))
{
    emailField.setRequired(true, QStringLiteral("This field is required"));
    phoneNumberField.setRequired(true, QStringLiteral("This field is required"));
    phoneNumberField.addFormatter([](const QString& typed) {
        QString digits;
        for (const QChar c : typed)
            if (c.isDigit())
                digits.append(c);
        return digits.left(PhoneNumberUtils::getPhoneNumberLength());
    });
    commentsField.addFormatter([](const QString& typed) { return typed.left(kMaxComments); });
    form.add(emailField);
    form.add(phoneNumberField);
}

const std::vector<ComplaintType>& ComplaintAndSuggestionsController::complaintTypes()
{
    static const std::vector<ComplaintType> types{{QStringLiteral("SUGGESTIONS"), QStringLiteral("Suggestions")},
                                                  {QStringLiteral("COMPLAINT"), QStringLiteral("Complaints")},
                                                  {QStringLiteral("FEEDBACK"), QStringLiteral("Feedback")}};
    return types;
}

void ComplaintAndSuggestionsController::onReady()
{
    BaseController::onReady();
    selectType(complaintTypes().front().code);
}

void ComplaintAndSuggestionsController::selectType(const QString& code)
{
    for (const ComplaintType& type : complaintTypes())
        if (type.code == code)
            selectedType.set(type);
}

QString ComplaintAndSuggestionsController::resolveComplaintTenantId()
{
    if (const QString business = BusinessContext::getDefaultBusiness().id.trimmed(); !business.isEmpty())
        return business;
    if (const QString user = Session::getLoggedInUser().id.trimmed(); !user.isEmpty())
        return user;
    return kGlobalTenant;
}

QCoro::Task<bool> ComplaintAndSuggestionsController::handleSubmitClick()
{
    if (!form_submit::mayStart(*submitting, form))
        co_return false;
    if (!AppUtils::isValidEmail(emailField.text.value().toLower())) {
        SnackBarHelper::error(QStringLiteral("Please enter valid email"));
        co_return false;
    }
    // Says its own "Invalid phone number entered".
    const QString phone = AppUtils::formatPhoneNumber(PhoneNumberUtils::getDialCode() + phoneNumberField.text.value(), true);
    if (phone.isEmpty())
        co_return false;
    if (commentsField.text.value().trimmed().isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Please add comments and then proceed"));
        co_return false;
    }
    ComplaintSuggestions complaint = ComplaintSuggestions::empty();
    complaint.id.clear();
    complaint.createdDate = now().toUTC();
    complaint.phoneNumber = phone;
    complaint.email = emailField.text.value();
    complaint.type = selectedType.value().code;
    complaint.comments = commentsField.text.value();

    submitting->set(true);
    auto life = lifeToken();
    const QString tenant = resolveComplaintTenantId();
    auto sending = m_send ? m_send(std::move(complaint), tenant) : ComplaintApi::create(std::move(complaint), tenant);
    const remote::ApiResult<ComplaintSuggestions> reply = co_await std::move(sending);
    if (!life.alive())
        co_return false;
    co_return form_submit::finished(reply, *submitting);
}
