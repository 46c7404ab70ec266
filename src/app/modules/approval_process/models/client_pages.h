// The approval listings page their rows on the client: a page (from 0) and a number of rows per
// page (kept to 1..1000); a page past the end shows the last one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace approval {

inline int clampedRowsPerPage(int rows) { return std::clamp(rows, 1, 1000); }

// At least one page, so that an empty list still has its first page.
inline int pageCount(size_t rows, int rowsPerPage)
{
    const auto per = size_t(clampedRowsPerPage(rowsPerPage));
    return std::max(1, int((rows + per - 1) / per));
}

template <typename Row>
std::vector<Row> rowsOfPage(const std::vector<Row>& all, int page, int rowsPerPage)
{
    const auto per = size_t(clampedRowsPerPage(rowsPerPage));
    const auto at = size_t(std::clamp(page, 0, pageCount(all.size(), rowsPerPage) - 1));
    std::vector<Row> out;
    for (size_t i = at * per; i < all.size() && out.size() < per; ++i)
        out.push_back(all[i]);
    return out;
}

} // namespace approval
