/*
 * Keys, compares, prices and describes the lines of a storefront cart. A line's choices become one
 * canonical text, the text a hash, and the hash the suffix of the line id; baseProductId cuts that
 * suffix off again, which voucher matching relies on. Unit prices with options feed totalsFor,
 * which calls on voucherDiscount and the sales_tax rules, and writeTotals then copies the result
 * into the cart. repricePlacedOrder stands apart and changes only the tax and grand total of an
 * order already taken. Amounts are whole int64_t units throughout.
 */
#include "app/core/utils/storefront_cart_rules.h"

#include "app/base/number_format.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/sales_tax.h"
#include "app/models/cart.h"
#include "app/models/option_group.h"
#include "app/models/product.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace storefront {
namespace {

// A JSON string over UTF-16 code units: the quote, the backslash and the control characters
// escaped, and an unpaired surrogate written as \uXXXX so that it cannot merge with a neighbour.
void appendJsonString(QString& out, const QString& text)
{
    out += QLatin1Char('"');
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // Each continue belongs to the enclosing for loop, so an escaped character skips the
        // surrogate tests below and is not appended a second time.
        switch (c) {
        case u'"': out += QLatin1String("\\\""); continue;
        case u'\\': out += QLatin1String("\\\\"); continue;
        case u'\b': out += QLatin1String("\\b"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\f': out += QLatin1String("\\f"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        default: break;
        }
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        const bool low = c >= 0xDC00 && c <= 0xDFFF;
        const bool pairedHigh = high && i + 1 < n && text.at(i + 1).unicode() >= 0xDC00 && text.at(i + 1).unicode() <= 0xDFFF;
        const bool pairedLow = low && i > 0 && text.at(i - 1).unicode() >= 0xD800 && text.at(i - 1).unicode() <= 0xDBFF;
        if (c < 0x20 || (high && !pairedHigh) || (low && !pairedLow))
            out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            out += QChar(c);
    }
    out += QLatin1Char('"');
}

struct ChosenOption {
    QString groupId;
    QString optionId;
    int64_t quantity = 0;
};

} // namespace

// Groups with nothing selected leave no trace in the text. Option o2 of group g1 taken once, with
// no notes and "remove", gives
// [{"groupId":"g1","optionId":"o2","quantity":1},{"specialInstructions":""},{"ifNotAvailable":"remove"}].
// Line ids are hashed from this exact text, so a change to its field order, spacing or escaping
// gives the same choices a different id.
QString lineChoicesText(const std::vector<OptionGroup>& groups, const QString& ifNotAvailable, const QString& specialInstructions)
{
    std::vector<ChosenOption> chosen;
    for (const OptionGroup& g : groups)
        for (const OptionItem& o : g.options)
            if (o.isSelected)
                chosen.push_back({g.id, o.id, o.quantity});
    // Comparing both ids makes the text independent of the order in which groups and options are
    // listed; entries with equal ids keep their given order.
    std::stable_sort(chosen.begin(), chosen.end(), [](const ChosenOption& a, const ChosenOption& b) {
        if (a.groupId != b.groupId)
            return a.groupId < b.groupId;
        return a.optionId < b.optionId;
    });
    QString out = QStringLiteral("[");
    for (const ChosenOption& c : chosen) {
        out += QLatin1String("{\"groupId\":");
        appendJsonString(out, c.groupId);
        out += QLatin1String(",\"optionId\":");
        appendJsonString(out, c.optionId);
        // The comma can be written unconditionally because the specialInstructions object always
        // follows, even when no option is selected.
        out += QLatin1String(",\"quantity\":") + QString::number(c.quantity) + QLatin1String("},");
    }
    out += QLatin1String("{\"specialInstructions\":");
    appendJsonString(out, specialInstructions);
    out += QLatin1String("},{\"ifNotAvailable\":");
    appendJsonString(out, ifNotAvailable);
    out += QLatin1String("}]");
    return out;
}

// Both sides are brought to one form, with groups sorted by id and their selected options sorted
// by id, and the forms are compared. A group with nothing selected still takes part, so a list
// holding such a group differs from one without it, although lineChoicesText gives both the same
// text.
bool areOptionGroupsEqual(const std::vector<OptionGroup>& a, const std::vector<OptionGroup>& b)
{
    if (a.size() != b.size())
        return false;
    using Picked = std::vector<std::pair<QString, int64_t>>;
    auto sorted = [](const std::vector<OptionGroup>& groups) {
        std::vector<std::pair<QString, Picked>> out;
        for (const OptionGroup& g : groups) {
            Picked picked;
            for (const OptionItem& o : g.options)
                if (o.isSelected)
                    picked.emplace_back(o.id, o.quantity);
            std::stable_sort(picked.begin(), picked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            out.emplace_back(g.id, std::move(picked));
        }
        std::stable_sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return out;
    };
    return sorted(a) == sorted(b);
}

uint32_t choicesHash(const QString& text)
{
    // A one-at-a-time hash over the text's UTF-16 code units, kept to 30 bits and never 0, so a
    // line's key reads the same wherever the same choices are made.
    uint32_t h = 0;
    // The mixing depends on unsigned arithmetic wrapping modulo 2^32; a signed type would overflow
    // with undefined behaviour.
    for (const QChar c : text) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    // Keeps the low 30 bits, so the result lies between 1 and 1073741823. Empty text leaves h at 0
    // and therefore returns 1.
    h &= (1u << 30) - 1;
    return h == 0 ? 1 : h;
}

// Hash 1 becomes "10000000" and hash 35 becomes "z0000000".
QString hashSuffix(uint32_t hash)
{
    // At most six base-36 digits, filled on the right to eight.
    return QString::number(hash, 36).left(8).leftJustified(8, QLatin1Char('0'));
}

// The product id goes in unchanged, so a product whose id already carries a suffix gains a second
// one; baseProductId still finds the original, since it cuts at the first separator. With id "p1"
// and hash 1 the result is "p1_opt_10000000".
QString lineIdFor(const Product& product, const std::vector<OptionGroup>& selectedGroups, const QString& ifNotAvailable,
                  const QString& specialInstructions)
{
    const QString text = lineChoicesText(selectedGroups, ifNotAvailable, specialInstructions);
    return product.id + QString::fromUtf16(kOptionSeparator) + hashSuffix(choicesHash(text));
}

QString baseProductId(const QString& lineId)
{
    const qsizetype at = lineId.indexOf(QString::fromUtf16(kOptionSeparator));
    return at < 0 ? lineId : lineId.left(at);
}

bool isSellable(const Product& product)
{
    return product.sellingPrice > 0;
}

// Only the presence of variations or of a required group counts, not whether something in it is
// already selected.
bool needsChoices(const Product& product)
{
    if (product.hasCatalogVariations())
        return true;
    return std::any_of(product.optionGroups.begin(), product.optionGroups.end(),
                       [](const OptionGroup& g) { return g.isRequired; });
}

int64_t unitPriceWithOptions(const Product& line)
{
    return PosCartCalculations::unitPriceWithOptions(line);
}

namespace {

// The promo product a line belongs to: its own id, its product without options, or the product
// of its variation.
const PromoProduct* promoProductOf(const Product& line, const PromoCode& promo)
{
    // For "p1_m_opt_10000000" the three keys are the whole id, then "p1_m", then "p1".
    const QString base = baseProductId(line.id);
    const QString head = base.section(QLatin1Char('_'), 0, 0);
    // The keys form the outer loop, so a promo entry for the exact line wins over one for the
    // broader product, wherever the two stand in the promo's list. The pointer returned refers
    // into promo.promoProducts and lasts only as long as that list is unchanged.
    for (const QString& key : {line.id, base, head})
        for (const PromoProduct& p : promo.promoProducts)
            if (p.id == key)
                return &p;
    return nullptr;
}

} // namespace

std::optional<int64_t> voucherDiscount(const std::vector<const Product*>& lines, const PromoCode& promo)
{
    int64_t products = 0;
    int64_t eligible = 0;
    std::vector<std::pair<QString, PromoCode::CartLine>> promoLines;
    // A promo flagged as limited but listing no products is treated as covering the whole cart.
    const bool limited = promo.izPromoAppliedOnProducts && !promo.promoProducts.empty();
    for (const Product* line : lines) {
        const int64_t qty = line->selectedQuantity.value();
        if (qty <= 0)
            continue;
        const int64_t total = unitPriceWithOptions(*line) * qty;
        products += total;
        if (!limited)
            continue;
        if (const PromoProduct* p = promoProductOf(*line, promo)) {
            eligible += total;
            // The line is paired with the id of the promo entry that matched, not with its own id,
            // which may carry a variation or an options suffix.
            promoLines.emplace_back(p->id, line);
        }
    }
    // No result means that the code covers nothing here, which differs from a discount of 0: an
    // unrecognised discountTypeCode, for instance, gives 0.
    if (limited && eligible <= 0)
        return std::nullopt;
    int64_t amount = 0;
    if (limited && promo.hasProductWiseDiscount()) {
        amount = promo.computeProductWiseDiscountTotal(promoLines);
    } else {
        const int64_t base = limited ? eligible : products;
        // Multiplying before dividing keeps the precision until the end: 15 percent of 999 is
        // 14985 / 100, which is 149. The percentage is held to 0 to 100 first.
        if (promo.discountTypeCode == QLatin1String("02"))
            amount = base * std::clamp<int64_t>(promo.discount, 0, 100) / 100;
        else if (promo.discountTypeCode == QLatin1String("01"))
            amount = std::clamp<int64_t>(promo.discount, 0, base);
    }
    return std::clamp<int64_t>(amount, 0, products);
}

// Works on the lines it is given and leaves the storing of results to writeTotals, so the totals
// can be worked out without being kept. With products of 1000, tax of 50, delivery of 100 and a
// discount of 200, the grand total is 950.
CartTotals totalsFor(const std::vector<const Product*>& lines, Cart& cart, const QString& paymentMethod)
{
    CartTotals t;
    const bool voucher = cart.discountType == QLatin1String("PROMO_CODE");
    for (const Product* line : lines) {
        const int64_t qty = line->selectedQuantity.value();
        if (qty <= 0)
            continue;
        const int64_t total = unitPriceWithOptions(*line) * qty;
        t.products += total;
        t.items += qty;
        // Only taxed lines enter the tax base, but every counted line enters the products total.
        // The discount is not taken off the base.
        if (sales_tax::isTaxedOnline(line->taxApplied, cart.izTaxAppliedOnProducts))
            t.taxBase += total;
    }
    t.rate = sales_tax::rateFor(cart, paymentMethod);
    // The area's charge stands in the total whatever the lines: an empty cart reads as that
    // charge (the checkout, not the total, is what refuses an empty cart).
    t.delivery = std::max<int64_t>(0, cart.deliveryCharges);
    // A voucher's discount is worked out from the lines as they are now, never carried over.
    const int64_t asked = voucher ? voucherDiscount(lines, cart.promoCode).value_or(0) : cart.discount;
    t.discount = std::clamp<int64_t>(asked, 0, t.products);
    t.tax = sales_tax::onlineTaxOf(t.taxBase, t.rate);
    t.grandTotal = t.products + t.tax + t.delivery - t.discount;
    return t;
}

// Copies the figures as they stand and recomputes nothing, so the totals have to come from the
// cart's current lines. The delivery charge and the tax rate are not written back.
void writeTotals(const CartTotals& totals, Cart& cart)
{
    cart.productsTotalAmount = totals.products;
    cart.totalItemInCart = totals.items;
    cart.taxCalculatedAmount = totals.tax;
    cart.discount = totals.discount;
    cart.cartGrandTotalAmount = totals.grandTotal;
}

void repricePlacedOrder(Cart& cart, const QString& paymentMethod)
{
    // An order taken before the storefront taxed options was taxed on its taxed lines' selling
    // prices; one taken since on their unit prices with their paid options. The one that gives the
    // tax it recorded is the one it is taxed by under another method, as the back end keeps it.
    int64_t sellingPrices = 0;
    int64_t withOptions = 0;
    for (const Product& line : cart.productsList) {
        if (!sales_tax::isTaxedOnline(line.taxApplied, cart.izTaxAppliedOnProducts))
            continue;
        for (const pos_lines::SoldLine& sold : pos_lines::soldLines(line)) {
            // A variant's own price replaces the selling price only when it is positive, and a
            // negative selling price counts as 0.
            const int64_t price =
                sold.variant && sold.variant->price > 0 ? sold.variant->price : std::max<int64_t>(line.sellingPrice, 0);
            sellingPrices += price * sold.qty;
        }
        // Added once for the whole line, outside the loop over its sold parts, or a line sold in
        // several parts would be counted repeatedly.
        withOptions += pos_lines::lineTotal(line);
    }
    // Compares with the tax still stored in the cart, at both the cash and the card rate, so it
    // has to run before that field is overwritten below.
    const auto recorded = [&](int64_t taxable) {
        return sales_tax::onlineTaxOf(taxable, sales_tax::rateFor(cart, QStringLiteral("CASH"))) == cart.taxCalculatedAmount
            || sales_tax::onlineTaxOf(taxable, sales_tax::rateFor(cart, QStringLiteral("CREDIT_CARD"))) == cart.taxCalculatedAmount;
    };
    // The selling prices are used only when they alone explain the recorded tax; if both bases or
    // neither fit, the prices with options are used. At rates of 5 and 15 percent, with selling
    // prices of 1000 and 1200 with options, a recorded tax of 50 picks 1000 and a tax of 60 picks
    // 1200.
    const int64_t basis = !recorded(withOptions) && recorded(sellingPrices) ? sellingPrices : withOptions;
    cart.taxCalculatedAmount = sales_tax::onlineTaxOf(basis, sales_tax::rateFor(cart, paymentMethod));
    cart.cartGrandTotalAmount = std::max<int64_t>(
        cart.productsTotalAmount + cart.taxCalculatedAmount + cart.serviceChargeAmount + cart.deliveryCharges - cart.discount, 0);
}

namespace {

// "Size( Medium )" gives "Medium". Text without brackets, or with only blanks between them, gives
// an empty string, which lets variantLabel move on to its next candidate.
QString sfrBracketText(const QString& text)
{
    static const QRegularExpression inside(QStringLiteral("\\(\\s*([^)]+?)\\s*\\)"));
    const QRegularExpressionMatch match = inside.match(text);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

QString lineName(const Product& line)
{
    const QString base = line.baseCatalogProductName.trimmed();
    return base.isEmpty() ? line.productName : base;
}

QString variantLabel(const Product& line)
{
    if (!line.hasCatalogVariations())
        return {};
    // Only the first combined variant is read, so the line must carry its chosen one there.
    // front() needs a non-empty list, which is why the check above comes first.
    const CombinedVariant& variant = line.variations.combinedVariants.front();
    const QString candidates[] = {line.displayName.trimmed(), variant.displayName.trimmed(), sfrBracketText(line.productName),
                                  variant.combinedTitle.isEmpty() ? QString() : sfrBracketText(variant.combinedTitle),
                                  line.productName.trimmed()};
    for (const QString& candidate : candidates)
        if (!candidate.isEmpty())
            return candidate;
    return {};
}

QString lineDetailsText(const Product& line, const QString& mark)
{
    QStringList parts;
    if (const QString size = variantLabel(line); !size.isEmpty())
        parts << mark + size;
    for (const OptionGroup& g : line.selectedOptionGroups)
        for (const OptionItem& o : g.options) {
            // Unavailable options are left out of the text although lineChoicesText still counts
            // them, so two lines with different ids can show the same details.
            if (!o.isSelected || !o.isAvailable)
                continue;
            // A selected option with quantity 0 is shown as one. Two at 150 each read as the count
            // 2, the name and "(Rs. 300)".
            const int64_t qty = std::max<int64_t>(o.quantity, 1);
            const QString name = o.displayName.trimmed().isEmpty() ? o.name : o.displayName.trimmed();
            parts << mark + QString::number(qty) + QLatin1Char(' ') + name + QStringLiteral(" (")
                    + (o.isFree ? QStringLiteral("Free") : amountText(qty * o.price)) + QLatin1Char(')');
        }
    if (const QString special = line.specialInstructions.trimmed(); !special.isEmpty())
        parts << mark + QStringLiteral("Special: ") + special;
    if (!line.ifNotAvailableOption.isEmpty())
        if (const QString label = line.getIfNotAvailableDisplayLabel(); !label.isEmpty())
            parts << mark + QStringLiteral("If not available: ") + label;
    return parts.join(QLatin1Char('\n'));
}

QString amountText(int64_t amount)
{
    // Grouping comes first and the currency is put around the finished text: 1250 becomes "1,250"
    // and then "Rs. 1,250".
    return number_format::withCurrency(number_format::signedThousands(amount));
}

QString cartLinePriceText(const Product& line)
{
    return amountText(unitPriceWithOptions(line));
}

QString countText(int64_t count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace storefront
