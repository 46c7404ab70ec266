#include "data/remote/v1/core/api_endpoints.h"

#include "data/remote/base_client/constants/url_contants.h"

#include <initializer_list>

std::optional<QString> ApiEndpoints::fill(QStringView pattern, std::initializer_list<QStringView> ids)
{
    QString out;
    auto id = ids.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}') {
            if (id == ids.end() || !UrlContants::isSafeId(id->toString()))
                return std::nullopt;
            out += UrlContants::encodeComponent(id->toString());
            ++id;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    if (id != ids.end())
        return std::nullopt;
    return out;
}
