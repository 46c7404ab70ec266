/*
 * Supplies the choices for a leave form's type and status fields, the types read from the built-in
 * configuration and the statuses fixed in code.
 */
#include "app/modules/hr/shared/leave_types.h"

#include "app/models/config/default_config_data.h"
#include "app/models/leave.h"

#include <boost/json.hpp>

namespace hr_leave {

std::vector<fw::FormField::Choice> leaveTypeChoices()
{
    // A missing key and a value that is not a string both give an empty text, so the loop below
    // needs only one test for either.
    const auto textOf = [](const boost::json::object& map, const char* key) {
        const auto* v = map.if_contains(key);
        return v && v->is_string() ? QString::fromUtf8(v->as_string().data(), int(v->as_string().size())).trimmed() : QString();
    };
    std::vector<fw::FormField::Choice> out;
    // The built-in list, whatever the synced configuration holds: the ids a request and its
    // balance are matched by do not change with it.
    const boost::json::value types = DefaultConfigData::section("leaveTypes");
    if (!types.is_array())
        return out;
    for (const boost::json::value& entry : types.as_array()) {
        const auto* map = entry.if_object();
        if (!map)
            continue;
        // An entry without an id is dropped, since a choice could not be stored without one. A
        // missing name only falls back: an entry with just the id "sick" is listed as "sick".
        const QString id = textOf(*map, "id");
        if (id.isEmpty())
            continue;
        const QString name = textOf(*map, "name");
        out.push_back({id, name.isEmpty() ? id : name});
    }
    return out;
}

std::vector<fw::FormField::Choice> leaveStatusChoices()
{
    // Each pair is the stored status and its label, offered in this order.
    return {{LeaveStatus::Pending, QStringLiteral("Pending")},   {LeaveStatus::Approved, QStringLiteral("Approved")},
            {LeaveStatus::Rejected, QStringLiteral("Rejected")}, {LeaveStatus::Cancelled, QStringLiteral("Cancelled")},
            {LeaveStatus::Taken, QStringLiteral("Taken")},       {LeaveStatus::UnderReview, QStringLiteral("Under Review")}};
}

} // namespace hr_leave
