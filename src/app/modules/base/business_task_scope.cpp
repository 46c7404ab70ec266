#include "app/modules/base/business_task_scope.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/business_context.h"

BusinessTaskScope BusinessTaskScope::ofSession()
{
    return {&BusinessContext::getDefaultBusiness, [](const QString& task) {
                return RoleBasedPermissions::hasTaskPermission(task, BusinessContext::getDefaultBusiness());
            }};
}
