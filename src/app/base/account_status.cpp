/*
 * Sorts status text into active or inactive by exact match against fixed lists; text in neither
 * list, such as "03", makes both checks false, so one is not the negation of the other.
 */
#include "app/base/account_status.h"

#include <initializer_list>

namespace account_status_detail {
bool in(const QString& status, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (status == QLatin1String(code))
            return true;
    return false;
}
} // namespace account_status_detail

bool BusinessStatusUtils::isActive(const QString& status)
{
    const QString s = status.trimmed();
    return s.isEmpty() || account_status_detail::in(s, {"01", "active", "ACTIVE", "Active"});
}

bool BusinessStatusUtils::isInactive(const QString& status)
{
    return account_status_detail::in(status.trimmed(), {"02", "inactive", "INACTIVE", "Inactive"});
}

// A missing status is folded into empty text and so counts as active, while isInactive gives false
// for it.
bool UserStatusUtils::isActive(const std::optional<QString>& status)
{
    const QString s = status.value_or(QString()).trimmed();
    return s.isEmpty() || account_status_detail::in(s, {"01", "1", "active", "ACTIVE", "Active"});
}

bool UserStatusUtils::isInactive(const std::optional<QString>& status)
{
    return account_status_detail::in(status.value_or(QString()).trimmed(),
                                     {"02", "06", "inactive", "INACTIVE", "Inactive", "disabled", "DISABLED"});
}
