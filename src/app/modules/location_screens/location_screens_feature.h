// The phone layout's location intro and permission-denied screens.
#pragma once

#include "app/shell/feature.h"

Feature locationScreensFeature();
