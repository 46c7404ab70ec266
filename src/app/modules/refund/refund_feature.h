// Refunds: the refund desk of the large screen, opened from the side menu's Refund entry and
// from an order's Refund button.
#pragma once

#include "app/shell/feature.h"

Feature refundFeature();
