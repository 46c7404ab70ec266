// The start of a listing page's description (kit::listingPage): the prefix of its parts' object
// names, its title, its back control (none without `onBack`) and the page's own object name
// (none: unnamed). The caller adds what the page lists and the controls it has.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"

namespace kit {

ListingPageOptions listingOptions(QString names, QString title, std::function<void()> onBack = {}, QString objectName = {});

} // namespace kit
