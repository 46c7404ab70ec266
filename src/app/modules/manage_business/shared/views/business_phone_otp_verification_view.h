// The business phone's code check: the app bar "OTP Verification", the description with the
// (partly hidden) number the code went to, the six-cell code field (the sixth digit checks it),
// the validity line with the countdown and the "RESEND" pill that lights up once the code has
// run out, and the "Verify" footer button; all in a centred column at most 360 wide.
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>

class BusinessPhoneOtpVerificationController;
class QLabel;

class BusinessPhoneOtpVerificationView final : public QWidget {
public:
    explicit BusinessPhoneOtpVerificationView(std::shared_ptr<BusinessPhoneOtpVerificationController> controller,
                                              QWidget* parent = nullptr);
    ~BusinessPhoneOtpVerificationView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void showResend();

    std::shared_ptr<BusinessPhoneOtpVerificationController> m_controller;
    QLabel* m_countdown = nullptr;
    QLabel* m_resend = nullptr;
    fw::SubscriptionBag m_bindings;
};
