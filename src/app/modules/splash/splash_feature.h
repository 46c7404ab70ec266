// The splash: the first route of every start.
#pragma once

#include "app/shell/feature.h"

Feature splashFeature();
