// The phone's supplier form: a page of its own over the shared supplier form; it closes with the
// stored supplier after its success dialog.
#pragma once

#include "app/models/business.h"
#include "app/models/vendor_info.h"
#include "app/modules/vendors/shared/controllers/manage_vendors_web_controller.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class ControllerDialogs;

class CreateUpdateVendorMobController : public fw::Controller {
public:
    // `close`: leaves the page with the stored supplier.
    CreateUpdateVendorMobController(std::shared_ptr<VendorFormController> form, std::shared_ptr<ControllerDialogs> dialogs,
                                    Business business, std::function<void(VendorInfo)> close);

    const std::shared_ptr<VendorFormController> form;
    const std::shared_ptr<fw::Rx<bool>> isSaving = std::make_shared<fw::Rx<bool>>(false);
    // Whether the user holds the task of the form's mode; without it the fields take no input.
    bool editable() const;

    // Save: the form's checks and request, then the success dialog, then the page closes.
    QCoro::Task<void> save();

private:
    std::shared_ptr<ControllerDialogs> m_dialogs;
    Business m_business;
    std::function<void(VendorInfo)> m_close;
};
