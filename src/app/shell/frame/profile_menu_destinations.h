// The screens the profile menu opens, reached through the navigation helpers (which pick the
// build's route, keep a closed business day's screens shut and refresh a screen already shown),
// and the profile menu in the large-screen header of a signed-in user.
#pragma once

#include <memory>

class ProfileMenuDestinations;

// The destinations as the program opens them: each starts its navigation and returns once the
// route has changed, not when the opened screen closes, so the menu's tap ends at once.
std::shared_ptr<ProfileMenuDestinations> navigatorProfileMenuDestinations();

// Provides the destinations and gives the header its profile menu (the full trigger, with the
// side panels and the customer sign-in where their parts provide them). Safe to call twice.
void registerProfileMenu();
