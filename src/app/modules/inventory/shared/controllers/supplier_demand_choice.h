// The choice of the supplier demand a delivery is received against, behind a small interface so
// the stock-in controller includes no widgets and a test answers for the person. The program's own
// is the pop-up of open demands (web/views/supplier_demand_picker_dialog.h), registered by the
// inventory feature and handed to the controller by its binding.
#pragma once

#include "app/models/supplier_demand.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class SupplierDemandChoice {
public:
    virtual ~SupplierDemandChoice() = default;
    // The tapped demand of the business, or nothing when the pick was closed.
    virtual QCoro::Task<std::optional<SupplierDemand>> choose(QString businessId) = 0;
};
