/*
 * Loads the raw materials together with the sub-categories, then serves tabs, search and quantity
 * boxes from that one loaded list. m_loaded is the full list, m_categoryProducts the part under
 * the chosen tab, and visibleProducts what the search leaves of that part. Quantities live in
 * m_boxes by product id, apart from these lists, so changing tab or search does not touch them.
 * Confirming reads the boxes over the full list and adds the recipe's ingredients that are not
 * offered.
 */
#include "app/modules/product_editor/shared/controllers/select_raw_products_controller.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/product_editor/shared/controllers/catalogue_read.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"

#include <algorithm>

// The base is initialised before the members, so the lambda takes its own copy of the catalogue
// pointer before the last initialiser moves the parameter into m_catalogue.
SelectRawProductsController::SelectRawProductsController(std::shared_ptr<RawMaterialCatalogue> catalogue,
                                                         SubCategoriesLoader subCategories,
                                                         std::vector<CompositeProductInfo> previous, Business businessArg,
                                                         int index)
    : QuantityPickerController([catalogue](QString businessId) { return catalogue->availableRawMaterials(std::move(businessId)); },
                               std::move(subCategories), std::move(businessArg)),
      previousSelection(std::move(previous)),
      selectedIndex(index),
      m_catalogue(std::move(catalogue))
{}

QString SelectRawProductsController::loadFailure() const
{
    return product_editor::failureText(m_catalogue->lastFailure());
}

QCoro::Task<void> SelectRawProductsController::fetchDataFromServer(bool announce)
{
    isLoading.set(true);
    auto reading = readItems();
    Read read = co_await std::move(reading);
    // A read that is no longer current changes nothing, not even isLoading, which a newer read may
    // still be using.
    if (!read.current)
        co_return;
    isLoading.set(false);
    // On failure the earlier list, tabs and boxes stay in place.
    if (!read.items) {
        if (announce)
            SnackBarHelper::error(loadFailure());
        co_return;
    }
    m_loaded = std::move(*read.items);
    // Newest first; the stable sort keeps raw materials with equal dates in the order they were
    // read. This order also becomes the order of the confirmed ingredients.
    std::stable_sort(m_loaded.begin(), m_loaded.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    // A raw material seen for the first time starts from the recipe.
    std::vector<std::pair<QString, QString>> presets;
    // Collects the sub-category ids that occur among the loaded raw materials, each once, as input
    // for the tabs.
    QStringList used;
    for (const Product& p : m_loaded) {
        if (!used.contains(p.subCategory.id))
            used << p.subCategory.id;
        // Stays empty for a raw material the recipe does not hold; a stored quantity of 3 becomes
        // "3". If the recipe lists a product twice, the first entry counts.
        QString preset;
        for (const CompositeProductInfo& before : previousSelection)
            if (before.productId == p.id) {
                preset = QString::number(before.quantity); // as stored, 0 included
                break;
            }
        presets.emplace_back(p.id, preset);
    }
    refillBoxes(presets);
    categories.set(tabsOver(read.subCategories, used));
    // Runs after the tabs are set, because it looks up the tab's id in categories; it also fills
    // the visible list and clears the search.
    onCategoryClick(0);
}

void SelectRawProductsController::onCategoryClick(int index)
{
    // An index outside the tabs falls back to the first one. With no tabs at all, the id below
    // becomes kAllId and the whole list is shown.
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
    // Searches the whole tab and not the previous result, so shortening the text brings rows back.
    // An empty text matches every name.
    const QString wanted = text.toLower();
    std::vector<Product> kept;
    for (const Product& p : m_categoryProducts)
        if (p.productName.toLower().contains(wanted))
            kept.push_back(p);
    visibleProducts.set(std::move(kept));
}

bool SelectRawProductsController::handleItemSelection()
{
    std::vector<CompositeProductInfo> out;
    // Goes over the full list, not the visible one, so quantities typed under another tab or
    // hidden by the search count too.
    for (const Product& p : m_loaded) {
        // Empty or unreadable text converts to 0 and is skipped below, as is "0"; "12" gives an
        // ingredient with quantity 12.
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
        // An offered raw material is left to its box, so clearing the box removes it from the
        // recipe. If the recipe holds A with 2 and B with 5, and only A is offered with "3" in its
        // box, the result is A with 3, then B with 5.
        const bool offered =
            std::any_of(m_loaded.begin(), m_loaded.end(), [&](const Product& p) { return p.id == before.productId; });
        if (!offered && !before.productId.isEmpty() && before.quantity >= 1)
            out.push_back(before);
    }
    return closeWith(close, std::move(out), QStringLiteral("Please input and then proceed"));
}

void SelectRawProductsController::cancel()
{
    if (close)
        close(std::nullopt);
}

void SelectRawProductsController::fillTab(const QString& tab, kit::PickLoad& out)
{
    // A tab id that is not among the current categories leaves the index at 0, the first tab.
    int index = 0;
    std::vector<kit::PickTab> tabs;
    for (size_t i = 0; i < categories.size(); ++i) {
        const SubCategory& s = categories.at(i);
        tabs.push_back({s.id, s.name});
        if (s.id == tab)
            index = int(i);
    }
    // Has to come before the rows are built: it refills visibleProducts, which the loop below
    // reads, and drops any search text.
    onCategoryClick(index);
    for (const Product& p : visibleProducts) {
        kit::ChoiceRow row;
        row.key = p.id;
        row.title = p.productName;
        // Each row: the raw material's first picture as a square, its name on up to two lines.
        row.picture = p.firstImage();
        row.twoLineTitle = true;
        out.rows.push_back(std::move(row));
    }
    out.tabs = std::move(tabs);
}

kit::PickSetup SelectRawProductsController::pick(const std::shared_ptr<SelectRawProductsController>& controller)
{
    kit::PickSetup setup = quantityPick(controller,
                                        {.title = QStringLiteral("Select product"),
                                         .name = QStringLiteral("rawProductsPicker"),
                                         .loadFailedText = {}});
    // The bar holds its back arrow and title alone, the footer Select with its check-list icon.
    setup.refresh = false;
    setup.countChosen = false;
    setup.selectIcon = MaterialIcon::checklist;
    // The recipe's quantities as stored, 0 included, as its boxes show them.
    for (const CompositeProductInfo& before : controller->previousSelection) {
        setup.preselected << before.productId;
        setup.preselectedQuantities.insert(before.productId, before.quantity);
    }
    return setup;
}
