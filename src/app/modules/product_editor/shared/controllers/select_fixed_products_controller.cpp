/*
 * Turns a business's catalogue into items that can be fixed in a deal, and the filled quantity
 * boxes back into products. fetchDataFromServer() reads the catalogue, reduces it with
 * offeredItems(), presets the boxes from the deal's current items and works out the tabs;
 * fillTab() then makes the rows, and chosenItems() reads the boxes when the choice is confirmed.
 * Rows, boxes and presets are joined by the key from itemKey(), so all of them must build it the
 * same way. pick() wraps this in the setup for the picker page.
 */
#include "app/modules/product_editor/shared/controllers/select_fixed_products_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/modules/product_editor/shared/controllers/catalogue_read.h"
#include "data/remote/v1/products/product_api.h"

#include "framework/log.h"

namespace {

// Products of these types are split by variant in offeredItems(); "RM" is tested apart there
// because it is offered whole.
bool isSellable(const Product& p)
{
    return p.productType == QLatin1String("G") || p.productType == QLatin1String("CP");
}

// The fixed item's key as the page keys its items.
QString fixedKey(const Product& fixed)
{
    const auto& variants = fixed.variations.combinedVariants;
    // Only the first variant counts, as a variant item carries just one. Product "p1" with variant
    // "v2" gives "p1_v2"; without variants the key is "p1".
    return variants.empty() ? fixed.id : fixed.id + QLatin1Char('_') + variants.front().id;
}

// The quantity sits on the variant when there is one and on the product otherwise, which is also
// where chosenItems() writes it.
int64_t fixedQuantity(const Product& fixed)
{
    const auto& variants = fixed.variations.combinedVariants;
    return variants.empty() ? fixed.selectedQuantity.value() : variants.front().selectedQuantity.value();
}

} // namespace

SelectFixedProductsController::SelectFixedProductsController(ProductsLoader products, SubCategoriesLoader subCategories,
                                                             Business businessArg, std::vector<Product> fixed, QString exclude)
    : QuantityPickerController(std::move(products), std::move(subCategories), std::move(businessArg)),
      fixedProducts(std::move(fixed)),
      excludeProductId(exclude.trimmed())
{}

SelectFixedProductsController::~SelectFixedProductsController() = default;

std::vector<Product> SelectFixedProductsController::offeredItems(const std::vector<Product>& products,
                                                                 const QString& excludeProductId)
{
    std::vector<Product> out;
    const QString excluded = excludeProductId.trimmed();
    for (const Product& p : products) {
        // A deal inside a deal, or a product whose options would have to be chosen, cannot be a
        // fixed item; nor can the deal itself.
        if ((!excluded.isEmpty() && p.id == excluded) || !p.fixedItems.empty() || !p.optionGroups.empty())
            continue;
        // Each variant without option groups becomes an item of its own. If every variant has
        // option groups, the product yields nothing, since it does not fall through to the
        // whole-product branch.
        if (isSellable(p) && p.hasCatalogVariations()) {
            for (const CombinedVariant& v : p.variations.combinedVariants) {
                if (!v.optionGroups.empty())
                    continue;
                Product item = p;
                // Narrowing the copy to one variant is what gives the item its own key, title and
                // price, as those are taken from the front variant.
                item.variations.combinedVariants = {v};
                item.variations.combinedVariants.front().selectedQuantity.set(0);
                item.selectedQuantity.set(0);
                out.push_back(std::move(item));
            }
        } else if (isSellable(p) || p.productType == QLatin1String("RM")) {
            Product item = p;
            item.selectedQuantity.set(0);
            out.push_back(std::move(item));
        }
    }
    return out;
}

QCoro::Task<std::optional<std::vector<Product>>> SelectFixedProductsController::readCatalogue(QString businessId)
{
    auto request = ProductApi::listAll(std::move(businessId), QStringLiteral("summary"));
    const auto reply = co_await std::move(request);
    // A failed reply and a reply without data both give nothing, which callers can tell apart from
    // a catalogue that is empty.
    if (reply.isFailure() || !reply.data()) {
        if (reply.error())
            qCDebug(lcBusiness).noquote() << "Error fetching products:" << reply.error()->message();
        co_return std::nullopt;
    }
    co_return std::vector<Product>(reply.data()->items.begin(), reply.data()->items.end());
}

QString SelectFixedProductsController::itemKey(const Product& item)
{
    return fixedKey(item);
}

QCoro::Task<void> SelectFixedProductsController::fetchDataFromServer()
{
    auto reading = readItems();
    Read read = co_await std::move(reading);
    // A read that is no longer current, or that brought no items, leaves the items, boxes and tabs
    // as they were.
    if (!read.current || !read.items)
        co_return;
    m_items = offeredItems(*read.items, excludeProductId);
    // An item met for the first time starts from the deal.
    std::vector<std::pair<QString, QString>> presets;
    // Collects each sub-category once, in the order first met, so that tabs are built from those
    // that have an item on offer.
    QStringList used;
    for (const Product& item : m_items) {
        const QString key = itemKey(item);
        if (!used.contains(item.subCategory.id))
            used << item.subCategory.id;
        QString preset;
        // The first fixed item that matches decides, and the loop ends there even if its quantity
        // is 0. The preset then stays empty, as it does for an item the deal does not hold.
        for (const Product& fixed : fixedProducts) {
            // A whole product matches a whole item; a variant matches its own variant item.
            const bool matches = fixed.variations.combinedVariants.empty()
                ? item.variations.combinedVariants.empty() && fixed.id == item.id
                : fixedKey(fixed) == key;
            if (!matches)
                continue;
            if (const int64_t quantity = fixedQuantity(fixed); quantity > 0)
                preset = QString::number(quantity);
            break;
        }
        presets.emplace_back(key, preset);
    }
    refillBoxes(presets);
    m_tabs = tabsOver(read.subCategories, used);
}

std::vector<Product> SelectFixedProductsController::itemsOf(const QString& tab) const
{
    std::vector<Product> out;
    // An empty tab id means the same as the "All" tab.
    for (const Product& item : m_items)
        if (tab.isEmpty() || tab == kAllId || item.subCategory.id == tab)
            out.push_back(item);
    return out;
}

QString SelectFixedProductsController::productNameOf(const QString& key) const
{
    for (const Product& item : m_items)
        if (itemKey(item) == key)
            return item.productName;
    return {};
}

std::vector<Product> SelectFixedProductsController::chosenItems() const
{
    std::vector<Product> out;
    for (const Product& item : m_items) {
        // A missing, empty or unreadable box converts to 0 and is skipped by the check below.
        const int64_t quantity = m_boxes.value(itemKey(item)).toLongLong();
        if (quantity < 1)
            continue;
        Product line = item;
        if (line.variations.combinedVariants.empty()) {
            line.selectedQuantity.set(quantity);
        } else {
            // The quantity goes on a single variant and the product's own is set to 0, so the same
            // amount is not held in two places. Three of variant "v2" come back as 3 on that
            // variant, which fixedQuantity() reads again when the deal is next opened.
            line.variations.combinedVariants = {line.variations.combinedVariants.front()};
            line.variations.combinedVariants.front().selectedQuantity.set(quantity);
            line.selectedQuantity.set(0);
        }
        out.push_back(std::move(line));
    }
    return out;
}

bool SelectFixedProductsController::handleNextClick()
{
    return closeWith(close, chosenItems(), QStringLiteral("Please select product and then proceed"));
}

void SelectFixedProductsController::cancel()
{
    // An empty optional, not an empty list, tells the receiver that the page was left without a
    // choice.
    if (close)
        close(std::nullopt);
}

void SelectFixedProductsController::fillTab(const QString& tab, kit::PickLoad& out)
{
    for (const Product& item : itemsOf(tab)) {
        // An item holding a variant, a raw material's too, is named and priced by that variant.
        const auto& variants = item.variations.combinedVariants;
        kit::ChoiceRow row;
        // The row carries the item's key, by which its name is looked up in the search and its
        // preselection is matched.
        row.key = itemKey(item);
        row.picture = item.firstImage();
        row.title = variants.empty() ? item.productName : variants.front().combinedTitle;
        row.twoLineTitle = true;
        row.subtitle = AppUtils::getAmountWithCurrency(
            QString::number(variants.empty() ? item.sellingPrice : variants.front().price));
        out.rows.push_back(std::move(row));
    }
    std::vector<kit::PickTab> tabs;
    for (const SubCategory& s : m_tabs)
        tabs.push_back({s.id, s.name});
    out.tabs = std::move(tabs);
}

kit::PickSetup SelectFixedProductsController::pick(const std::shared_ptr<SelectFixedProductsController>& controller)
{
    // The shared quantity setup comes first and the settings below then override parts of it, so
    // they must stay after this call.
    kit::PickSetup setup = quantityPick(controller,
                                        {.title = TranslationKeys::textAppBarSelectProducts(),
                                         .name = QStringLiteral("fixedProductsPicker"),
                                         .loadFailedText = product_editor::failureText(QString())});
    // The catalogue is read once per opening, and the footer holds Select alone.
    setup.refresh = false;
    setup.countChosen = false;
    setup.loadingRows = true;
    setup.selectIcon = MaterialIcon::checklist;
    // A fixed item at 0 is no fixed item: its box starts empty, and so does its choice.
    for (const Product& fixed : controller->fixedProducts) {
        if (fixedQuantity(fixed) < 1)
            continue;
        // These keys come from the same function as the row keys; a differently built key would
        // leave the item unticked.
        setup.preselected << fixedKey(fixed);
        setup.preselectedQuantities.insert(fixedKey(fixed), fixedQuantity(fixed));
    }
    // A variant item is found by its product's name, not by the variant title its row shows.
    std::weak_ptr<SelectFixedProductsController> weak = controller;
    setup.matches = [weak](const kit::ChoiceRow& row, const QString& query) {
        const auto c = weak.lock();
        return c && c->productNameOf(row.key).toLower().contains(query.toLower());
    };
    return setup;
}
