// What the storefront's screens take from the signed-in customer: the buyer of the order in
// progress once a sign-in completes, and the restaurants marked as favourites.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

#include <vector>

struct FavouriteBusinessEntry;
struct BillingAddress;
struct User;

namespace storefront_buyer {

// The billing name of a customer's order: the first word of their name, then the rest ("Sana
// Customer" bills Sana, Customer; a one-word name has no last name), and their address.
BillingAddress billingFor(const User& user);

// The signed-in customer becomes the order in progress's receiver and billing name; false (and
// nothing changed) when nobody is signed in.
bool takeSignedInUser();
// The ids of the favourite restaurants, entries without one left out.
QSet<QString> favouriteIds(const std::vector<FavouriteBusinessEntry>& entries);

} // namespace storefront_buyer
