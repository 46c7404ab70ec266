// The main area selection, reached by its path alone.
#pragma once

struct Feature;

Feature selectMainAreaFeature();
