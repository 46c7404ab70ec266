// The signed-in customer's own account on the storefront: the profile with its name, phone
// number and e-mail address, and the adding of a phone number verified by a one-time code.
#pragma once

#include "app/shell/feature.h"

Feature customerAccountFeature();
