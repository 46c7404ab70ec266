// The sign-in pages: the desktop page and the mobile screen under its three paths.
#pragma once

#include "app/shell/feature.h"

Feature loginFeature();
