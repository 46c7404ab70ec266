// The receipt print option ids that order status options carry: each names the receipt a status
// change prints. The id strings are what callers pass around; the first word of an id picks the
// customer, kitchen or packaging receipt.
#pragma once

#include "app/core/services/receipt_printer_settings.h"

#include <QtCore/QString>

#include <array>
#include <optional>

enum class ReceiptPrintOptionId {
    customerFromAccepted,
    customerFromAssignedToDeliveryPerson,
    customerFromDelivered,
    customerFromHomeDelivery,
    customerFromModifyOrder,
    customerAssignedToDeliveryPerson,
    preparingFromPreparing,
    preparingFromAssignedToPreparing,
    packagingFromPackaging,
    packagingFromAssignedToPackaging,
};

namespace ReceiptPrintOptionIds {

inline constexpr std::array<ReceiptPrintOptionId, 10> kAll{
    ReceiptPrintOptionId::customerFromAccepted,    ReceiptPrintOptionId::customerFromAssignedToDeliveryPerson,
    ReceiptPrintOptionId::customerFromDelivered,   ReceiptPrintOptionId::customerFromHomeDelivery,
    ReceiptPrintOptionId::customerFromModifyOrder, ReceiptPrintOptionId::customerAssignedToDeliveryPerson,
    ReceiptPrintOptionId::preparingFromPreparing,  ReceiptPrintOptionId::preparingFromAssignedToPreparing,
    ReceiptPrintOptionId::packagingFromPackaging,  ReceiptPrintOptionId::packagingFromAssignedToPackaging,
};

// "CUSTOMER_FROM_ACCEPTED" and so on: the string callers pass.
QString optionId(ReceiptPrintOptionId value);
// "ReceiptPrintOptionId.customerFromAccepted".
QString text(ReceiptPrintOptionId value);
// The value whose id string equals `id` exactly (no trimming, no case folding).
std::optional<ReceiptPrintOptionId> fromOptionId(const QString& id);
// The station whose receipt the id prints.
ReceiptStation station(ReceiptPrintOptionId value);

} // namespace ReceiptPrintOptionIds
