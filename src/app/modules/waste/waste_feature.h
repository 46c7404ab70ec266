#pragma once

#include "app/shell/feature.h"

// Recording waste from the catalogue (desktop and phone) and its history.
Feature wasteFeature();
