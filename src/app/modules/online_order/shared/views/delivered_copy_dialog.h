// The packer's question before an order is marked delivered: whether a separate copy of it is
// made. A tick box (first ticked as the order says), "Cancel" that stops the change and
// "Continue" that goes on with the box's value. An outside tap does not close it.
#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

// The box's value on "Continue"; none on "Cancel" or Escape.
QCoro::Task<std::optional<bool>> askDeliveredCopy(bool copyEnabledAtPos);
