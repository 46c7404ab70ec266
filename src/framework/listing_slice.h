// The page a listing's query asks for out of rows that were loaded whole and are searched here
// rather than by the back end (the held orders, a period's sales).
#pragma once

#include "framework/listing.h"
#include "framework/rx.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fw {

// Rows `query.page` of `matching`, `query.pageSize` a page (at least one), with the total. A page
// left past the end by a shorter list or a narrower search gives the last page instead, and
// `shownPage` is moved to it so the pager says which page is shown.
template <typename Row>
ListingPage<Row> pageOfLoaded(const std::vector<Row>& matching, const ListingQuery& query, Rx<int>& shownPage)
{
    const int size = std::max(1, query.pageSize);
    const int pages = matching.empty() ? 1 : int((matching.size() - 1) / size) + 1;
    const int pageIndex = std::clamp(query.page, 0, pages - 1);
    if (pageIndex != query.page)
        shownPage.set(pageIndex);
    const auto first = matching.begin() + std::min<size_t>(matching.size(), size_t(pageIndex) * size_t(size));
    const auto last = matching.begin() + std::min<size_t>(matching.size(), size_t(pageIndex + 1) * size_t(size));
    ListingPage<Row> out;
    out.rows.assign(first, last);
    out.total = int(matching.size());
    return out;
}

} // namespace fw
