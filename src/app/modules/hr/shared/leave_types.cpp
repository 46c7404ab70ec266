#include "app/modules/hr/shared/leave_types.h"

#include "app/core/session/app_config_store.h"
#include "app/models/leave.h"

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

std::vector<fw::FormField::Choice> leaveStatusChoices()
{
    return {{LeaveStatus::Pending, QStringLiteral("Pending")},   {LeaveStatus::Approved, QStringLiteral("Approved")},
            {LeaveStatus::Rejected, QStringLiteral("Rejected")}, {LeaveStatus::Cancelled, QStringLiteral("Cancelled")},
            {LeaveStatus::Taken, QStringLiteral("Taken")},       {LeaveStatus::UnderReview, QStringLiteral("Under Review")}};
}

} // namespace hr_leave
