// The signed-in user's PIN: create and change.
#pragma once

#include "app/shell/feature.h"

Feature settingsFeature();
