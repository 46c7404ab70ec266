// The first-run option selection of the phone layout: order food or partner with the platform.
#pragma once

struct Feature;

Feature optionSelectionFeature();
