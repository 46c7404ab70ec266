/*
 * Works on its own copy of the stored list, so a replaced entry counts only once the whole list is
 * set again; the default business is written separately, under its own check.
 */
#include "app/core/session/saved_business.h"

#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/business.h"

#include <algorithm>

void storeSavedBusiness(const Business& saved)
{
    std::vector<Business> list = BusinessContext::storedBusinessesOfUser();
    auto same = std::find_if(list.begin(), list.end(), [&saved](const Business& b) { return b.id == saved.id; });
    if (same != list.end()) {
        *same = saved;
        // Reached only on a match: a business not in the list is not appended.
        BusinessContext::instance().setAllBusinessesAgainstUser(std::move(list));
    }
    if (session_view::defaultProfileState() == SharedPrefQuery::kBusiness && session_view::defaultBusinessId() == saved.id)
        SharedPrefQuery::setBusinessAsDefault(saved);
}
