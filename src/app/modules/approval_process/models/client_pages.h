// The approval listings page their rows on the client: a page (from 0) and a number of rows per
// page (kept to 1..1000); a page past the end shows the last one.
#pragma once

#include "framework/rx.h"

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

// A listing's paging as its controller keeps it: the rows shown (every page), the page and the
// rows per page, each an observable of the controller; choosing the rows per page starts again at
// the first page.
template <typename Row>
class ClientPages {
public:
    ClientPages(const fw::Rx<std::vector<Row>>& rows, fw::Rx<int>& page, fw::Rx<int>& rowsPerPage)
        : m_rows(rows), m_page(page), m_rowsPerPage(rowsPerPage)
    {}

    std::vector<Row> shown() const { return rowsOfPage(m_rows.value(), m_page.value(), m_rowsPerPage.value()); }
    int count() const { return pageCount(m_rows.value().size(), m_rowsPerPage.value()); }
    void setRowsPerPage(int rows)
    {
        m_rowsPerPage.set(clampedRowsPerPage(rows));
        m_page.set(0);
    }

private:
    const fw::Rx<std::vector<Row>>& m_rows;
    fw::Rx<int>& m_page;
    fw::Rx<int>& m_rowsPerPage;
};

} // namespace approval
