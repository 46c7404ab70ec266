#pragma once

#include "app/shell/feature.h"

// The business-day screens: start of day, end of day and their combined management page, with
// the end-of-day report and its exports.
Feature businessDayFeature();
