/*
 * Loads a business's currently available products, narrows them to the ones a promo can name, and
 * hands them tab by tab to the kit's picker. The first load that pick wires up runs
 * fetchDataFromServer, which fills the products and tabs; later tabs are filtered from memory.
 * What the user ticks comes back through choiceOf, and a page's result travels through answer and
 * the other choiceOf, which must agree on keys and value types.
 */
#include "app/modules/promos/shared/select_products_for_promo_controller.h"

#include "app/core/business/catalogue_cache.h"
#include "app/core/utils/app_utils.h"
#include "app/models/category.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/feedback.h"
#include "framework/route_context.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

#include <algorithm>

SelectProductsForPromoController::SelectProductsForPromoController(QString businessId, std::vector<PromoProduct> preselected)
    : m_businessId(businessId.trimmed()),
      m_preselected(std::move(preselected))
{}

SelectProductsForPromoController::~SelectProductsForPromoController() = default;

// A "CP" or "G" product with variations is replaced by its available variants: three variants with
// one unavailable give two entries, and none available gives no entry, not even the product
// itself. An "RM" product is listed whole if sold online, and other types are dropped.
std::vector<Product> SelectProductsForPromoController::promoCandidates(const std::vector<Product>& products)
{
    std::vector<Product> out;
    for (const Product& p : products) {
        if (p.productType == QLatin1String("CP") || p.productType == QLatin1String("G")) {
            if (p.hasCatalogVariations()) {
                for (const CombinedVariant& v : p.variations.combinedVariants)
                    if (v.isAvailable)
                        out.push_back(v.convertVariantToProduct(p));
            } else {
                out.push_back(p);
            }
        } else if (p.productType == QLatin1String("RM") && p.sellOnline) {
            out.push_back(p);
        }
    }
    return out;
}

QStringList SelectProductsForPromoController::listedIds() const
{
    QStringList ids;
    for (const Product& product : m_products)
        ids << product.id;
    return ids;
}

// Walks the listing rather than the ticks, so with A, B, C listed and C then A ticked the result
// is A, C. A picked id that is not listed is dropped, and one picked twice counts once. The listed
// ids go along so that the form can tell a product left unchosen from one that was not offered.
SelectProductsForPromoController::Choice
SelectProductsForPromoController::choiceOf(const std::vector<kit::Picked<Product>>& picked) const
{
    Choice choice;
    for (const Product& listed : m_products)
        if (std::any_of(picked.begin(), picked.end(), [&](const kit::Picked<Product>& one) { return one.value.id == listed.id; }))
            choice.selected.push_back(listed);
    choice.listedIds = listedIds();
    return choice;
}

// Compares sub-category ids exactly, so a tab id that no product carries gives an empty list, not
// an error.
std::vector<Product> SelectProductsForPromoController::productsOf(const QString& tab) const
{
    std::vector<Product> shown;
    for (const Product& product : m_products)
        if (tab.isEmpty() || tab == AppUtils::allSubCategoriesOption().id || product.subCategory.id == tab)
            shown.push_back(product);
    return shown;
}

// Each wait is followed by a check of the life token before members are touched again. A failed
// read returns with m_loaded still false, which is what lets the next loadTab try again.
QCoro::Task<void> SelectProductsForPromoController::fetchDataFromServer()
{
    auto alive = lifeToken();
    auto subCategoriesLoad = CatalogueCache::getAllSubCategoriesList(m_businessId);
    const std::vector<SubCategory> subCategories = co_await std::move(subCategoriesLoad);
    if (!alive)
        co_return;
    boost::json::object filters{{"isCurrentlyAvailable", true}};
    auto request = ProductApi::listAll(m_businessId, QStringLiteral("pos"), jsonio::JsonMap(std::move(filters)));
    const auto reply = co_await std::move(request);
    if (!alive)
        co_return;
    // A reply that succeeds but carries no data is treated as a failure too. The error's user
    // message is preferred, then its raw message if that one is empty; with no error object the
    // resolver supplies a general text.
    if (reply.isFailure() || !reply.data()) {
        m_error = reply.error() ? reply.error()->userMessage() : remote::ApiErrorResolver::fromException(nullptr);
        if (m_error.isEmpty() && reply.error())
            m_error = reply.error()->message();
        co_return;
    }
    std::vector<Product> products(reply.data()->items.begin(), reply.data()->items.end());
    // Newest first, with equal dates left in the server's order. Sorting comes before the variants
    // are split out, so the variants of one product stay together at its place.
    std::stable_sort(products.begin(), products.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    m_products = promoCandidates(products);
    const SubCategory all = AppUtils::allSubCategoriesOption();
    m_tabs = {{all.id, all.name}};
    for (const SubCategory& sub : subCategories) {
        // Judged on the candidates, not on the raw reply, so a sub-category whose products were
        // all filtered out gets no tab.
        const bool used =
            std::any_of(m_products.begin(), m_products.end(), [&](const Product& p) { return p.subCategory.id == sub.id; });
        if (used)
            m_tabs.push_back({sub.id, sub.name});
    }
    // Set last, once products and tabs are both in place, because loadTab takes it as proof that
    // they can be read.
    m_loaded = true;
}

// Returns nullopt when the controller is gone or the read failed, and an empty list for a tab that
// merely holds no products. `error` is written after the wait, so it must stay valid until the
// coroutine ends.
QCoro::Task<std::optional<std::vector<Product>>>
SelectProductsForPromoController::loadTab(std::weak_ptr<SelectProductsForPromoController> weak, QString tab, QString* error)
{
    // The strong pointer is kept in the coroutine, so the controller lives through the fetch even
    // if its owner lets go meanwhile.
    auto c = weak.lock();
    if (!c)
        co_return std::nullopt;
    if (!c->m_loaded) {
        auto fetching = c->fetchDataFromServer();
        co_await std::move(fetching);
    }
    if (!c->m_loaded) {
        *error = c->m_error;
        co_return std::nullopt;
    }
    co_return c->productsOf(tab);
}

// The callbacks hold the controller weakly, so the caller must keep the shared pointer while the
// picker is open. It must not be null: the preselected rows are read from it at once.
kit::Pick<Product> SelectProductsForPromoController::pick(const std::shared_ptr<SelectProductsForPromoController>& controller)
{
    std::weak_ptr<SelectProductsForPromoController> weak = controller;
    kit::Pick<Product> p;
    p.setup.title = fw::text("textAppBarSelectProducts");
    p.setup.name = QStringLiteral("promoProductsPicker");
    p.setup.mode = kit::PickMode::Many;
    p.setup.selectText = fw::text("textSelect");
    p.setup.selectIcon = MaterialIcon::checklist;
    // The products are read once per opening, and the footer holds Select alone.
    p.setup.refresh = false;
    p.setup.countChosen = false;
    p.setup.loadingRows = true;
    for (const PromoProduct& row : controller->m_preselected)
        p.setup.preselected << row.id;
    p.load = [weak](QString, QString tab, QString* error) { return loadTab(weak, std::move(tab), error); };
    // Asked for through a callback because the tabs are empty until the first load has finished.
    p.tabs = [weak] {
        auto c = weak.lock();
        return c ? c->m_tabs : std::vector<kit::PickTab>{};
    };
    p.setup.matches = [](const kit::ChoiceRow& row, const QString& query) {
        return row.title.toLower().contains(query.toLower());
    };
    p.row = [](const Product& product) {
        kit::ChoiceRow row;
        row.key = product.id;
        row.title = product.productName;
        // The product's first picture as a square before its name, which may take two lines.
        row.picture = product.firstImage();
        row.twoLineTitle = true;
        return row;
    };
    // Nothing chosen is refused, as the picker's own message says.
    p.confirm = [](std::vector<Product> chosen) -> QCoro::Task<bool> {
        if (chosen.empty())
            fw::toastError(fw::text("textSelectProductsAndProceed"));
        co_return !chosen.empty();
    };
    return p;
}

std::any SelectProductsForPromoController::answer(const Choice& choice)
{
    return std::any(fw::ArgMap{
        {kResultKey, std::any(true)}, {kSelectedKey, std::any(choice.selected)}, {kListedKey, std::any(choice.listedIds)}});
}

// A missing or false result flag means no choice was made. With the flag set, a missing list is
// read as empty.
std::optional<SelectProductsForPromoController::Choice> SelectProductsForPromoController::choiceOf(const std::any& answer)
{
    if (!fw::argValue<bool>(answer, kResultKey).value_or(false))
        return std::nullopt;
    Choice choice;
    choice.selected = fw::argValue<std::vector<Product>>(answer, kSelectedKey).value_or(std::vector<Product>{});
    choice.listedIds = fw::argValue<QStringList>(answer, kListedKey).value_or(QStringList{});
    return choice;
}
