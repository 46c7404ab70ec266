// The complaints and suggestions form: an e-mail address and a phone number to answer to, the
// kind of message and the comments, sent to the platform by anyone, signed in or not. One
// submission is on its way at a time.
#pragma once

#include "app/models/partner_request.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/clock.h"
#include "framework/form_field.h"
#include "framework/form_group.h"
#include "framework/rx.h"

#include <QtCore/QDateTime>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

// One kind of message: its code as the server knows it and its label.
struct ComplaintType {
    QString code;
    QString label;
    friend bool operator==(const ComplaintType&, const ComplaintType&) = default;
};

class ComplaintAndSuggestionsController : public BaseController {
public:
    static constexpr int kMaxComments = 250;
    // The tenant of a complaint sent with nobody signed in and no business stored.
    static inline const QString kGlobalTenant = QStringLiteral("morvessa-global-feedback");

    using Send = std::function<QCoro::Task<remote::ApiResult<ComplaintSuggestions>>(ComplaintSuggestions, QString tenant)>;
    // The program's complaints API unless a test gives its own.
    explicit ComplaintAndSuggestionsController(Send send = {});

    fw::FormField emailField;
    fw::FormField phoneNumberField; // national digits; the dial code is the field's prefix
    fw::FormField commentsField;
    fw::FormGroup form;
    fw::Rx<ComplaintType> selectedType;
    std::shared_ptr<fw::Rx<bool>> submitting = std::make_shared<fw::Rx<bool>>(false);
    std::function<QDateTime()> now = [] { return fw::Clock::instance().now(); };

    static const std::vector<ComplaintType>& complaintTypes();

    void onReady() override;
    void selectType(const QString& code);
    // The stored default business, else the signed-in user, else the global tenant; trimmed.
    static QString resolveComplaintTenantId();
    // The checks in order, each refusal with its one toast; then the send. True once the back
    // end took the complaint.
    QCoro::Task<bool> handleSubmitClick();

private:
    Send m_send;
};
