// Every page of a business's list, through the desktop offline list cache: offline (and allowed
// to read the copy) the copy answers; online the pages are walked and a non-empty answer is kept
// as the new copy. The products and the customers of a business both read this way.
#pragma once

#include "data/local/offline_list_cache.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/core/area_frame.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <vector>

namespace remote::area {

// `read(cache)` gives the stored copy (nothing: no copy), `write(cache, records, &error)` stores
// one; `miss` is the failure when offline without a copy; `what` names the list in the log.
template <typename T, typename Fetch, typename Read, typename Write>
QCoro::Task<ApiResult<AllPages<T>>> listAllThroughOfflineCache(ListAllLimits limits, Fetch fetch, Read read, Write write,
                                                               ApiError miss, QString what)
{
    const auto cache = fw::Registry::instance().find<OfflineListCache>();
    if (cache && !session_ports::isConnectionAvailable() && cache->canUseOfflineRead()) {
        const std::optional<std::vector<T>> cached = read(*cache);
        if (!cached)
            co_return ApiResult<AllPages<T>>::failure(miss);
        AllPages<T> all;
        all.items = QList<T>(cached->begin(), cached->end());
        co_return ApiResult<AllPages<T>>::success(std::move(all));
    }
    auto walk = listAll<T>(std::nullopt, limits, fetch);
    ApiResult<AllPages<T>> result = co_await std::move(walk);
    if (cache && result.isSuccess() && result.data() && !result.data()->items.isEmpty()
        && session_ports::isConnectionAvailable()) {
        const std::vector<T> records(result.data()->items.begin(), result.data()->items.end());
        QString error;
        if (!write(*cache, records, &error))
            qCWarning(lcRemote).noquote() << what << "was not stored offline:" << error;
    }
    co_return result;
}

} // namespace remote::area
