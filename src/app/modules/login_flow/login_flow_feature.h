// The sign-in flow the sign-in pages share: its users port, and the ports it reaches.
#pragma once

#include "app/shell/feature.h"

Feature loginFlowFeature();
