// The signed-in customer's own account on the storefront: the account hub with its tabs bar, the
// settings, the profile with its name, picture, phone number and e-mail address, and the adding
// of a phone number verified by a one-time code.
#pragma once

struct Feature;

class QWidget;

Feature customerAccountFeature();

// The customer's tabs bar for the screen of tab `currentIndex` (0 restaurants, 1 orders,
// 2 favourites, 3 account), for the storefront's and the orders' own screens.
QWidget* customerBottomNavBar(int currentIndex, QWidget* parent);
