// The PIN create screen's controller: a new 6-digit PIN and its confirmation.
#pragma once

#include "app/modules/settings/shared/controllers/pin_code_controller_base.h"

class CreatePinCodeController : public PinCodeControllerBase {
public:
    static inline const QString kCreated = QStringLiteral("Pin code created successfully");

    using PinCodeControllerBase::PinCodeControllerBase;

    // Refusals in order: either field empty, new PIN not 6 long, confirmation not 6 long, the two
    // differ; then the save.
    QCoro::Task<void> validatePinAndNavigate() override;
};
