/*
 * Moves the four values it is given into a fresh options object, leaving its other fields as
 * default construction sets them.
 */
#include "app/custom_widgets/layout/listing_setup.h"

namespace kit {

ListingPageOptions listingOptions(QString names, QString title, std::function<void()> onBack, QString objectName)
{
    ListingPageOptions o;
    o.objectName = std::move(objectName);
    o.names = std::move(names);
    o.title = std::move(title);
    o.onBack = std::move(onBack);
    return o;
}

} // namespace kit
