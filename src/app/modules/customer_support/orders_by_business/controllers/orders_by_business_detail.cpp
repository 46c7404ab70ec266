/*
 * Turns one order, and the loaded business if there is one, into plain rows of text and numbers
 * that the sheet can draw without further decisions. Products and their options pass through
 * helpers that share the same rules for selection and quantity, so the price and the option lines
 * agree. The functions keep no state and ask for nothing; the owner's phone is only marked as a
 * row to be filled later.
 */
#include "app/modules/customer_support/orders_by_business/controllers/orders_by_business_detail.h"

#include "app/core/utils/app_utils.h"
#include "app/models/business.h"
#include "app/models/order.h"

namespace orders_by_business {

namespace {

QString amount(int64_t value)
{
    return AppUtils::getAmountWithCurrency(QString::number(value));
}

// A quantity below 1 counts once, in the price and in the text alike.
int64_t atLeastOne(int64_t quantity)
{
    return quantity < 1 ? 1 : quantity;
}

// What the selected, available options that are not free add to one unit.
int64_t optionExtra(const Product& product)
{
    // Two of an option at 50 and one at 30 add 130 to each unit. The sum is per unit of the
    // product, and lineTotal() multiplies it by the product's quantity later.
    int64_t extra = 0;
    for (const OptionGroup& group : product.selectedOptionGroups)
        for (const OptionItem& option : group.options)
            if (option.isSelected && option.isAvailable && !option.isFree)
                extra += option.price * atLeastOne(option.quantity);
    return extra;
}

// Lists the same options that optionExtra goes through, but keeps the free ones and shows them as
// "Free". The buyer's instructions and the choice for a missing product follow as lines of their
// own.
QString optionText(const Product& product)
{
    QStringList lines;
    for (const OptionGroup& group : product.selectedOptionGroups)
        for (const OptionItem& option : group.options) {
            if (!option.isSelected || !option.isAvailable)
                continue;
            const int64_t quantity = atLeastOne(option.quantity);
            const QString label = option.displayName.trimmed().isEmpty() ? option.name : option.displayName;
            const QString price = option.isFree ? QStringLiteral("Free") : amount(quantity * option.price);
            // Label and price are filled in by one call, so a label that itself contains "%3" is
            // shown as it is and does not swallow the price.
            lines << QStringLiteral(" × %1 %2 (%3)").arg(quantity).arg(label, price);
        }
    if (!product.specialInstructions.trimmed().isEmpty())
        lines << QStringLiteral(" × Special: ") + product.specialInstructions.trimmed();
    if (!product.ifNotAvailableOption.isEmpty()) {
        const QString label = product.getIfNotAvailableDisplayLabel();
        if (!label.isEmpty())
            lines << QStringLiteral(" × If not available: ") + label;
    }
    return lines.join(u'\n');
}

} // namespace

// The source is chosen once for the whole order: a loaded business with an empty phone gives no
// phone row, and the sender's phone is not used in its place.
std::vector<InfoRow> businessInfoRows(const Order& order, const Business* loaded)
{
    const SenderInfo& sender = order.senderInfo;
    const QString name = (loaded ? loaded->name : sender.name).trimmed();
    QString address = (loaded ? loaded->addressInfo.address : sender.address).trimmed();
    if (loaded) {
        const QString city = loaded->addressInfo.cityName.trimmed();
        // "12 High Street" with city "Leeds" reads "12 High Street, Leeds", and a city without an
        // address stands alone with no leading comma. The sender's address is shown as it comes.
        if (!city.isEmpty())
            address = address.isEmpty() ? city : address + QStringLiteral(", ") + city;
    }
    const QString phone = (loaded ? loaded->phoneNo : sender.phoneNo).trimmed();
    std::vector<InfoRow> rows;
    if (!name.isEmpty())
        rows.push_back({InfoIcon::Shop, QStringLiteral("Business Name"), name});
    if (!address.isEmpty())
        rows.push_back({InfoIcon::Location, QStringLiteral("Address"), address});
    if (!phone.isEmpty())
        rows.push_back({InfoIcon::Phone, QStringLiteral("Phone Number"), phone});
    // The value stays empty and the flag is set, which tells the sheet to show a placeholder and
    // look the phone up by this code.
    if (!organisationCodeOf(loaded).isEmpty())
        rows.push_back({InfoIcon::Phone, QStringLiteral("Owner Phone"), QString(), true});
    if (rows.empty())
        rows.push_back({InfoIcon::Information, QStringLiteral("Business"), QStringLiteral("No business information available")});
    return rows;
}

QString organisationCodeOf(const Business* loaded)
{
    return loaded ? loaded->orgaCode.trimmed() : QString();
}

std::vector<ItemRow> itemRows(const Order& order)
{
    std::vector<ItemRow> rows;
    for (const Product& product : order.cart.productsList) {
        ItemRow row;
        const int64_t extra = optionExtra(product);
        if (product.hasCatalogVariations()) {
            // The first combined variant stands for the product, with its own title, quantity and
            // price. front() needs a list that is not empty, so this branch leans on
            // hasCatalogVariations() being true only then.
            const CombinedVariant& variant = product.variations.combinedVariants.front();
            row.name = variant.combinedTitle;
            row.quantity = atLeastOne(variant.selectedQuantity.value());
            row.unitPrice = variant.price + extra;
        } else {
            row.name = product.productName;
            row.quantity = atLeastOne(product.selectedQuantity.value());
            // A price the record does not carry (-1) adds nothing.
            row.unitPrice = std::max<int64_t>(product.sellingPrice, 0) + extra;
        }
        row.optionText = optionText(product);
        rows.push_back(std::move(row));
    }
    for (const Deal& deal : order.cart.dealsList)
        rows.push_back({deal.name, atLeastOne(deal.selectedQuantity.value()), std::max<int64_t>(deal.sellingPrice, 0), QString()});
    return rows;
}

std::vector<SummaryRow> paymentSummaryRows(const Order& order)
{
    const Cart& cart = order.cart;
    std::vector<SummaryRow> rows;
    // The amounts are the cart's own totals and are not added up from itemRows.
    rows.push_back({QStringLiteral("Sub Total"), amount(cart.productsTotalAmount)});
    if (cart.discount > 0)
        rows.push_back({QStringLiteral("Discount"), QStringLiteral("-") + amount(cart.discount), false, true});
    // The fee depends on the delivery type and not on the amount, so a home delivery that costs
    // nothing still shows a fee of 0. Discount and tax appear only above 0.
    if (order.deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"))
        rows.push_back({QStringLiteral("Delivery Fee"), amount(cart.deliveryCharges)});
    if (cart.taxCalculatedAmount > 0)
        rows.push_back({QStringLiteral("Tax"), amount(cart.taxCalculatedAmount)});
    rows.push_back({QStringLiteral("Total Amount"), amount(cart.cartGrandTotalAmount), true});
    return rows;
}

ViewBusiness viewBusinessOf(const Business& business)
{
    ViewBusiness row;
    row.businessId = business.id;
    row.name = business.name;
    row.address = business.addressInfo.address;
    row.cityName = business.addressInfo.cityName;
    row.phoneNo = business.phoneNo;
    return row;
}

} // namespace orders_by_business
