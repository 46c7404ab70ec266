#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/raw_material_selection.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"
#include "framework/async.h"

#include <algorithm>

SelectRawProductsController::SelectRawProductsController(std::shared_ptr<RawMaterialCatalogue> catalogue,
                                                         SubCategoriesLoader subCategories,
                                                         std::vector<CompositeProductInfo> previous, Business businessArg,
                                                         int index)
    : previousSelection(std::move(previous)),
      business(std::move(businessArg)),
      selectedIndex(index),
      m_catalogue(std::move(catalogue)),
      m_subCategories(std::move(subCategories))
{}

QCoro::Task<void> SelectRawProductsController::fetchDataFromServer(bool announce)
{
    auto ticket = m_guard.next();
    isLoading.set(true);
    std::vector<SubCategory> subs;
    if (m_subCategories) {
        auto loadingSubs = m_subCategories(business.id);
        subs = co_await std::move(loadingSubs);
    }
    auto loading = m_catalogue->availableRawMaterials(business.id);
    std::optional<std::vector<Product>> loaded = co_await std::move(loading);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    m_loadFailed = !loaded;
    if (!loaded) {
        if (announce)
            SnackBarHelper::error(kLoadFailedText);
        co_return;
    }
    m_loaded = std::move(*loaded);
    std::stable_sort(m_loaded.begin(), m_loaded.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    // A read again keeps what was typed; a raw material seen for the first time starts from the
    // recipe.
    const QHash<QString, QString> typed = std::exchange(m_boxes, {});
    QStringList used;
    for (const Product& p : m_loaded) {
        m_boxes.insert(p.id, QString());
        if (!used.contains(p.subCategory.id))
            used << p.subCategory.id;
        if (m_fetched && typed.contains(p.id)) {
            m_boxes[p.id] = typed.value(p.id);
            continue;
        }
        for (const CompositeProductInfo& before : previousSelection)
            if (before.productId == p.id) {
                m_boxes[p.id] = QString::number(before.quantity); // as stored, 0 included
                break;
            }
    }
    m_fetched = true;
    SubCategory all;
    all.id = kAllId;
    all.name = QStringLiteral("All");
    std::vector<SubCategory> tabs{all};
    for (const SubCategory& s : subs)
        if (!s.id.isEmpty() && used.contains(s.id))
            tabs.push_back(s);
    categories.set(std::move(tabs));
    onCategoryClick(0);
}

void SelectRawProductsController::onCategoryClick(int index)
{
    if (index < 0 || size_t(index) >= categories.size())
        index = 0;
    selectedCategoryIndex.set(index);
    const QString id = categories.empty() ? kAllId : categories.at(size_t(index)).id;
    m_categoryProducts.clear();
    for (const Product& p : m_loaded)
        if (id == kAllId || p.subCategory.id == id)
            m_categoryProducts.push_back(p);
    // A tab switch clears the search; typed quantities belong to the raw material and stay.
    searchText.set({});
    visibleProducts.set(m_categoryProducts);
}

void SelectRawProductsController::filterList(const QString& text)
{
    searchText.set(text);
    const QString wanted = text.toLower();
    std::vector<Product> kept;
    for (const Product& p : m_categoryProducts)
        if (p.productName.toLower().contains(wanted))
            kept.push_back(p);
    visibleProducts.set(std::move(kept));
}

QString SelectRawProductsController::setQuantity(const QString& id, const QString& typed)
{
    QString digits;
    for (QChar ch : typed)
        if (ch.isDigit())
            digits.append(ch);
    bool ok = false;
    const qlonglong v = digits.toLongLong(&ok);
    if (!digits.isEmpty() && (!ok || v > RawMaterialSelection::kMaxQuantity))
        return m_boxes.value(id);
    m_boxes[id] = digits;
    return digits;
}

bool SelectRawProductsController::handleItemSelection()
{
    std::vector<CompositeProductInfo> out;
    for (const Product& p : m_loaded) {
        const qlonglong quantity = m_boxes.value(p.id).toLongLong();
        if (quantity < 1)
            continue;
        CompositeProductInfo info;
        info.productId = p.id;
        info.productName = p.productName;
        info.quantity = quantity;
        info.sellingPrice = std::max<int64_t>(0, p.sellingPrice); // an unset price (-1) costs nothing
        info.unitCode = p.unitCode;
        out.push_back(std::move(info));
    }
    // A recipe's ingredient whose raw material is not offered now (unavailable) is kept as it was.
    for (const CompositeProductInfo& before : previousSelection) {
        const bool offered =
            std::any_of(m_loaded.begin(), m_loaded.end(), [&](const Product& p) { return p.id == before.productId; });
        if (!offered && !before.productId.isEmpty() && before.quantity >= 1)
            out.push_back(before);
    }
    if (out.empty()) {
        SnackBarHelper::error(QStringLiteral("Please input and then proceed"));
        return false;
    }
    if (close)
        close(std::move(out));
    return true;
}

void SelectRawProductsController::cancel()
{
    if (close)
        close(std::nullopt);
}

QCoro::Task<kit::PickLoad> SelectRawProductsController::loadTab(std::weak_ptr<SelectRawProductsController> weak, QString tab)
{
    kit::PickLoad out;
    auto c = weak.lock();
    if (!c)
        co_return out;
    if (!c->m_fetched || tab == c->m_shownTab) {
        auto fetching = c->fetchDataFromServer(false);
        co_await std::move(fetching);
        if (c->m_loadFailed) {
            out.error = SelectRawProductsController::kLoadFailedText;
            co_return out;
        }
    }
    c->m_shownTab = tab;
    int index = 0;
    std::vector<kit::PickTab> tabs;
    for (size_t i = 0; i < c->categories.size(); ++i) {
        const SubCategory& s = c->categories.at(i);
        tabs.push_back({s.id, s.name});
        if (s.id == tab)
            index = int(i);
    }
    c->onCategoryClick(index);
    for (const Product& p : c->visibleProducts) {
        kit::ChoiceRow row;
        row.key = p.id;
        row.title = p.productName;
        out.rows.push_back(std::move(row));
    }
    out.tabs = std::move(tabs);
    co_return out;
}

kit::PickSetup SelectRawProductsController::pick(const std::shared_ptr<SelectRawProductsController>& controller)
{
    std::weak_ptr<SelectRawProductsController> weak = controller;
    kit::PickSetup setup;
    setup.title = QStringLiteral("Select product");
    setup.name = QStringLiteral("rawProductsPicker");
    setup.mode = kit::PickMode::TypedQuantity;
    setup.quantityHint = QStringLiteral("Enter Quantity");
    // The recipe's ingredients that are not offered now still count, so Select asks the rules.
    setup.selectWithoutChoice = true;
    for (const CompositeProductInfo& before : controller->previousSelection) {
        setup.preselected << before.productId;
        setup.preselectedQuantities.insert(before.productId, before.quantity);
    }
    setup.load = [weak](QString, QString tab) { return loadTab(weak, std::move(tab)); };
    setup.quantityFilter = [weak](const QString& key, const QString& typed) {
        auto c = weak.lock();
        return c ? c->setQuantity(key, typed) : QString();
    };
    setup.confirm = [weak](kit::PickChoice) -> QCoro::Task<bool> {
        auto c = weak.lock();
        co_return c && c->handleItemSelection();
    };
    return setup;
}
