// The platform operator's configuration console: the app-configuration editor and the enterprise
// tools console.
#pragma once

struct Feature;

Feature adminConsoleFeature();
