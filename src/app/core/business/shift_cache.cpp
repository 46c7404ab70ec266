#include "app/core/business/shift_cache.h"

#include "app/base/json/json_read.h"
#include "app/core/session/business_context.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "data/remote/v1/shifts/shift_api.h"

#include <algorithm>
#include <stdexcept>

namespace {

QString shiftsBusinessId()
{
    return BusinessContext::getDefaultBusiness().id;
}

} // namespace

std::vector<Shift> ShiftCache::storedShifts()
{
    return app_prefs::getListObject(shiftsBusinessId() + kShiftsSuffix,
                                    [](const boost::json::object& m) { return app_prefs::storedRecord<Shift>(m); });
}

void ShiftCache::setAllShifts(const std::vector<Shift>& list)
{
    app_prefs::putListObject(shiftsBusinessId() + kShiftsSuffix, list, [](const Shift& s) { return s.toMap(); });
}

QCoro::Task<std::vector<Shift>> ShiftCache::getAllShifts(bool force)
{
    const auto keepAlive = shared_from_this();
    shifts = storedShifts();
    const QString businessId = shiftsBusinessId().trimmed();
    if ((shifts.empty() || force) && !businessId.isEmpty()) {
        auto result = co_await ShiftApi::listAll(businessId);
        // A reply that arrives after the default business changed belongs to the old business:
        // it neither replaces the list nor is stored under the new business's key.
        if (result.isSuccess() && result.data() && shiftsBusinessId().trimmed() == businessId) {
            std::vector<Shift> fetched = std::move(*result.data());
            std::stable_sort(fetched.begin(), fetched.end(),
                             [](const Shift& a, const Shift& b) { return a.createdDate > b.createdDate; });
            shifts = std::move(fetched);
            setAllShifts(shifts);
        }
    }
    co_return std::vector<Shift>(shifts); // a copy: co_return of a member moves it
}
