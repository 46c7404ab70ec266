// One order-waste save from the history's "From Orders" tab: who and when, full or part of the
// order, the reason, three figures, and its content as placed on the order or as the inventory
// lines written off. Everything shown comes from the group handed in.
#pragma once

#include "app/modules/waste/shared/waste_batches.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace waste_popup {

using ReasonLabel = std::function<QString(const QString& code)>;

// The pop-up's content (object names start with "wasteBatch").
QWidget* orderBatchDetail(waste::OrderBatchGroup group, ReasonLabel reasonLabel, QWidget* parent);
// Opens it over the current screen, titled "Order waste detail"; a tap outside closes it.
void showOrderBatchDetail(waste::OrderBatchGroup group, ReasonLabel reasonLabel);

} // namespace waste_popup
