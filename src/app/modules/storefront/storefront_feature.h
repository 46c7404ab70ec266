// The customer storefront: the restaurants that deliver to the customer, one restaurant's menu,
// the product page, the cart, the checkout with its confirmation and success page, and guest
// ordering at a table from the table's link.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

struct Feature;

Feature storefrontFeature();

namespace storefront_links {
// The table link among the program's arguments ("--open-link=<link>", "--open-link <link>" or a
// bare https link whose path holds "/t/<slug>"); empty when there is none.
QString tableLinkFromArguments(const QStringList& arguments);
// Opens the link's table ordering once the program has left its splash screen.
void openAfterStart(const QString& link);
} // namespace storefront_links
