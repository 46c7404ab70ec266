/*
 * Works out the catalogue's columns, pages, prices and quantity controls without touching a
 * widget. quantityControlFor reads the current sale and the controller and packs what it finds
 * into a QuantityControl; tapControl, pressPlus and pressMinus then pick an action from that value
 * alone. An action that is not set is skipped. Pages count from 0, and a row count or page size
 * below 1 is treated as an empty catalogue.
 */
#include "app/modules/pos/item_listings/widgets/pos_catalogue_rules.h"

#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include <algorithm>
#include <optional>

namespace pos_catalogue {

int gridColumns(qreal width)
{
    if (width >= 400)
        return 4;
    if (width >= 300)
        return 3;
    if (width >= 220)
        return 2;
    return 1;
}

qreal gridChildAspectRatio(qreal width, int columns, qreal spacing, qreal nominalHeight)
{
    // At least one column, so the division below cannot be by zero.
    const int c = std::clamp(columns, 1, 12);
    const qreal tileWidth = (width - spacing * (c - 1)) / c;
    // A width of 400 with 4 columns and spacing 10 gives tiles 92.5 wide. Over a nominal height of
    // 120 the ratio is 0.77; over 200 it would be 0.46 and is raised to 0.58.
    return std::clamp(tileWidth / nominalHeight, 0.58, 0.95);
}

int tableClampPage(int page, int pageSize, int rowCount)
{
    if (rowCount < 1 || pageSize < 1)
        return 0;
    return std::clamp(page, 0, (rowCount - 1) / pageSize);
}

int pageCount(int rowCount, int pageSize)
{
    if (rowCount < 1 || pageSize < 1)
        return 0;
    // Rounds up without adding to rowCount, which could overflow: 40 rows at 20 a page make 2
    // pages, 41 make 3.
    return (rowCount - 1) / pageSize + 1;
}

std::pair<int, int> pageSlice(int page, int pageSize, int rowCount)
{
    if (rowCount < 1 || pageSize < 1 || page < 0)
        return {0, 0};
    // The product is taken in 64 bits, as page times size can exceed an int. Of 45 rows at 20 a
    // page, page 2 is 40 to 45, and page 3 is the empty slice 45 to 45.
    const int64_t start = std::min<int64_t>(int64_t(page) * pageSize, rowCount);
    const int64_t end = std::min<int64_t>(start + pageSize, rowCount);
    return {int(start), int(end)};
}

int64_t advertisedPrice(const PosCatalogueRow& row)
{
    const Product& first = row.front();
    if (!first.hasCatalogVariations())
        return first.sellingPrice;
    std::optional<int64_t> lowest;
    auto consider = [&lowest](int64_t price) {
        // Zero and negative prices are passed over, so an unpriced variant does not become the
        // lowest.
        if (price > 0 && (!lowest || price < *lowest))
            lowest = price;
    };
    for (const CombinedVariant& v : first.variations.combinedVariants)
        if (v.isAvailable)
            consider(v.price);
    // A list row's products compete with the variants: available variants at 900 and 0 and a
    // product at 850 give 850.
    if (row.isList)
        for (const Product& p : row.products())
            consider(p.sellingPrice);
    return lowest.value_or(first.sellingPrice);
}

bool isReservable(const Product& product)
{
    return product.isReservationDeal || product.reservationRules.has_value();
}

bool hasChoices(const Product& product)
{
    if (!product.optionGroups.empty())
        return true;
    // Options on a single variant are enough, even when that variant is unavailable.
    return std::any_of(product.variations.combinedVariants.begin(), product.variations.combinedVariants.end(),
                       [](const CombinedVariant& v) { return !v.optionGroups.empty(); });
}

QString displayName(const Product& product)
{
    const QString name = product.baseCatalogProductName.trimmed();
    return name.isEmpty() ? product.productName : name;
}

int imageCount(const Product& product)
{
    return int(std::count_if(product.imageUrls.begin(), product.imageUrls.end(),
                             [](const QString& url) { return !url.trimmed().isEmpty(); }));
}

QuantityControl quantityControlFor(const PointOfSaleSelectItemsListingBaseController& controller, const PosCatalogueRow& row)
{
    const Product& tile = row.front();
    // The sale is searched by this id. Further down, an id like "12_3" is taken as a variant line,
    // while "12_opt_3" is not.
    const QString& key = tile.id;
    const auto sale = OfflineOrderUtilTest::getInstance();
    const Product* inSale = sale->selectedProducts.find(key);
    QuantityControl out;
    // The line in the sale goes before the tile's product, so later presses act on what is already
    // being sold.
    out.control = inSale ? *inSale : tile;
    // A variant line counts every line of its catalogue product, so the tile product is counted.
    const bool variantLine = key.contains(QLatin1Char('_')) && !key.contains(QStringLiteral("_opt_"));
    const bool choices = hasChoices(tile);
    const bool simple = !row.isList && out.control.isSimple();
    // Null when the controller has no entry for this id, which counts as a hidden pill.
    const bool* pill = controller.pillVisible.find(out.control.id);
    out.count = controller.getItemCartCount(variantLine ? tile : out.control);
    // This branch returns before a pill can be chosen, since adding a unit here has to go through
    // the choices.
    if (variantLine || choices) {
        out.tapOpensChoices = true;
        out.shown = out.count > 0 ? QuantityShown::circle : QuantityShown::addButton;
        return out;
    }
    // A product with variations but no line of its own keeps the add button: only its pop-up
    // knows which variation a unit is.
    out.tapOpensChoices = !simple;
    // A simple product with 3 units shows the pill while its entry is true, else the circle.
    if (simple && out.count > 0)
        out.shown = pill && *pill ? QuantityShown::pill : QuantityShown::circle;
    return out;
}

void tapControl(const Actions& actions, const PosCatalogueRowPtr& row, const QuantityControl& control)
{
    if (control.shown == QuantityShown::circle && !control.tapOpensChoices) {
        if (actions.showPill)
            actions.showPill(control.control.id);
        // Returns even when showPill is not set, so a tap on the circle does not fall through to
        // plusClick.
        return;
    }
    if (actions.plusClick)
        actions.plusClick(row);
}

void pressPlus(const Actions& actions, const PosCatalogueRowPtr& row, const QuantityControl& control)
{
    // Unlike tapControl, a circle without choices goes straight to pillPlusClick and does not open
    // the pill first.
    if (control.tapOpensChoices || control.shown == QuantityShown::addButton) {
        if (actions.plusClick)
            actions.plusClick(row);
        return;
    }
    if (actions.pillPlusClick)
        actions.pillPlusClick(control.control);
}

void pressMinus(const Actions& actions, const QuantityControl& control)
{
    // The add button has no unit to take off, and with choices it is not known which variation
    // should lose one.
    if (control.tapOpensChoices || control.shown == QuantityShown::addButton)
        return;
    if (actions.minusClick)
        actions.minusClick(control.control);
}

} // namespace pos_catalogue
