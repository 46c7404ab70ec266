// The pop-up that lists the business's open supplier demands to receive a delivery against.
#pragma once

#include "app/models/supplier_demand.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace SupplierDemandPickerDialog {
// Completes with the tapped demand, or nothing when the pop-up was closed.
QCoro::Task<std::optional<SupplierDemand>> show(QString businessId);
} // namespace SupplierDemandPickerDialog
