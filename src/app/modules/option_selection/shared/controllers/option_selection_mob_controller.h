// The first-run choice of the phone layout: order food in the storefront, or ask to join the
// platform as a partner business. Nothing about the choice is kept; it shows only in the screen
// it opens, with the choice still beneath it.
#pragma once

#include "app/modules/base/base_controller.h"

#include <qcoro/qcorotask.h>

class OptionSelectionMobController : public BaseController {
public:
    // The restaurant list (the large-screen customer home where the program shows those).
    QCoro::Task<void> onOrderFoodClick();
    // The partner request form.
    QCoro::Task<void> onPartnerWithUsClick();
};
