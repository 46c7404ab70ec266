// Development pages.
#pragma once

#include "app/shell/feature.h"

Feature devToolsFeature();
