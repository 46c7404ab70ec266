// Development pages.
#pragma once

struct Feature;

Feature devToolsFeature();
