// The platform operator's configuration console: the app-configuration editor and the enterprise
// tools console.
#pragma once

#include "app/shell/feature.h"

Feature adminConsoleFeature();
