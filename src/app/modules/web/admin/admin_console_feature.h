// The platform operator's configuration console: the app-configuration editor.
#pragma once

#include "app/shell/feature.h"

Feature adminConsoleFeature();
