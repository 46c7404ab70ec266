// The held orders of the business: the phone list (Routes::MANAGE_ON_HOLD_ORDERS) and the
// desktop table (Routes::MANAGE_ON_HOLD_ORDERS_WEB), reached from the side menu.
#pragma once

#include "app/shell/feature.h"

Feature heldOrdersFeature();
