// The staff order detail as a side panel beside a list screen's orders: an empty state until
// the host gives it an order, the print actions above the detail, the status actions below.
#pragma once

#include "app/modules/order_detail/shared/widgets/order_detail_view.h"

class OrderDetailWebRightPanelView final : public OrderDetailView {
public:
    using OrderDetailView::OrderDetailView;
};
