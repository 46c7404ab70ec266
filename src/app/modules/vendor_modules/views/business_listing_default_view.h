// The default-business picker: its page (the route's, with the businesses of its argument
// "listAllCompanies") and the same page in the screen pop-up over the current screen.
#pragma once

#include "app/models/business.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <qcoro/qcorotask.h>

#include <vector>

QWidget* businessListingForDefaultSelectionPage(const fw::RouteContext& ctx);
// Shows the businesses in a pop-up with a fresh controller; completes when it closes.
QCoro::Task<void> showDefaultBusinessPicker(std::vector<Business> businesses);
