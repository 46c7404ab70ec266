/*
 * Turns order records into the texts, option numbers and product lists the order panel shows or
 * passes on. The text functions read one line or table, treat a field of only spaces as blank, and
 * then fall back to another field or leave that part out. The discount functions share one
 * constant table, so an option's number, type and permission stay in step. No function changes the
 * caller's records or keeps state between calls, so they can be called in any order.
 */
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"

#include "app/core/utils/sales_tax.h"
#include "app/core/utils/app_utils.h"
#include "app/models/option_group.h"
#include "app/models/product.h"
#include "app/models/restaurant_table.h"
#include "app/modules/base/base_controller.h"

#include <algorithm>

namespace pos_order_panel {

QString lineName(const Product& line)
{
    // Trimming makes a name of only spaces count as missing; the fallback is returned as stored,
    // untrimmed.
    const QString catalogueName = line.baseCatalogProductName.trimmed();
    return catalogueName.isEmpty() ? line.productName : catalogueName;
}

QString variationLabel(const Product& line)
{
    const auto& variants = line.variations.combinedVariants;
    if (variants.empty())
        return {};
    // The order sets the priority: the line's own display name beats the first variant's, and
    // bracketed text is used only when both are blank. Variants after the first are not consulted.
    const QString candidates[] = {line.displayName.trimmed(), variants.front().displayName.trimmed(),
                                  BaseController::extractInsideBrackets(line.productName),
                                  BaseController::extractInsideBrackets(variants.front().combinedTitle)};
    for (const QString& text : candidates)
        if (!text.isEmpty())
            return text;
    return line.productName.trimmed();
}

QString lineNotes(const Product& line)
{
    QString notes;
    const QString special = line.specialInstructions.trimmed();
    if (!special.isEmpty())
        notes += QStringLiteral("• Special: ") + special + u'\n';
    static const std::pair<QLatin1String, QString> choices[] = {
        {QLatin1String("remove"), QStringLiteral("Remove it from my order")},
        {QLatin1String("cancel_entire_order"), QStringLiteral("Cancel the entire order")},
        {QLatin1String("call_me"), QStringLiteral("Call me")}};
    // Codes must match exactly; one without a row above adds no note.
    for (const auto& [code, text] : choices)
        if (line.ifNotAvailableOption == code)
            notes += QStringLiteral("• If not available: ") + text + u'\n';
    // Each note ends with its own line break, so the last one is cut to keep an empty line from
    // showing below the text.
    if (notes.endsWith(u'\n'))
        notes.chop(1);
    return notes;
}

QStringList optionLines(const Product& line)
{
    QStringList out;
    for (const OptionGroup& group : line.selectedOptionGroups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            // A quantity of 0 counts as 1, in the label and in the price alike: an option priced
            // 50 then reads as one for 50, not none for 0.
            const int64_t quantity = std::max<int64_t>(option.quantity, 1);
            const QString price =
                option.isFree ? QStringLiteral("Free") : AppUtils::kCurrencyPrefix + QString::number(quantity * option.price);
            // Title and price go in through one arg call, so a "%3" inside an option's title is
            // not taken for the price's placeholder.
            out << QStringLiteral("%1 × %2 (%3)").arg(quantity).arg(option.displayTitle().trimmed(), price);
        }
    return out;
}

QString tableTitle(const RestaurantTable& table)
{
    const QString name = table.tableName.trimmed();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

QString tableDetails(const RestaurantTable& table)
{
    QStringList parts;
    if (!table.tableNumber.trimmed().isEmpty())
        parts << u'#' + table.tableNumber.trimmed();
    // A table the order is bound to but not yet read has no capacity to tell.
    if (table.capacity > 0)
        parts << QStringLiteral("Capacity: %1 seats").arg(table.capacity);
    // Number 5, capacity 4 and 3 guests give "#5 · Capacity: 4 seats · 3 guests"; with no guests
    // the last part is left out.
    if (table.guestCount > 0)
        parts << QStringLiteral("%1 guests").arg(table.guestCount);
    return parts.join(QStringLiteral(" · "));
}

QString phoneTableDetails(const RestaurantTable& table)
{
    QStringList parts;
    if (!table.tableNumber.trimmed().isEmpty())
        parts << u'#' + table.tableNumber.trimmed();
    // Unlike in tableDetails, the capacity is not tested first, so a table with none reads
    // "Capacity: 0 seats".
    parts << QStringLiteral("Capacity: %1 seats").arg(table.capacity);
    return parts.join(QStringLiteral(" — "));
}

QString taxAmountText(int64_t taxAmount, Decimal rate)
{
    // A rate the business never set is stored as -1 and means no tax.
    if (rate.raw() < 0)
        rate = Decimal();
    return sales_tax::withRate(QString::number(taxAmount), taxAmount, rate);
}

std::vector<Product> editCandidates(const Product& line, const std::vector<PosCatalogueRowPtr>& rows)
{
    const QString base = pos_line_id::canonicalId(line.id);
    // An underscore in the canonical id marks a variant. Such a line matches on the base product
    // id and so collects its siblings, while a plain line matches only its own canonical id: "12"
    // does not collect "12_3".
    const bool variantLine = base.contains(u'_');
    const QString parent = pos_line_id::baseProductId(line.id);
    std::vector<Product> matches;
    for (const PosCatalogueRowPtr& row : rows) {
        if (!row)
            continue;
        // The ids are read first, so only the rows that match make their products.
        const std::vector<Product::ListingEntry> entries = row->entries();
        // The index found among the entries is used on products(), so both lists must keep the
        // same order and length.
        for (size_t i = 0; i < entries.size(); ++i) {
            const QString& id = entries[i].id;
            const bool match = variantLine ? pos_line_id::baseProductId(id) == parent : pos_line_id::canonicalId(id) == base;
            if (match)
                matches.push_back(row->products()[i]);
        }
    }
    // Callers can rely on at least one product coming back.
    if (matches.empty())
        matches.push_back(line);
    return matches;
}

namespace rules_local {

struct OptionRow {
    int option;
    QLatin1String type;
    QLatin1String permission;
};
// A new discount option needs a row here; without one its number gives an empty type and
// permission, and its type reads as no discount.
constexpr OptionRow kOptions[] = {{kNoDiscount, QLatin1String("NONE"), QLatin1String("")},
                                  {kPercentage, QLatin1String("PERCENTAGE"), QLatin1String("POS_DISCOUNT_PERCENTAGE")},
                                  {kFixed, QLatin1String("FIXED"), QLatin1String("POS_DISCOUNT_FIXED")},
                                  {kPromo, QLatin1String("PROMO_CODE"), QLatin1String("POS_PROMO_APPLY")}};

const OptionRow* optionRow(int option)
{
    for (const OptionRow& row : kOptions)
        if (row.option == option)
            return &row;
    return nullptr;
}

} // namespace rules_local

using namespace rules_local;

int discountOptionFor(const QString& discountType)
{
    // An unknown or empty type falls back to no discount, whereas discountTypeFor answers an
    // unknown number with an empty string. Number 9 therefore becomes "" and, converted back, 1.
    for (const OptionRow& row : kOptions)
        if (discountType == row.type)
            return row.option;
    return kNoDiscount;
}

QString discountTypeFor(int option)
{
    const OptionRow* row = optionRow(option);
    return row ? QString(row->type) : QString();
}

QString discountPermissionFor(int option)
{
    const OptionRow* row = optionRow(option);
    return row ? QString(row->permission) : QString();
}

QString screenPaymentType(const QString& orderPaymentType)
{
    // Everything but "PARTIAL", even an empty type, shows as full payment. The way back is strict
    // and gives an empty string for a name it does not know, so "" turns into "FULL" after a round
    // trip.
    return orderPaymentType == QLatin1String("PARTIAL") ? QStringLiteral("PARTIAL_PAYMENT") : QStringLiteral("FULL_PAYMENT");
}

QString orderPaymentType(const QString& screenPaymentType)
{
    if (screenPaymentType == QLatin1String("FULL_PAYMENT"))
        return QStringLiteral("FULL");
    if (screenPaymentType == QLatin1String("PARTIAL_PAYMENT"))
        return QStringLiteral("PARTIAL");
    return {};
}

bool isPaymentMethod(const QString& code)
{
    // The comparison is case-sensitive: "cash" is not accepted.
    return code == QLatin1String("CASH") || code == QLatin1String("CREDIT_CARD") || code == QLatin1String("BANK_TRANSFER");
}

} // namespace pos_order_panel
