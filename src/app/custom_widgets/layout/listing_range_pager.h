// The pager of a listing that says which rows it shows ("1–10 of 23" at its left), shown once the
// rows are in, with no failure and something to page through.
#pragma once

#include "app/custom_widgets/layout/listing_page.h"
#include "framework/listing.h"

#include <algorithm>
#include <functional>

namespace kit {

// `l` must outlive the page the pager is on (a controller's listing does).
template <typename Row>
std::function<ListingPager()> rangePager(const fw::Listing<Row>& l)
{
    const fw::Listing<Row>* listing = &l;
    return [listing] {
        return ListingPager{!listing->loading.value() && !listing->isEmpty() && listing->error.value().isEmpty(),
                            listing->page.value(), std::max(listing->pageCount(), 1), listing->rangeText()};
    };
}

} // namespace kit
