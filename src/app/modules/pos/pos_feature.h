// The point of sale: its screen "/pos/items", the catalogue source and the held-orders store.
#pragma once

// The split bill sheets, which other features' payment steps open too (registered by the feature).
#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"

struct Feature;

Feature posFeature();
