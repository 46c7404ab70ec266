// The customer's settings: the app theme, the customer's bookings, the account's deletion, the
// language, fingerprint sign-in where the device offers it, the delivery addresses, support, the
// questions and answers, complaints and suggestions, and signing out.
#pragma once

#include "app/modules/customer_account/controllers/customer_links_controller.h"
#include "framework/rx.h"

#include <qcoro/qcorotask.h>

class CustomerSettingsMobController : public CustomerLinksController {
public:
    fw::Rx<bool> isFingerprintEnabled{false};

    // The switch's own position is not used: what is stored decides.
    void toggleFingerprint();
    void showThemePicker();
    void showLogoutDialog();
    void showLanguageComingSoon();
    // The bookings the customer made, each with its status; where the booking's success message
    // sends them.
    QCoro::Task<void> navigateToMyBookings();
    QCoro::Task<void> onBack();

protected:
    void onReady() override;
};
