// The phone layout's location intro and permission-denied screens.
#pragma once

struct Feature;

Feature locationScreensFeature();
