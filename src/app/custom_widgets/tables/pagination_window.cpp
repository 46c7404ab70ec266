/*
 * Chooses the page indexes to show, renders them as text and checks page sizes. The text is built
 * from pageWindow's result, so both agree on pages and gaps.
 */
#include "app/custom_widgets/tables/pagination_window.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace grid {

std::vector<int> pageWindow(int currentPage, int pages)
{
    std::vector<int> window;
    if (pages < 1)
        return window;
    const int width = std::min(pages, 6);
    if (width <= 4) {
        for (int i = 0; i < pages; ++i)
            window.push_back(i);
        return window;
    }
    // Clamping keeps the window at full width near either end and for an out-of-range currentPage:
    // with 10 pages, index 5 gives 2 to 7 and index 9 gives 4 to 9.
    const int start = std::clamp(currentPage - width / 2, 0, pages - width);
    const int end = std::clamp(start + width, 0, pages);
    if (start > 0) {
        window.push_back(0);
        // A start of 1 directly follows page 0, so no page is hidden between them.
        if (start > 1)
            window.push_back(kPageEllipsis);
    }
    for (int i = start; i < end; ++i)
        window.push_back(i);
    if (end < pages) {
        if (end < pages - 1)
            window.push_back(kPageEllipsis);
        window.push_back(pages - 1);
    }
    return window;
}

QString pageWindowText(int currentPage, int pages)
{
    if (pages < 1)
        return QStringLiteral("No data to paginate");
    QStringList parts;
    for (int page : pageWindow(currentPage, pages))
        parts << (page == kPageEllipsis ? QStringLiteral("…") : QString::number(page + 1));
    return parts.join(QLatin1Char(' '));
}

int effectiveRowsPerPage(int rowsPerPage)
{
    return std::ranges::find(kRowsPerPageChoices, rowsPerPage) != std::end(kRowsPerPageChoices) ? rowsPerPage
                                                                                                : kFallbackRowsPerPage;
}

} // namespace grid
