// The links the customer's account and settings both offer: the saved delivery addresses, the
// three help screens (support, questions and answers, complaints and suggestions) and the
// account's deletion.
#pragma once

#include "app/modules/base/base_controller.h"

#include <qcoro/qcorotask.h>

class CustomerLinksController : public BaseController {
public:
    // The saved delivery addresses, and the three help screens; each waits for its screen to close.
    QCoro::Task<void> openAddresses();
    QCoro::Task<void> openSupport();
    QCoro::Task<void> openFaqs();
    QCoro::Task<void> openComplaintSuggestions();
    QCoro::Task<void> navigateToDeleteAccount();
};
