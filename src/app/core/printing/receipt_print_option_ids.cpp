/*
 * Translates between an option value, its id string and its name through one constant table. A
 * value finds its row by position, while a string is searched for row by row. The station is not a
 * column of the table but is read from the start of the id string, so renaming an id can change
 * which receipt it prints.
 */
#include "app/core/printing/receipt_print_option_ids.h"

namespace {

// The pointers refer to string literals, which live as long as the program. `id` is what callers
// exchange; `name` serves only text().
struct ReceiptOptionRow {
    ReceiptPrintOptionId value;
    const char* id;
    const char* name;
};

// One row per value, in the enumeration's order: lookups search it front to back.
constexpr std::array<ReceiptOptionRow, 10> kOptionRows{{
    {ReceiptPrintOptionId::customerFromAccepted, "CUSTOMER_FROM_ACCEPTED", "customerFromAccepted"},
    {ReceiptPrintOptionId::customerFromAssignedToDeliveryPerson, "CUSTOMER_FROM_ASSIGNED_TO_DELIVERY_PERSON",
     "customerFromAssignedToDeliveryPerson"},
    {ReceiptPrintOptionId::customerFromDelivered, "CUSTOMER_FROM_DELIVERED", "customerFromDelivered"},
    {ReceiptPrintOptionId::customerFromHomeDelivery, "CUSTOMER_FROM_HOME_DELIVERY", "customerFromHomeDelivery"},
    {ReceiptPrintOptionId::customerFromModifyOrder, "CUSTOMER_FROM_MODIFY_ORDER", "customerFromModifyOrder"},
    {ReceiptPrintOptionId::customerAssignedToDeliveryPerson, "CUSTOMER_ASSIGNED_TO_DELIVERY_PERSON",
     "customerAssignedToDeliveryPerson"},
    {ReceiptPrintOptionId::preparingFromPreparing, "PREPARING_FROM_PREPARING", "preparingFromPreparing"},
    {ReceiptPrintOptionId::preparingFromAssignedToPreparing, "PREPARING_FROM_ASSIGNED_TO_PREPARING",
     "preparingFromAssignedToPreparing"},
    {ReceiptPrintOptionId::packagingFromPackaging, "PACKAGING_FROM_PACKAGING", "packagingFromPackaging"},
    {ReceiptPrintOptionId::packagingFromAssignedToPackaging, "PACKAGING_FROM_ASSIGNED_TO_PACKAGING",
     "packagingFromAssignedToPackaging"},
}};

// Indexing works because the enumerators count from 0 in row order: customerFromDelivered is 2 and
// reads the third row. A value inserted in the enumeration without its row at the same place would
// give later values the wrong strings.
const ReceiptOptionRow& receiptOptionRow(ReceiptPrintOptionId value)
{
    return kOptionRows[static_cast<size_t>(value)];
}

} // namespace

namespace ReceiptPrintOptionIds {

QString optionId(ReceiptPrintOptionId value)
{
    return QString::fromLatin1(receiptOptionRow(value).id);
}

QString text(ReceiptPrintOptionId value)
{
    return QStringLiteral("ReceiptPrintOptionId.") + QString::fromLatin1(receiptOptionRow(value).name);
}

std::optional<ReceiptPrintOptionId> fromOptionId(const QString& id)
{
    for (const ReceiptOptionRow& row : kOptionRows)
        if (id == QLatin1String(row.id))
            return row.value;
    return std::nullopt;
}

// Customer is the fallback, not a tested prefix: "PACKAGING_FROM_PACKAGING" gives packaging, while
// an id starting with neither tested word gives the customer receipt.
ReceiptStation station(ReceiptPrintOptionId value)
{
    const QString id = optionId(value);
    if (id.startsWith(QLatin1String("PREPARING")))
        return ReceiptStation::kitchen;
    if (id.startsWith(QLatin1String("PACKAGING")))
        return ReceiptStation::packaging;
    return ReceiptStation::customer;
}

} // namespace ReceiptPrintOptionIds
