// The businesses a business list shows (the profile switch, Manage Businesses): every business
// for the platform's administrator, the user's own businesses for anyone else.
#pragma once

#include "app/models/business.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <vector>

#include <qcoro/qcorotask.h>

namespace business_lists {

QCoro::Task<remote::ApiResult<std::vector<Business>>> listedFor(bool systemAdmin, remote::CancelToken cancel);

} // namespace business_lists
