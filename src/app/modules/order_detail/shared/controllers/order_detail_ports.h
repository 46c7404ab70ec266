// What the order detail's screen does for its controller: the dialogs of a status change, the
// staff pickers, the point of sale for a modification, phone calls and map directions. The
// screens hand one to their controller; tests hand a recording one.
#pragma once

#include "app/base/json/json_map.h"
#include "app/core/config/order_status_options.h"
#include "app/models/order.h"
#include "app/models/user.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class OrderDetailDialogs {
public:
    virtual ~OrderDetailDialogs() = default;
    // Each completes when its dialog has closed.
    virtual QCoro::Task<void> openChangeStatusDialog(OrderStatusEntry entry) = 0;
    virtual QCoro::Task<void> openReasonDialog() = 0;
    virtual QCoro::Task<void> openVerificationDialog() = 0;
    // The member of staff the picker of `picker` ("selectPreparingPerson", …) chose among the
    // business's staff; none when it closed without a choice.
    virtual QCoro::Task<std::optional<User>> pickStaff(QString picker, QString businessId) = 0;
    // The point of sale with the order for modification; completes when it has opened.
    virtual QCoro::Task<void> openForModification(Order order) = 0;
    // A valid phone number: calls it, or offers it to copy where nothing can call.
    virtual void callPhone(QString number) = 0;
    virtual void openMapDirections(double latitude, double longitude) = 0;
};

// The delivered step of a status change, which the order board provides: the payment method
// confirmation of a delivered order (its result map, none when cancelled) and the packer's
// question whether a delivered order gets a separate copy (none when cancelled).
class DeliveredOrderStep {
public:
    virtual ~DeliveredOrderStep() = default;
    virtual QCoro::Task<std::optional<jsonio::JsonMap>> confirmDeliveredPayment(Order order) = 0;
    virtual QCoro::Task<std::optional<bool>> chooseDeliveredCopy(bool copyEnabledAtPos) = 0;
    // The split payments of a delivered point-of-sale order whose bill was split on the step.
    virtual QCoro::Task<void> collectSplitPayments(QString businessId, QString posOrderId, QString paymentMethod) = 0;
};
