// The point of sale: its screen "/pos/items", the catalogue source and the held-orders store.
#pragma once

struct Feature;

Feature posFeature();
