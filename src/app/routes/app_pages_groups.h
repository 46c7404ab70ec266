// The groups of the route table; app_pages.cpp joins them in this order.
#pragma once

#include "framework/routes.h"

#include <vector>

namespace AppPages {

// Start-up, the not-found page, the business-inactive block and the shell's own pages.
std::vector<fw::RouteEntry> shellPages();
// Sign-in and account pages.
std::vector<fw::RouteEntry> authPages();
// The mobile sign-up steps and the sign-up country choice.
std::vector<fw::RouteEntry> signupMobPages();
// The desktop sign-up page and its success page.
std::vector<fw::RouteEntry> signupWebPages();
// The switch of the active business.
std::vector<fw::RouteEntry> profilePages();
// Development pages.
std::vector<fw::RouteEntry> devPages();
// "/404", also the page of every path no entry matches.
fw::RouteEntry notFoundEntry();

} // namespace AppPages
