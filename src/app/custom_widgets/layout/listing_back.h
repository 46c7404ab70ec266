// The start of a listing page (kit::listingOptions) whose back control is its controller's own
// way back (handleBackClicked), started under the tag "<names>.back".
#pragma once

#include "app/custom_widgets/layout/listing_setup.h"
#include "framework/async.h"

namespace kit {

template <typename Controller>
ListingPageOptions listingBackToController(Controller* c, const QString& names, QString title, QString objectName)
{
    return listingOptions(
        names, std::move(title), [c, tag = names + QStringLiteral(".back")] { fw::spawn(c->handleBackClicked(), tag); },
        std::move(objectName));
}

} // namespace kit
