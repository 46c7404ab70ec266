/*
 * Reads the text typed into the stock-in grid's cells as quantities, exact money and calendar
 * dates, and builds the request for one delivery from the filled rows. A row keeps its cost, price
 * and expiry cells as text and works out amounts from them on demand. The lines are built first,
 * which yields either a refusal or history lines whose ids come from the session. The body step
 * then wraps those lines, reading the same rows again to collect the products and changed prices.
 * The session carries state from one call to the next: it must outlive retries and be cleared only
 * after a confirmed save.
 */
#include "app/base/date_pattern.h"
#include "app/modules/inventory/shared/controllers/stock_in_request.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/typed_value.h"

#include "app/base/decimal.h"
#include "app/base/json/json_write.h"
#include "app/core/inventory/inventory_utility.h"
#include "app/core/utils/app_utils.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <boost/json.hpp>

#include <algorithm>

namespace stock_in {

int64_t quantityFromText(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // Covers blanks, fractions such as "12.5" and numbers too long for 64 bits, which become 0 and
    // not the maximum. "1000000" does parse and is held to 999999, while "-4" becomes 0.
    if (!ok)
        return 0;
    return std::clamp<int64_t>(value, 0, kMaxQuantity);
}

std::optional<int64_t> moneyMinorFromText(const QString& text)
{
    // Digits may stand on either side of the point alone, so "5." and ".5" pass; a sign, an
    // exponent or a thousands separator does not.
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    const auto value = Decimal::parse(t);
    if (!value)
        return std::nullopt;
    return value->timesWholeRounded(100);
}

QString minorText(int64_t minor)
{
    // A Decimal's raw value counts ten-thousandths, so minor units are scaled by 100: 1250 becomes
    // raw 125000, shown as "12.50".
    return Decimal::fromRaw(minor * 100).toFixed(2);
}

CostTexts fromTypedTotal(int64_t quantity, const QString& typedTotal)
{
    if (quantity < 1)
        return {};
    bool ok = false;
    const qlonglong total = typedTotal.trimmed().toLongLong(&ok);
    CostTexts out{QString(), typedTotal};
    // A total of 0, a fraction or unreadable text keeps the typed cell and leaves the unit cost
    // empty. The division in double yields cell text only; unitPrice() divides in Decimal.
    if (ok && total >= 1)
        out.unitCost = AppUtils::formatDouble(double(total) / double(quantity));
    return out;
}

CostTexts fromTypedUnitCost(int64_t quantity, const QString& typedUnitCost)
{
    // Read as the save reads it: a cost it would refuse ("1e3", "-5", "1,000") gives no total.
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString t = typedUnitCost.trimmed();
    CostTexts out{typedUnitCost, QString()};
    // Without a quantity the typed unit cost stays in its cell, unlike fromTypedTotal, which
    // empties both.
    if (quantity < 1 || !plain.match(t).hasMatch())
        return out;
    const auto unit = Decimal::parse(t);
    if (unit && unit->raw() > 0)
        out.total = QString::number(unit->timesWholeRounded(quantity));
    return out;
}

// Blank and unreadable text both give nothing, so a caller that must tell them apart has to look
// at the text itself. A plain day is tried before the date-time form, so it never passes through a
// time conversion.
std::optional<QDate> expiryFromText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Typed as people write a day ("2026-12-29", "29/12/2026", "29 Dec 2026"): the one reader.
    if (const auto typedDay = typed::readDate(t).value)
        return typedDay;
    const QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid())
        return BusinessDateTime::dateOf(dt);
    return std::nullopt;
}

ExpiryPickerDays expiryPickerDays(const QString& stored, QDate today)
{
    const std::optional<QDate> day = expiryFromText(stored);
    // With today at 2026-05-10 the range ends on 2041-12-31. A stored 2026-05-10 is kept as the
    // opening day; 2026-05-09 opens on today.
    return {today, QDate(today.year() + 15, 12, 31), day && *day >= today ? *day : today};
}

QString expiryForStorage(QDate day)
{
    // Month and day are padded to two digits, giving the year-first form that expiryFromText reads
    // back.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString expiryCellText(const QString& stored)
{
    const std::optional<QDate> day = expiryFromText(stored);
    return day ? date_pattern::qt(*day, QStringLiteral("MMM d, yyyy")) : QString();
}

} // namespace stock_in

// A readable typed total wins even when a unit cost is present. Otherwise the unit cost is rounded
// to minor units before it is multiplied: "1.005" reads as 101, so a quantity of 2 gives 202.
std::optional<int64_t> StockInRow::lineTotalMinor() const
{
    if (quantity <= 0)
        return std::nullopt;
    if (auto total = stock_in::moneyMinorFromText(totalCostText))
        return total;
    if (auto unit = stock_in::moneyMinorFromText(unitCostText))
        return *unit * quantity;
    return std::nullopt;
}

// The precedence is the reverse of lineTotalMinor: the typed unit cost comes first and needs no
// quantity. Only spreading a total does, which also keeps the divisor above zero.
std::optional<int64_t> StockInRow::unitCostMinor() const
{
    if (auto unit = stock_in::moneyMinorFromText(unitCostText))
        return unit;
    if (quantity <= 0)
        return std::nullopt;
    if (auto total = stock_in::moneyMinorFromText(totalCostText)) {
        const int64_t q = quantity;
        // Doubling both sides keeps the rounding in integers: 25 over 2 is (50 + 2) / 4 = 13,
        // where plain division would give 12.
        return (*total * 2 + q) / (2 * q); // halves away from zero (non-negative)
    }
    return std::nullopt;
}

// Keeps the precision that unitCostMinor rounds away: a typed "1.005" stays 1.005 here and is 101
// minor units there.
std::optional<Decimal> StockInRow::unitPrice() const
{
    static const QRegularExpression plain(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    const QString typed = unitCostText.trimmed();
    if (plain.match(typed).hasMatch())
        if (const auto unit = Decimal::parse(typed))
            return unit;
    if (quantity <= 0)
        return std::nullopt;
    if (auto total = stock_in::moneyMinorFromText(totalCostText))
        return Decimal::fromRaw(*total * 100) / Decimal::fromInt(quantity);
    return std::nullopt;
}

std::optional<int64_t> StockInRow::changedSellingPrice() const
{
    bool ok = false;
    const qlonglong value = sellingPriceText.trimmed().toLongLong(&ok);
    // Blank or fractional text counts as no change, as does the current price typed again. Zero is
    // accepted as a new price.
    if (!ok || value < 0 || value == product.sellingPrice)
        return std::nullopt;
    return value;
}

QString StockInRow::baseId(const QString& productId)
{
    // Cuts at the first underscore, "p1_v2" giving "p1", so a product's own id must not contain
    // one; a variant id may.
    const qsizetype underscore = productId.indexOf(QLatin1Char('_'));
    return underscore < 0 ? productId : productId.left(underscore);
}

// Ids are kept per full row id, so two sizes of one product get separate history lines. The id is
// made on first request and returned unchanged afterwards.
QString StockInSession::lineIdFor(const QString& productId)
{
    auto it = m_ids.constFind(productId);
    if (it != m_ids.cend())
        return *it;
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    m_ids.insert(productId, id);
    return id;
}

void StockInSession::confirmed()
{
    // Clearing before the back end has confirmed would give a retry new ids, and the server could
    // no longer recognise lines it already stored.
    m_ids.clear();
}

// Whenever a refusal is set the returned lines are empty, so a partly built delivery never leaves
// this method.
StockInBody StockInRequest::buildLines(const std::vector<StockInRow>& rows, const InventoryInfo& summaries,
                                       const StockInDocument& document, const QString& businessId, StockInSession& session,
                                       const QDateTime& now)
{
    StockInBody out;
    // Checks all rows before any line id is drawn. Rows without a quantity are not checked, so an
    // ineligible product left untouched blocks nothing.
    for (const auto& row : rows)
        if (row.quantity >= 1 && !InventoryEligibility::isAllowedStockInProduct(row.product)) {
            out.refusal = kNotEligible;
            return out;
        }
    QStringList receipts;
    for (const auto& url : document.receiptImageUrls)
        if (!url.trimmed().isEmpty())
            receipts << url.trimmed();
    for (const auto& row : rows) {
        if (row.quantity <= 0)
            continue;
        const Product& p = row.product;
        Inventory line = Inventory::empty();
        line.id = session.lineIdFor(p.id);
        line.createdDate = now;
        line.businessId = businessId;
        line.productId = p.id;
        line.productType = p.productType;
        line.productName = p.productName;
        line.categoryId = p.categoryId;
        line.quantity = std::min(row.quantity, stock_in::kMaxQuantity);
        line.sellingPrice = row.changedSellingPrice().value_or(p.sellingPrice);
        line.unitCode = p.unitCode;
        const auto total = row.lineTotalMinor();
        line.perUnitPrice = row.unitPrice().value_or(Decimal());
        // Whole currency units with halves up: 1250 minor units become 13 and 1249 become 12. A
        // row without a readable cost gets 0 and is not refused here.
        line.totalPrice = total ? (*total + 50) / 100 : 0;
        line.invoiceNumber = document.invoiceNumber.trimmed();
        line.notes = document.notes.trimmed();
        line.receiptImageUrls = receipts;
        line.batchNumber = row.batchNumber.trimmed();
        // The chosen calendar day is stored as midnight UTC, so the local time zone does not enter
        // into it. Unreadable text leaves the field as Inventory::empty() made it.
        if (const auto expiry = stock_in::expiryFromText(row.expiryText))
            line.expiryDate = QDateTime(*expiry, QTime(0, 0), Qt::UTC);
        line.vendorInfo = VendorInfo::empty();
        line.vendorInfo.id = document.supplier.id;
        line.vendorInfo.name = document.supplier.name;
        line.vendorInfo.contactPersonName = document.supplier.contactPersonName;
        line.vendorInfo.phoneNo = document.supplier.phoneNo;
        line.vendorInfo.email = document.supplier.email;
        line.vendorInfo.address = document.supplier.address;
        line.vendorInfo.notes = document.supplier.notes;
        line.vendorInfo.createdDate = now;
        // The line's cost is the quantity at the unit cost in minor units, whatever total was typed.
        line.applyPurchaseCosts(summaries.find(p.id), std::nullopt);
        out.lines.push_back(std::move(line));
    }
    if (out.lines.empty()) {
        out.refusal = kNoQuantity;
        return out;
    }
    // The back end skips a line whose id it already holds: a blank or repeated id would store
    // goods under no line or drop one of two deliveries.
    QSet<QString> seen;
    // Ids are looked up by product id, so two filled rows for the same product would share one and
    // be refused here as duplicates.
    for (const auto& l : out.lines) {
        const QString id = l.id.trimmed();
        if (id.isEmpty()) {
            out.refusal = kMissingLineId;
            break;
        }
        if (seen.contains(id)) {
            out.refusal = kDuplicateLineId;
            break;
        }
        seen.insert(id);
    }
    if (out.refusal)
        out.lines.clear();
    return out;
}

// Expects the lines of a buildLines call that was not refused. For a row "p1_v1" with quantity 5
// and a row "p1_v2" with only a new price, the result has one history line and one product, p1,
// with the new price in v2.
boost::json::object StockInRequest::body(const std::vector<Inventory>& lines, const std::vector<StockInRow>& rows,
                                         const QHash<QString, Product>& wholeProducts, const StockInDocument& document,
                                         const QString& businessId, bool mayChangePrices)
{
    boost::json::array history;
    for (const auto& l : lines)
        history.push_back(l.toMap());
    // Every catalogue product that receives stock or whose price was changed here, once, whole,
    // with this screen's prices in it; a size counts as its product.
    std::vector<QString> order;
    // Holds working copies, so new prices never reach wholeProducts. The separate list of ids
    // keeps the order of the rows, since a QHash iterates in no fixed order.
    QHash<QString, Product> byBase;
    for (const auto& row : rows) {
        const std::optional<int64_t> price = mayChangePrices ? row.changedSellingPrice() : std::nullopt;
        if (row.quantity <= 0 && !price)
            continue;
        const QString base = StockInRow::baseId(row.product.id);
        // The whole record is preferred. A row may stand in for it only when it is the product
        // itself; a size whose product is not found is passed over, because its row does not hold
        // the full product.
        if (!byBase.contains(base)) {
            if (const auto found = wholeProducts.constFind(base); found != wholeProducts.cend())
                byBase.insert(base, *found);
            else if (base == row.product.id)
                byBase.insert(base, row.product);
            else
                continue;
            order.push_back(base);
        }
        if (!price)
            continue;
        Product& whole = byBase[base];
        if (base == row.product.id) {
            whole.sellingPrice = *price;
            continue;
        }
        // Skips the base id and the underscore: for "p1_v2" the text from position 3 is "v2". Only
        // the matching variant's price changes; the product's own selling price stays.
        const QString variantId = row.product.id.mid(base.size() + 1);
        for (CombinedVariant& v : whole.variations.combinedVariants)
            if (v.id == variantId)
                v.price = *price;
    }
    boost::json::array products;
    for (const auto& base : order)
        products.push_back(byBase.value(base).toMap());
    boost::json::object meta;
    if (!document.invoiceNumber.trimmed().isEmpty())
        meta["invoiceNumber"] = jsonio::str(document.invoiceNumber.trimmed());
    if (!document.notes.trimmed().isEmpty())
        meta["notes"] = jsonio::str(document.notes.trimmed());
    if (!document.supplier.id.trimmed().isEmpty())
        meta["supplierId"] = jsonio::str(document.supplier.id.trimmed());
    // buildLines puts the same trimmed picture list on every line, so the first line speaks for
    // the delivery.
    if (!lines.empty() && !lines.front().receiptImageUrls.isEmpty())
        meta["receiptImageUrls"] = jsonio::textList(lines.front().receiptImageUrls);
    // The demand's number travels only with its id, and is then sent even when blank.
    if (!document.supplierDemandId.trimmed().isEmpty()) {
        meta["supplierDemandId"] = jsonio::str(document.supplierDemandId.trimmed());
        meta["supplierDemandNumber"] = jsonio::str(document.supplierDemandNumber.trimmed());
    }
    boost::json::object body{
        {"businessId", jsonio::str(businessId)}, {"historyLines", std::move(history)}, {"products", std::move(products)}};
    // The key is left out entirely when the delivery has no document data, so no empty object is
    // sent.
    if (!meta.empty())
        body["documentMeta"] = std::move(meta);
    return body;
}

QString StockInRequest::shortfallMessage(int64_t saved, int64_t sent)
{
    return QStringLiteral("Only %1 of %2 inventory history lines were saved. Please retry.").arg(saved).arg(sent);
}
