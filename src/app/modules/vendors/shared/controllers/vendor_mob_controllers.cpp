#include "app/modules/vendors/shared/controllers/vendor_mob_controllers.h"

#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/vendors/shared/controllers/vendor_desk_common.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <algorithm>

// ---- the form page ----------------------------------------------------------------------------

CreateUpdateVendorMobController::CreateUpdateVendorMobController(std::shared_ptr<VendorFormController> f,
                                                                 std::shared_ptr<ControllerDialogs> dialogs,
                                                                 Business business, std::function<void(VendorInfo)> close)
    : form(std::move(f)),
      m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_close(std::move(close))
{
    // The success dialog says it; a toast as well would say it twice.
    form->announceSaved = false;
    if (!editable())
        for (fw::FormField* f : {&form->name, &form->contactPersonName, &form->phoneNo, &form->email, &form->address,
                                 &form->notes})
            f->enabled.set(false);
}

bool CreateUpdateVendorMobController::editable() const
{
    return RoleBasedPermissions::hasTaskPermission(
        form->isCreate ? QStringLiteral("VENDORS_CREATE") : QStringLiteral("VENDORS_UPDATE"), m_business);
}

QCoro::Task<void> CreateUpdateVendorMobController::save()
{
    if (isSaving->value())
        co_return; // one save at a time
    isSaving->set(true);
    auto saving = form->submit();
    const std::optional<VendorInfo> saved = co_await fw::guarded(lifeToken(), std::move(saving));
    isSaving->set(false);
    if (!saved)
        co_return; // refused or failed: the form stays with what was typed
    if (m_dialogs) {
        auto told = m_dialogs->success(QStringLiteral("Success"),
                                       form->isCreate ? QStringLiteral("New supplier created successfully")
                                                      : QStringLiteral("Supplier has been updated successfully"),
                                       QStringLiteral("Continue"));
        co_await fw::guarded(lifeToken(), std::move(told));
    }
    if (m_close)
        m_close(*saved);
}
