// The switch of the active business: its route, and the switcher and side-panel source the rest of the program reaches it by.
#pragma once

struct Feature;

Feature changeUserProfileFeature();
