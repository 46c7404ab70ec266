// The sign-in pages: the desktop page and the mobile screen under its three paths.
#pragma once

struct Feature;

Feature loginFeature();
