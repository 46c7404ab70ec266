// Which page buttons the pagination bar shows: a window of up to six consecutive pages around the
// current one, plus the first and the last page, with an ellipsis wherever a page is hidden.
#pragma once

#include <QtCore/QString>

#include <vector>

namespace grid {

inline constexpr int kPageEllipsis = -1;

// 0-based page indexes in display order, kPageEllipsis for a gap; empty when pages < 1.
std::vector<int> pageWindow(int currentPage, int pages);

// The window as the user reads it ("1 … 3 4 5 6 7 8 … 10"), or "No data to paginate".
QString pageWindowText(int currentPage, int pages);

// The page sizes the bar offers, in menu order, and the one used for any other value.
inline constexpr int kRowsPerPageChoices[] = {5, 10, 20, 50};
inline constexpr int kFallbackRowsPerPage = 10;
int effectiveRowsPerPage(int rowsPerPage);

} // namespace grid
