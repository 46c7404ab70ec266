// The platform operator's catalogue tools: the bulk product upload and its business picker, and
// the product form's field settings, and the menu import from pasted JSON.
#pragma once

#include "app/models/business.h"

#include <qcoro/qcorotask.h>

#include <vector>

struct Feature;

Feature vendorModulesFeature();

// The business list pop-up over the current screen, for another feature that shows businesses;
// completes when it closes.
QCoro::Task<void> showDefaultBusinessPicker(std::vector<Business> businesses);
