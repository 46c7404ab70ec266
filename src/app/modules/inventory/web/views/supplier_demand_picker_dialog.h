// The pop-up that lists the business's open supplier demands to receive a delivery against.
#pragma once

#include "app/models/supplier_demand.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class SupplierDemandChoice;

// The program's SupplierDemandChoice: this pop-up on the root navigator.
std::shared_ptr<SupplierDemandChoice> supplierDemandPickerDialog();

namespace SupplierDemandPickerDialog {
// Completes with the tapped demand, or nothing when the pop-up was closed.
QCoro::Task<std::optional<SupplierDemand>> show(QString businessId);
} // namespace SupplierDemandPickerDialog
