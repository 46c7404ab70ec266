// The intro screens (country choice and onboarding slides), shown before anyone signs in.
#pragma once

#include "app/shell/feature.h"

Feature introFeature();
