#include "app/modules/hr/shared/leave_types.h"

#include "app/core/session/app_config_store.h"

#include <boost/json.hpp>

namespace hr_leave {

std::vector<fw::FormField::Choice> leaveTypeChoices()
{
    std::vector<fw::FormField::Choice> out;
    for (const boost::json::value& entry : AppConfigStore::current().leaveTypes.get()) {
        const auto* map = entry.if_object();
        if (!map)
            continue;
        const auto* name = map->if_contains("name");
        if (!name || !name->is_string() || name->as_string().empty())
            continue;
        const QString label = QString::fromUtf8(name->as_string().data(), int(name->as_string().size()));
        out.push_back({label, label});
    }
    return out;
}

} // namespace hr_leave
