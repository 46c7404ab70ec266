// The staff order detail as a screen of its own (Routes::ORDER_DETAILS_MOB): back arrow and the
// order title above the detail, the status actions below it.
#pragma once

#include "app/modules/order_detail/shared/widgets/order_detail_view.h"

class OrderDetailMobView final : public OrderDetailView {
public:
    using OrderDetailView::OrderDetailView;
};
