/*
 * Builds the roll receipts of an order as page documents: the customer's bill with prices, and the
 * kitchen and packaging slips with quantities only. receipt picks the builder by kind; the kitchen
 * and packaging slips share stationReceipt and differ only in title and file name. All of them
 * read what was sold from receiptLines, which flattens products, variants, options and deals into
 * one list, and then append the rows of receiptRemovedLineRows. The service charge's name, the
 * units, and the address and phone to print come in through ReceiptBusiness.
 */
#include "app/core/printing/print_data_util.h"

#include "app/core/utils/sales_tax.h"
#include "app/core/constants/app_enums.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/core/printing/pdf_font_theme.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/pos_line_readers.h"

namespace printing {
namespace {

TextStyle regular(double size)
{
    return TextStyle{size, Face::Regular, Qt::black};
}

TextStyle bold(double size)
{
    return TextStyle{size, Face::Bold, Qt::black};
}

Row centred(const QString& text, TextStyle style, double spaceBelow)
{
    Row row;
    row.cells = {Cell::text(text, style, 1, Align::Center)};
    row.spaceBelow = spaceBelow;
    return row;
}

Row spreadRow(const QString& left, const QString& right, TextStyle style, double spaceBelow)
{
    Row row;
    row.cells = {Cell::text(left, style), Cell::text(right, style, 1, Align::Right)};
    row.spread = true;
    row.spaceBelow = spaceBelow;
    return row;
}

Row leftRow(const QString& text, TextStyle style, double spaceBelow)
{
    Row row;
    row.cells = {Cell::text(text, style)};
    row.spaceBelow = spaceBelow;
    return row;
}

// The roll receipts write the 24-hour hour with the AM/PM marker after it ("14:05 PM").
QString fullStamp(const Order& order)
{
    return order.createdDate.isValid()
        ? BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("yyyy-MM-dd HH:mm:ss aa"))
        : QString();
}

QString timeOnly(const Order& order)
{
    return order.createdDate.isValid() ? BusinessDateTime::formatDateTime(order.createdDate, QStringLiteral("HH:mm aa"))
                                       : QString();
}

// The order's number, six digits ("-----" before it has one).
QString orderNumberText(const Order& order)
{
    return AppUtils::formatDatabaseNumber(order.serialNo);
}

QString orderTypeLine(const Order& order)
{
    return QStringLiteral("Type: ") + PrintDataUtil::orderTypeText(order);
}

std::shared_ptr<Box> stampBox(const Order& order, double border, double spaceBelow)
{
    Row stamp;
    stamp.cells = {Cell::text(fullStamp(order), regular(9), 1, Align::Center)};
    // The two borders are taken off the row's least height, so the frame comes to 15 either way:
    // 13 plus 2 x 1 on the customer's bill, 14 plus 2 x 0.5 on the station slips.
    stamp.minHeight = 15 - 2 * border;
    return makeBox(Box{{stamp}, 0, border, Qt::black, {}, spaceBelow});
}

// The "    >> " lines of a product: each chosen option that is selected and available.
QString productDetail(const Product& product)
{
    // Quantities of zero or less print as 1, since a selected option is there at least once. Two
    // selected items give two lines joined by a line break, in one text; no selection gives an
    // empty text, which stationReceipt takes as the sign to print no detail row.
    QStringList lines;
    for (const OptionGroup& group : product.selectedOptionGroups)
        for (const OptionItem& item : group.options)
            if (item.isSelected && item.isAvailable)
                lines << QStringLiteral("    >> %1 %2").arg(item.quantity > 0 ? item.quantity : 1).arg(item.displayTitle());
    return lines.join(QLatin1Char('\n'));
}

QString dealDetail(const Deal& deal, const std::vector<Unit>& units)
{
    QStringList lines;
    for (const OptionalProductInfo& group : deal.optionalProductsInfo)
        for (const Product& p : group.productsInfo) {
            if (!p.isSelected)
                continue;
            const QString unit = Unit::subUnitName(units, p.unitCode);
            // The unit and the name go into a single arg call, so a percent sign in either is not
            // read as a place marker.
            if (!p.hasCatalogVariations()) {
                lines << QStringLiteral("    >> %1 %2 %3").arg(p.selectedQuantity.value()).arg(unit, p.productName);
                continue;
            }
            // The kitchen makes the size that was sold: each variant chosen at least once is its
            // own line. A choice that carries no variant quantity is read as its first variant.
            std::vector<const CombinedVariant*> sold;
            for (const CombinedVariant& v : p.variations.combinedVariants)
                if (v.selectedQuantity.value() >= 1)
                    sold.push_back(&v);
            if (sold.empty())
                sold.push_back(&p.variations.combinedVariants.front());
            for (const CombinedVariant* v : sold)
                lines << QStringLiteral("    >> %1 %2 %3").arg(v->selectedQuantity.value()).arg(unit, pos_lines::soldLineName(p, v));
        }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Uses only the order and the arguments, so it works without a session; ofOrder below is the one
// that looks the business up.
ReceiptBusiness ReceiptBusiness::fromOrder(const Order& order, QString serviceChargeName, std::vector<Unit> units)
{
    return ReceiptBusiness{order.senderInfo.address, order.senderInfo.phoneNo, std::move(serviceChargeName), std::move(units)};
}

// The name of the service charge is read from the settings of the business whose id the order
// carries as its sender, so the session's business context must be available. Address and phone
// still come from the order itself.
ReceiptBusiness ReceiptBusiness::ofOrder(const Order& order, std::vector<Unit> units)
{
    const Business business = BusinessContext::instance().businessForWorkflowListing(order.senderInfo.id);
    return fromOrder(order, ServiceChargeConfig::fromMap(business.serviceChargeConfig.get()).name, std::move(units));
}

QString PrintDataUtil::orderTypeText(const Order& order)
{
    return AppEnums::getOrderTypeTranslations(order.orderType) + QStringLiteral(" (")
        + AppEnums::getOrderTypeTranslations(order.deliveryType) + QLatin1Char(')');
}

// The reference is shown only when the order has a table id that isn't blank; without one it is
// dropped even if it is filled in.
QString PrintDataUtil::tableText(const Order& order)
{
    return order.restaurantTableId.trimmed().isEmpty() ? QString() : order.reference.trimmed();
}

// Both parts must be present for a tag: "Tea" with "NEW" gives "Tea [NEW]", and an empty name
// stays empty instead of becoming a lone tag.
QString PrintDataUtil::receiptLineNameWithModificationTag(const QString& name, const QString& tag)
{
    return !tag.isEmpty() && !name.isEmpty() ? name + QStringLiteral(" [") + tag + QLatin1Char(']') : name;
}

// Each sold line of a product is followed at once by its chosen options, and the deals come after
// all products. Customer and station receipts read the same list: the first prints the option
// rows, the others skip them and print kitchenDetail, so both have to be filled.
std::vector<ReceiptLine> PrintDataUtil::receiptLines(const Order& order, const std::vector<Unit>& units)
{
    std::vector<ReceiptLine> lines;
    for (const Product& product : order.cart.productsList) {
        const QString tag = OrderLineModificationUtil::displayTagDetail(product);
        const QString detail = productDetail(product);
        // A product sold in several variants is printed as what was sold: one line per variant
        // chosen at least once (the first variant may well have a quantity of 0).
        for (const pos_lines::SoldLine& sold : pos_lines::soldLines(product)) {
            ReceiptLine line;
            // A size is printed with its product ("Margherita (Medium)"): its key alone
            // ("Size(Medium)") does not tell the kitchen or the guest which product it is.
            line.name = receiptLineNameWithModificationTag(pos_lines::soldLineName(product, sold.variant), tag);
            // The bracket is what the options add to the product's price. It is taken off because
            // the options get rows of their own below. If the variant with options costs 1200, the
            // product with options 1100 and its selling price is 900, the options make 200 and the
            // rate is 1000; a quantity of 2 gives an amount of 2000.
            line.rate =
                pos_lines::unitPriceWithOptions(product, sold.variant) - (product.unitPriceWithOptions() - product.sellingPrice);
            line.qty = sold.qty;
            line.amount = line.rate * line.qty;
            line.kitchenDetail = detail;
            lines.push_back(line);
            // The options are charged on top of the line's price, so they are printed with theirs.
            for (const OptionGroup& group : product.selectedOptionGroups)
                for (const OptionItem& item : group.options) {
                    if (!item.isSelected || !item.isAvailable)
                        continue;
                    ReceiptLine option;
                    option.isOption = true;
                    // An option is counted per unit sold. Quantity 3 at a price of 50 on a line of
                    // 2 prints as "+ 3 x" and the title, rate 150, quantity 2, amount 300; a
                    // quantity of 0 counts as 1 and gets no "1 x".
                    const int64_t perLine = item.quantity > 0 ? item.quantity : 1;
                    option.name = QStringLiteral("+ ") + (perLine > 1 ? QStringLiteral("%1 x ").arg(perLine) : QString())
                        + item.displayTitle();
                    option.rate = item.isFree ? 0 : item.price * perLine;
                    option.qty = sold.qty;
                    option.amount = option.rate * option.qty;
                    lines.push_back(option);
                }
        }
    }
    for (const Deal& deal : order.cart.dealsList) {
        ReceiptLine line;
        line.name = receiptLineNameWithModificationTag(deal.name, OrderLineModificationUtil::displayTagDetail(deal));
        // The rate is floored at 0, so a negative selling price doesn't show in that column; the
        // amount is not derived from this rate but comes from dealLineTotal.
        line.rate = std::max<int64_t>(deal.sellingPrice, 0);
        line.qty = OrderLineModificationUtil::effectiveQtyDeal(deal);
        line.amount = pos_lines::dealLineTotal(deal);
        line.kitchenDetail = dealDetail(deal, units);
        lines.push_back(line);
    }
    return lines;
}

std::vector<Block> PrintDataUtil::receiptRemovedLineRows(const Order& order)
{
    std::vector<Block> rows;
    for (const jsonio::JsonMap& removed : order.removedLines) {
        Row row;
        row.cells = {Cell::text(OrderLineModificationUtil::displayRemovedLineLabel(removed.get()), TextStyle{8, Face::Italic})};
        row.padLeft = row.padRight = 5;
        row.spaceAbove = row.spaceBelow = 2;
        rows.push_back(row);
    }
    return rows;
}

QString PrintDataUtil::serviceChargeLineLabel(const ReceiptBusiness& business)
{
    const QString name = business.serviceChargeName.trimmed();
    return name.isEmpty() ? QStringLiteral("SERVICE CHARGE") : name.toUpper();
}

QString PrintDataUtil::serviceChargeAmountText(const Order& order, bool withCurrency)
{
    const QString amount = QString::number(order.cart.serviceChargeAmount);
    return withCurrency ? AppUtils::kCurrencyPrefix + amount : amount;
}

// Sets Shrink for text that is too wide, where a product name wraps instead: a figure broken over
// two lines could be misread.
Cell PrintDataUtil::amountCell(const QString& text, TextStyle style, Align align)
{
    Cell cell = Cell::text(text, style, 1, align);
    cell.overflow = Overflow::Shrink;
    return cell;
}

Row PrintDataUtil::buildSummaryRow(const QString& label, const QString& value, double spacing, bool isBold)
{
    Row row;
    const TextStyle style = isBold ? bold(10) : regular(10);
    Cell amount = amountCell(value, style, Align::Right);
    // Label and amount share the width 5 to 4, both aligned right, so the labels end and the
    // amounts end at the same two edges on every summary row.
    amount.parts = 4;
    row.cells = {Cell::text(label, style, 5, Align::Right), amount};
    row.spaceAbove = row.spaceBelow = spacing;
    return row;
}

// The amount is the one stored in the cart and is not recomputed; the rate, looked up for the
// order's payment method, only accompanies it in the text.
QString PrintDataUtil::taxText(const Order& order)
{
    Cart cart = order.cart; // reading the rate stores an unset -1 back as 0
    const int64_t tax = order.cart.taxCalculatedAmount;
    return sales_tax::withRate(QString::number(tax), tax, sales_tax::rateFor(cart, order.paymentMethod));
}

// Every condition must hold: a partial payment, a settled amount above zero, and an order that has
// both a number other than -1 and an id.
bool PrintDataUtil::showsInitialPayment(const Order& order)
{
    return order.paymentType == QLatin1String("PARTIAL") && order.settlementAmount > 0 && order.serialNo != -1
        && !order.id.isEmpty();
}

QString PrintDataUtil::receiptFileName(ReceiptKind kind, int64_t serialNo)
{
    static const QString prefixes[] = {QStringLiteral("receipt_"), QStringLiteral("kitchen_receipt_"),
                                       QStringLiteral("packaging_receipt_")};
    // The kind's numeric value is the index, so the prefixes must stand in the order the
    // enumerators are declared, and a new kind needs an entry here. Kitchen with number 42 gives
    // "kitchen_receipt_42", without an extension.
    return prefixes[int(kind)] + QString::number(serialNo);
}

Document PrintDataUtil::receipt(ReceiptKind kind, const Order& order, const ReceiptBusiness& business)
{
    switch (kind) {
    case ReceiptKind::Customer: return customerReceipt(order, business);
    case ReceiptKind::Kitchen: return kitchenReceipt(order, business);
    case ReceiptKind::Packaging: return packagingReceipt(order, business);
    }
    return {};
}

Document PrintDataUtil::customerReceipt(const Order& order, const ReceiptBusiness& business)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm(), receiptFileName(ReceiptKind::Customer, order.serialNo));
    Page page;
    auto& b = page.blocks;
    b.push_back(centred(order.senderInfo.name, bold(16), 2));
    b.push_back(centred(QStringLiteral("Running Bill"), bold(10), 15));
    b.push_back(spreadRow(PrintDataUtil::kOrderNumberLabel + orderNumberText(order),
                          QStringLiteral("User: ") + order.receiverInfo.name, regular(9), 2));
    b.push_back(stampBox(order, 1, 5));
    b.push_back(leftRow(QStringLiteral("Start Time: ") + timeOnly(order), regular(9), 2));
    b.push_back(leftRow(QStringLiteral("Finish Time: ") + timeOnly(order), regular(9), 2));
    b.push_back(leftRow(orderTypeLine(order), regular(9), 2));
    b.push_back(Rule{1, 1, Qt::black});
    b.push_back(Gap{2});

    // The header and every product line go through this lambda, so the columns, split 2 to 1 to 1
    // to 1, line up down the table. The least height of 22 keeps short rows even.
    auto tableRow = [](const QString& name, const QString& rate, const QString& qty, const QString& amount, TextStyle style) {
        Row row;
        row.cells = {Cell::text(name, style, 2), PrintDataUtil::amountCell(rate, style, Align::Center),
                     PrintDataUtil::amountCell(qty, style, Align::Center),
                     PrintDataUtil::amountCell(amount, style, Align::Right)};
        row.minHeight = 22;
        row.padLeft = row.padRight = 5;
        // Figures that fill their column would otherwise touch the rule beside them.
        row.cellPadX = 1.5;
        row.columnRule = 1;
        row.border = 1;
        return row;
    };
    Box table;
    table.border = 1;
    table.spaceBelow = 10;
    table.blocks.push_back(
        tableRow(QStringLiteral("Product"), QStringLiteral("Rate"), QStringLiteral("Qty"), QStringLiteral("Amt"), bold(9)));
    for (const ReceiptLine& line : receiptLines(order, business.units)) {
        // A long name wraps inside its cell and the row grows with it, rather than running into Rate.
        table.blocks.push_back(
            tableRow(line.name, QString::number(line.rate), QString::number(line.qty), QString::number(line.amount), regular(9)));
    }
    for (Block& removed : receiptRemovedLineRows(order))
        table.blocks.push_back(std::move(removed));
    b.push_back(makeBox(std::move(table)));

    // The totals are printed as the cart holds them and not summed from the lines above. Discount
    // and tax always get a row, while the initial payment, delivery fee and service charge appear
    // only when their conditions are met.
    const Cart& cart = order.cart;
    b.push_back(buildSummaryRow(QStringLiteral("SUB TOTAL"), QString::number(cart.productsTotalAmount), 1));
    if (showsInitialPayment(order))
        b.push_back(buildSummaryRow(QStringLiteral("INITIAL PAYMENT"), QString::number(order.settlementAmount), 1));
    b.push_back(
        buildSummaryRow(QStringLiteral("DISCOUNT"), AppUtils::getDiscountAmountWithCurrencyAndPercentage(cart, false), 1));
    if (order.deliveryType == QLatin1String("HOME_DELIVERY"))
        b.push_back(buildSummaryRow(QStringLiteral("DELIVERY FEE"), QString::number(cart.deliveryCharges), 1));
    if (cart.serviceChargeAmount >= 1)
        b.push_back(buildSummaryRow(serviceChargeLineLabel(business), serviceChargeAmountText(order, false), 1));
    b.push_back(buildSummaryRow(QStringLiteral("TAX"), taxText(order), 1));
    b.push_back(Rule{1, 1, dividerColor});
    b.push_back(buildSummaryRow(QStringLiteral("TOTAL"), AppUtils::kCurrencyPrefix + QString::number(cart.cartGrandTotalAmount),
                                0, true));
    b.push_back(Rule{1, 1, dividerColor});
    b.push_back(Gap{5});
    b.push_back(centred(business.address, regular(8), 2));
    b.push_back(centred(business.phoneNo, regular(8), 10));
    b.push_back(centred(QStringLiteral("Thank you for choosing us"), bold(10), 0));
    doc.pages.push_back(std::move(page));
    return doc;
}

namespace {

Document stationReceipt(ReceiptKind kind, const QString& title, const Order& order, const ReceiptBusiness& business)
{
    Document doc = PdfFontTheme::newDocument(PageFormat::roll80mm(), PrintDataUtil::receiptFileName(kind, order.serialNo));
    Page page;
    auto& b = page.blocks;
    b.push_back(centred(title, bold(16), 15));
    Row number;
    // Two runs in one cell put a bold label and a regular number on one centred line; two cells
    // would each be aligned on their own.
    number.cells = {Cell{
        {Run{QStringLiteral("INVOICE NO: "), bold(9)}, Run{orderNumberText(order), regular(9)}},
        1,
        Align::Center}};
    number.spaceBelow = 6;
    b.push_back(number);
    b.push_back(spreadRow(QStringLiteral("Start Time: ") + timeOnly(order), QStringLiteral("Finish Time: ") + timeOnly(order),
                          regular(9), 3));
    const QString chef = order.preparingPersonInfo.name.isEmpty() ? QStringLiteral("----") : order.preparingPersonInfo.name;
    b.push_back(spreadRow(orderTypeLine(order), QStringLiteral("Chef: ") + chef, regular(9), 4));
    b.push_back(stampBox(order, 0.5, 14));
    b.push_back(centred(QStringLiteral("Order Summary"), bold(12), 5));

    Box table;
    table.border = 1;
    table.padding = 10;
    table.spaceBelow = 10;
    Row header;
    header.cells = {Cell::text(QStringLiteral("Product"), bold(9), 2),
                    Cell::text(QStringLiteral("Qty"), bold(9), 1, Align::Right)};
    header.columnRule = 1;
    table.blocks.push_back(header);
    table.blocks.push_back(Rule{10, 1, Qt::black});
    std::vector<ReceiptLine> lines;
    // Options are filtered out before the loop below, which tells the last line by its index; an
    // option skipped there at the end would leave a separator under the last product.
    for (ReceiptLine& line : PrintDataUtil::receiptLines(order, business.units))
        if (!line.isOption) // the kitchen reads the options from the detail lines under their product
            lines.push_back(std::move(line));
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReceiptLine& line = lines[i];
        Row row;
        row.cells = {Cell::text(line.name, regular(9), 2), Cell::text(QString::number(line.qty), regular(9), 1, Align::Right)};
        row.columnRule = 1;
        table.blocks.push_back(row);
        if (!line.kitchenDetail.isEmpty()) {
            Row detailRow;
            // The empty second cell keeps the 2 to 1 split, so the column rule runs on at the same
            // place beside the detail.
            detailRow.cells = {Cell::text(line.kitchenDetail, regular(8), 2), Cell::text(QString(), regular(8), 1)};
            detailRow.columnRule = 1;
            table.blocks.push_back(detailRow);
        }
        const bool last = i + 1 == lines.size();
        // Lines are parted by a visible rule; after the last one comes a rule of size 0, as the
        // removed lines or the table's frame follow. With 3 lines there are 2 visible rules.
        table.blocks.push_back(last ? Rule{0, 0, PrintDataUtil::textColorWhite} : Rule{10, 1, PrintDataUtil::dividerColor});
    }
    for (Block& removed : PrintDataUtil::receiptRemovedLineRows(order))
        table.blocks.push_back(std::move(removed));
    b.push_back(makeBox(std::move(table)));
    b.push_back(Gap{5});
    b.push_back(centred(QStringLiteral("*********************"), bold(10), 0));
    doc.pages.push_back(std::move(page));
    return doc;
}

} // namespace

Document PrintDataUtil::kitchenReceipt(const Order& order, const ReceiptBusiness& business)
{
    return stationReceipt(ReceiptKind::Kitchen, QStringLiteral("Kitchen Receipt"), order, business);
}

Document PrintDataUtil::packagingReceipt(const Order& order, const ReceiptBusiness& business)
{
    return stationReceipt(ReceiptKind::Packaging, QStringLiteral("Packaging Receipt"), order, business);
}

} // namespace printing
