#pragma once

#include "app/shell/feature.h"

// The inventory page (stock by tab, history of an item, low-stock alerts) and the desktop
// stock-in screen.
Feature inventoryFeature();
