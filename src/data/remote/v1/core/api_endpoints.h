// Builds the versioned resource paths that carry a record id, relative to the typed client's base
// address. Every id is percent-encoded as one path segment; an id that is blank, "." or "..", or
// holds a control character, gives no path at all, so the caller fails its guard before sending.
// Each area keeps its own paths beside its folder (`<area>/<area>_paths.h`), so a new area adds a
// file of its own and touches nothing here.
#pragma once

#include <QtCore/QString>

#include <initializer_list>
#include <optional>

class ApiEndpoints {
public:
    // `pattern` with each "{}" replaced by the next id, percent-encoded as one segment; none when
    // an id is unsafe or the ids do not match the markers.
    static std::optional<QString> fill(QStringView pattern, std::initializer_list<QStringView> ids);
};

// One row of an area's path table: the pattern with "{}" where each id goes. Calling it with the
// ids gives the path, or none when an id cannot be placed.
struct IdPath {
    const char16_t* pattern;

    template <typename... Ids>
    std::optional<QString> operator()(const Ids&... ids) const
    {
        return ApiEndpoints::fill(QStringView(pattern), {QStringView(ids)...});
    }
};
