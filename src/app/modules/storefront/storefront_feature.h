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
// The link the program opens at start: the phone build's (the link it was opened from, given here
// on the command line); the large-screen build listens to no links and opens none.
QString tableLinkAtStart(const QStringList& arguments, bool phoneBuild);
// Opens the link's table ordering once the program has left its splash screen.
void openAfterStart(const QString& link);
} // namespace storefront_links
