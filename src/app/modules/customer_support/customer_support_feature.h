// The platform team's support desks: the partner requests (leads).
#pragma once

#include "app/shell/feature.h"

Feature customerSupportFeature();
