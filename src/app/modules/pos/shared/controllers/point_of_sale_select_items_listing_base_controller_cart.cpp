// The cart steps of the catalogue screens' base controller: a tapped tile, a line's plus, a line
// the product pop-up configured; stock and time deals checked first, the cart's totals derived
// from the sale's lines after every change, and the quantity pill shown for a while.
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "framework/feedback.h"

namespace {

using RowPtr = PosCatalogueRowPtr;

} // namespace

// A line may stay in the sale's map with quantity 0, so the map's size is not the number of lines
// in the cart. The result holds copies in the map's own order.
std::vector<Product> PointOfSaleSelectItemsListingBaseController::liveSaleLines() const
{
    std::vector<Product> lines;
    for (const auto& [id, product] : m_sale->selectedProducts)
        if (product.selectedQuantity.value() > 0)
            lines.push_back(product);
    return lines;
}

// A list row counts as not simple even when it holds a single product, so tapping it opens the
// pop-up.
bool PointOfSaleSelectItemsListingBaseController::isSimpleProduct(const PosCatalogueRow& row)
{
    return !row.isList && row.front().isSimple();
}

// For a product with variations the count spans the lines of all its variants; for any other it
// takes only lines with the same canonical id.
int64_t PointOfSaleSelectItemsListingBaseController::getItemCartCount(const Product& product) const
{
    const QString canonical = pos_line_id::canonicalId(product.id);
    int64_t count = 0;
    if (product.hasCatalogVariations()) {
        const QString target = pos_line_id::baseProductId(product.id);
        for (const auto& [id, line] : m_sale->selectedProducts) {
            const QString lineCanonical = pos_line_id::canonicalId(line.id);
            // The part before the first underscore is compared: with target "p1", 2 units of
            // "p1_large" and 3 of "p1_small" give 5. An id without an underscore is compared
            // whole.
            const qsizetype cut = lineCanonical.indexOf(QLatin1Char('_'));
            if ((cut < 0 ? lineCanonical : lineCanonical.left(cut)) == target)
                count += line.selectedQuantity.value();
        }
        return count;
    }
    for (const auto& [id, line] : m_sale->selectedProducts)
        if (pos_line_id::canonicalId(line.id) == canonical)
            count += line.selectedQuantity.value();
    return count;
}

// Only the selected tab is searched, so a product listed under another tab can give no result. In
// a list row the member with the same id wins, and the first member stands in when none has it.
std::optional<Product> PointOfSaleSelectItemsListingBaseController::findCanonicalListingProduct(const Product& product) const
{
    const QHash<QString, RowPtr>& lookup = categoryListingLookup();
    // Wrapping the product in a one-item row lets it go through the same matching that catalogue
    // rows use.
    const PosCatalogueRow probe({product}, false);
    const RowPtr row = matchRowToCategoryListing(lookup, probe);
    if (!row)
        return std::nullopt;
    if (!row->isList)
        return row->front();
    for (const Product& member : row->products())
        if (member.id == product.id)
            return member;
    return row->front();
}

// Returns a copy to work on: changing it leaves the sale untouched until it is inserted again, as
// addUnit does.
Product PointOfSaleSelectItemsListingBaseController::resolveProductForCartOps(const Product& product)
{
    if (const Product* line = m_sale->selectedProducts.find(product.id))
        return *line;
    Product canonical = findCanonicalListingProduct(product).value_or(product);
    // The line's own quantity: units on the product's other lines (options, variants) stay on
    // those lines, so they are not folded into this one.
    const Product* existing = m_sale->selectedProducts.find(canonical.id);
    // The listing may know the product under another id than the one passed in, so the sale is
    // looked up a second time. A product not yet in the sale starts from 0, whatever quantity the
    // listing's copy carried.
    canonical.selectedQuantity.set(existing ? existing->selectedQuantity.value() : 0);
    return canonical;
}

// A product that is not a time deal passes without a look at the clock. A refusal also shows a
// toast, so call this in answer to a cashier's action, not while painting or filtering.
bool PointOfSaleSelectItemsListingBaseController::assertTimeDealSellableOrToast(const Product& product) const
{
    if (!product.isTimeDealProduct || product.isSellableInCatalogNow(BusinessDateTime::defaultBusinessZone()))
        return true;
    fw::toastError(kTimeDealClosedText);
    return false;
}

int64_t PointOfSaleSelectItemsListingBaseController::getProductTotalPriceWithOptions(const Product& product) const
{
    return pos_lines::unitPriceWithOptions(product);
}

bool PointOfSaleSelectItemsListingBaseController::addToCart(const RowPtr& row)
{
    if (!row)
        return false;
    if (!isSimpleProduct(*row)) {
        // The result is false here even though the pop-up opened, because nothing has been added
        // yet; the pop-up later delivers its line through putConfiguredLine.
        if (m_host)
            m_host->openProductPopup(row);
        return false;
    }
    const Product& product = row->front();
    if (!assertTimeDealSellableOrToast(product))
        return false;
    Product line = resolveProductForCartOps(product);
    return addUnit(line);
}

bool PointOfSaleSelectItemsListingBaseController::increaseLine(const QString& lineId)
{
    const Product* line = m_sale->selectedProducts.find(lineId);
    if (!line)
        return false;
    // addUnit changes the line and inserts it into the same map, so it is given a copy, not the
    // map's own entry.
    Product copy = *line;
    return addUnit(copy);
}

bool PointOfSaleSelectItemsListingBaseController::addUnit(Product& line)
{
    // Stock belongs to the product (or its variant), so every line drawing on it counts.
    const QString stock = PosStockEnforcement::stockKey(line.id);
    int64_t drawn = 0;
    // The line itself is left out because its new quantity is added to the sum below; counting it
    // here too would charge its units twice.
    for (const auto& [id, other] : m_sale->selectedProducts)
        if (id != line.id && PosStockEnforcement::stockKey(id) == stock)
            drawn += other.selectedQuantity.value();
    const int64_t quantity = line.selectedQuantity.value() + 1;
    const bool enforced = PosStockEnforcement::isEnabledForDefaultBusiness();
    // If other lines draw 2 units and this one holds 3, the check is made for 2 + 4 = 6, while
    // only 4 is stored on the line. A refusal returns before anything in the sale has changed.
    if (auto message = PosStockEnforcement::blockMessage(line, drawn + quantity, enforced)) {
        fw::toastError(*message);
        return false;
    }
    line.selectedQuantity.set(quantity);
    // The insert must come before syncCartFromSale, which reads the lines back from this map. The
    // signal follows both, so its listeners find the new quantity and totals.
    m_sale->selectedProducts.insert(line.id, line);
    setQuantityField(line.id, quantity);
    syncCartFromSale();
    cartChanged.emit(line.id);
    cancelPillTimer(line.id);
    showPill(line.id);
    return true;
}

void PointOfSaleSelectItemsListingBaseController::putConfiguredLine(const Product& line, const QStringList& removedLineIds)
{
    for (const QString& id : removedLineIds) {
        // The configured line's own id is skipped since the insert below replaces that entry, and
        // ids the sale does not hold cause no signal.
        if (id == line.id || !m_sale->selectedProducts.remove(id))
            continue;
        // The field is kept and shows 0, so a tile bound to it does not go on displaying the
        // removed quantity.
        setQuantityField(id, 0);
        cartChanged.emit(id);
    }
    m_sale->selectedProducts.insert(line.id, line);
    setQuantityField(line.id, line.selectedQuantity.value());
    syncCartFromSale();
    cartChanged.emit(line.id);
}

void PointOfSaleSelectItemsListingBaseController::setQuantityField(const QString& lineId, int64_t quantity)
{
    const auto* field = m_sale->quantityControllers.find(lineId);
    // An existing field is updated in place, so whoever already holds it sees the new number; a
    // missing or null entry gets a new field.
    if (field && *field)
        (*field)->text.set(QString::number(quantity));
    else
        m_sale->quantityControllers.insert(lineId, std::make_shared<QuantityField>(QString::number(quantity)));
}

void PointOfSaleSelectItemsListingBaseController::syncCartFromSale()
{
    // The subtotal is derived from the lines each time, never kept as a running sum, so it cannot
    // drift from what the lines say.
    std::vector<Product> lines = liveSaleLines();
    int64_t items = 0;
    for (const Product& line : lines)
        items += line.selectedQuantity.value();
    int64_t total = 0;
    m_sale->currentOrder.update([&](Order& order) {
        // The subtotal has to be taken before the next statement moves the lines into the order
        // and leaves the local list unusable.
        total = PosCartCalculations::productsSubtotal(lines, order.cart);
        order.cart.productsList = std::move(lines);
        order.cart.productsTotalAmount = total;
        order.cart.totalItemInCart = items;
    });
    cartTotalText.set(QString::number(total));
    cartItemCountText.set(QString::number(items));
    // Called last, so the host calculates from an order that already holds the new lines, subtotal
    // and item count.
    if (m_host)
        m_host->setUpOrderCalculations();
}

void PointOfSaleSelectItemsListingBaseController::showPill(const QString& lineId)
{
    pillVisible.insert(lineId, true);
    // A repeated tap restarts the two seconds: with taps at 0 and 1.5 s the pill hides at 3.5 s.
    // Left running, the first timer would hide it at 2 s.
    cancelPillTimer(lineId);
    // The callback holds a bare `this`, which is why onClose and the destructor cancel the timers
    // still kept in m_pillTimers.
    m_pillTimers.insert(lineId, fw::Clock::instance().singleShot(kPillVisible, nullptr, [this, lineId] { hidePill(lineId); }));
}

void PointOfSaleSelectItemsListingBaseController::hidePill(const QString& lineId)
{
    // The entry is set to false rather than removed, so a hidden pill's line id stays in the map.
    pillVisible.insert(lineId, false);
    cancelPillTimer(lineId);
}

void PointOfSaleSelectItemsListingBaseController::cancelPillTimer(const QString& lineId)
{
    auto found = m_pillTimers.find(lineId);
    if (found == m_pillTimers.end())
        return;
    found->cancel();
    m_pillTimers.erase(found);
}
