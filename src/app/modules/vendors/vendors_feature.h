// Suppliers and supplier demands: the desktop supplier list with its form, the demand desk and
// the composition of a new demand.
#pragma once

struct Feature;

Feature vendorsFeature();
