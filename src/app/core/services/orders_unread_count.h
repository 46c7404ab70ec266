// The live unread counts of the realtime order listeners: order notifications (online and point
// of sale together) and reservation notifications. The realtime subsystem registers it in the
// service registry; views that show a badge read it and show none while nothing is registered.
#pragma once

#include "framework/rx.h"

class OrdersUnreadCount {
public:
    virtual ~OrdersUnreadCount() = default;
    virtual const fw::Rx<int>& totalCount() const = 0;
    virtual const fw::Rx<int>& reservationCount() const = 0;
};
