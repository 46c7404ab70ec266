// The progress dialog's state, following the update service's download progress (0 to 1): the
// bar runs without a value until the first bytes are counted.
#pragma once

#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>

class UpdateProgressController : public fw::Controller {
public:
    explicit UpdateProgressController(const fw::Rx<double>& progress);

    // -1 while the bar runs without a value, else 0 to 1000.
    fw::Rx<int> barValue{-1};
    fw::Rx<QString> status;

    static QString statusFor(double progress);
    static int barValueFor(double progress);

private:
    fw::Subscription m_follow;
};
