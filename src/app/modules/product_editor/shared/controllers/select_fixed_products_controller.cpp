#include "app/modules/product_editor/shared/controllers/select_fixed_products_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"
#include "data/remote/v1/products/product_api.h"

#include "framework/log.h"

namespace {

bool isSellable(const Product& p)
{
    return p.productType == QLatin1String("G") || p.productType == QLatin1String("CP");
}

// The fixed item's key as the page keys its items.
QString fixedKey(const Product& fixed)
{
    const auto& variants = fixed.variations.combinedVariants;
    return variants.empty() ? fixed.id : fixed.id + QLatin1Char('_') + variants.front().id;
}

int64_t fixedQuantity(const Product& fixed)
{
    const auto& variants = fixed.variations.combinedVariants;
    return variants.empty() ? fixed.selectedQuantity.value() : variants.front().selectedQuantity.value();
}

} // namespace

SelectFixedProductsController::SelectFixedProductsController(ProductsLoader products, SubCategoriesLoader subCategories,
                                                             Business businessArg, std::vector<Product> fixed, QString exclude)
    : business(std::move(businessArg)),
      fixedProducts(std::move(fixed)),
      excludeProductId(exclude.trimmed()),
      m_loadProducts(std::move(products)),
      m_loadSubCategories(std::move(subCategories))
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
        if (isSellable(p) && p.hasCatalogVariations()) {
            for (const CombinedVariant& v : p.variations.combinedVariants) {
                if (!v.optionGroups.empty())
                    continue;
                Product item = p;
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
    auto ticket = m_guard.next();
    std::vector<SubCategory> subs;
    if (m_loadSubCategories) {
        auto loadingSubs = m_loadSubCategories(business.id);
        subs = co_await std::move(loadingSubs);
    }
    if (!ticket.isCurrent())
        co_return;
    auto loading = m_loadProducts(business.id);
    std::optional<std::vector<Product>> loaded = co_await std::move(loading);
    if (!ticket.isCurrent())
        co_return;
    m_loadFailed = !loaded;
    if (!loaded)
        co_return;
    // A read again keeps what was typed; an item met for the first time starts from the deal.
    const QHash<QString, QString> typed = std::exchange(m_boxes, {});
    m_items = offeredItems(*loaded, excludeProductId);
    QStringList used;
    for (const Product& item : m_items) {
        const QString key = itemKey(item);
        if (!used.contains(item.subCategory.id))
            used << item.subCategory.id;
        if (m_fetched && typed.contains(key)) {
            m_boxes.insert(key, typed.value(key));
            continue;
        }
        m_boxes.insert(key, QString());
        for (const Product& fixed : fixedProducts) {
            // A whole product matches a whole item; a variant matches its own variant item.
            const bool matches = fixed.variations.combinedVariants.empty()
                ? item.variations.combinedVariants.empty() && fixed.id == item.id
                : fixedKey(fixed) == key;
            if (!matches)
                continue;
            if (const int64_t quantity = fixedQuantity(fixed); quantity > 0)
                m_boxes[key] = QString::number(quantity);
            break;
        }
    }
    m_fetched = true;
    SubCategory all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    m_tabs = {all};
    for (const SubCategory& s : subs)
        if (!s.id.isEmpty() && used.contains(s.id))
            m_tabs.push_back(s);
}

std::vector<Product> SelectFixedProductsController::itemsOf(const QString& tab) const
{
    std::vector<Product> out;
    for (const Product& item : m_items)
        if (tab.isEmpty() || tab == kAllId || item.subCategory.id == tab)
            out.push_back(item);
    return out;
}

QString SelectFixedProductsController::setQuantity(const QString& key, const QString& typed)
{
    QString digits;
    for (QChar ch : typed)
        if (ch.isDigit())
            digits.append(ch);
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!digits.isEmpty() && (!ok || v > RawMaterialSelection::kMaxQuantity))
        return m_boxes.value(key);
    m_boxes[key] = digits;
    return digits;
}

std::vector<Product> SelectFixedProductsController::chosenItems() const
{
    std::vector<Product> out;
    for (const Product& item : m_items) {
        const int64_t quantity = m_boxes.value(itemKey(item)).toLongLong();
        if (quantity < 1)
            continue;
        Product line = item;
        if (line.variations.combinedVariants.empty()) {
            line.selectedQuantity.set(quantity);
        } else {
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
    std::vector<Product> chosen = chosenItems();
    if (chosen.empty()) {
        SnackBarHelper::error(QStringLiteral("Please select product and then proceed"));
        return false;
    }
    if (close)
        close(std::move(chosen));
    return true;
}

void SelectFixedProductsController::cancel()
{
    if (close)
        close(std::nullopt);
}

QCoro::Task<kit::PickLoad> SelectFixedProductsController::loadTab(std::weak_ptr<SelectFixedProductsController> weak, QString tab)
{
    kit::PickLoad out;
    auto c = weak.lock();
    if (!c)
        co_return out;
    if (!c->m_fetched || tab == c->m_shownTab) {
        auto fetching = c->fetchDataFromServer();
        co_await std::move(fetching);
        if (c->m_loadFailed) {
            out.error = QStringLiteral("Could not load the products. Please try again.");
            co_return out;
        }
    }
    c->m_shownTab = tab;
    for (const Product& item : c->itemsOf(tab)) {
        kit::ChoiceRow row;
        row.key = itemKey(item);
        row.title = item.productName;
        if (!item.variations.combinedVariants.empty() && item.productType != QLatin1String("RM"))
            row.subtitle = item.variations.combinedVariants.front().combinedTitle;
        out.rows.push_back(std::move(row));
    }
    std::vector<kit::PickTab> tabs;
    for (const SubCategory& s : c->m_tabs)
        tabs.push_back({s.id, s.name});
    out.tabs = std::move(tabs);
    co_return out;
}

kit::PickSetup SelectFixedProductsController::pick(const std::shared_ptr<SelectFixedProductsController>& controller)
{
    std::weak_ptr<SelectFixedProductsController> weak = controller;
    kit::PickSetup setup;
    setup.title = TranslationKeys::textAppBarSelectProducts();
    setup.name = QStringLiteral("fixedProductsPicker");
    setup.mode = kit::PickMode::TypedQuantity;
    setup.quantityHint = QStringLiteral("Enter Quantity");
    // Select with no box filled is answered by the rules' own message.
    setup.selectWithoutChoice = true;
    for (const Product& fixed : controller->fixedProducts) {
        if (fixedQuantity(fixed) < 1)
            continue;
        setup.preselected << fixedKey(fixed);
        setup.preselectedQuantities.insert(fixedKey(fixed), fixedQuantity(fixed));
    }
    // A variant is found by its product's name, as the rows read it.
    setup.matches = [](const kit::ChoiceRow& row, const QString& query) { return row.title.toLower().contains(query.toLower()); };
    setup.load = [weak](QString, QString tab) { return loadTab(weak, std::move(tab)); };
    setup.quantityFilter = [weak](const QString& key, const QString& typed) {
        auto c = weak.lock();
        return c ? c->setQuantity(key, typed) : QString();
    };
    setup.confirm = [weak](kit::PickChoice) -> QCoro::Task<bool> {
        auto c = weak.lock();
        co_return c && c->handleNextClick();
    };
    return setup;
}
