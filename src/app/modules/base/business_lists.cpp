#include "app/modules/base/business_lists.h"

#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/users/users_api.h"

namespace business_lists {

QCoro::Task<remote::ApiResult<std::vector<Business>>> listedFor(bool systemAdmin, remote::CancelToken cancel)
{
    if (systemAdmin) {
        auto listing = BusinessApi::listAll(cancel);
        remote::ApiResult<QList<Business>> all = co_await std::move(listing);
        if (all.isFailure())
            co_return remote::ApiResult<std::vector<Business>>::failure(*all.error());
        const QList<Business> list = all.data().value_or(QList<Business>{});
        co_return remote::ApiResult<std::vector<Business>>::success(std::vector<Business>(list.begin(), list.end()));
    }
    auto mine = UsersApi::myBusinesses();
    co_return co_await std::move(mine);
}

} // namespace business_lists
