// The sign-up pages: the mobile steps with the country choice, and the desktop page with its success page.
#pragma once

#include "app/shell/feature.h"

Feature signupFeature();
