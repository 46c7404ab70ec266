// The rows of a walk over every page of an area's list, light enough for area headers.
#pragma once

#include <QtCore/QList>

namespace remote::area {

// The rows of every page; `truncated` when the walk stopped at a cap while the server had more.
template <typename T>
struct AllPages {
    QList<T> items;
    bool truncated = false;
    qsizetype length() const { return items.size(); }
};

} // namespace remote::area
