// The splash: the first route of every start.
#pragma once

struct Feature;

Feature splashFeature();
