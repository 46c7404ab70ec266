// The kitchen's and the rider's order detail: "Order Details" with Back, the order in cards
// (status, information, customer, restaurant, items, payment, special instructions) and the
// steps its status allows in a bar at the bottom, drawn again while a step runs.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

#include <functional>
#include <memory>

class QHBoxLayout;
class QWidget;

using StaffActionBar = std::function<void(QHBoxLayout* bar, QWidget* holder)>;

// `riderForm`: the rider's cards (an alternate phone row, the rider's divider).
QWidget* staffOrderDetailPage(std::shared_ptr<StaffOrderDetailBase> controller, bool riderForm, StaffActionBar actions,
                              QWidget* parent = nullptr);
