/*
 * Runs the product popup, from showing a product with its sizes and option groups to putting the
 * configured line into the sale. updateUI fills the observable fields for a new or an edited line;
 * choosing a size loads its groups, and each tap rewrites selectedOptionIds.
 * createSelectedOptionGroups turns those ids into option groups, on which price, line id and the
 * search for an equal line all rest. handleNextClick repeats the checks, then merges with an equal
 * line or builds a new one. In waste mode the line goes to a callback and the sale stays
 * untouched.
 */
#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "data/local/pos/pos_catalog_store.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <unordered_map>

namespace {

// A type that is neither multiple nor single still takes several choices in toggleOptionSelection,
// but its minSelection is ignored by requiredMinSelection.
bool popupGroupIsMultiple(const OptionGroup& group)
{
    return group.selectionType == QLatin1String("multiple");
}

// Only a "single" group holds one choice; any other type is chosen like a multiple one.
bool popupGroupIsSingle(const OptionGroup& group)
{
    return group.selectionType == QLatin1String("single");
}

// The pointer leads into the given group, so it must not outlive that group. An unknown id gives
// null.
const OptionItem* popupOptionById(const OptionGroup& group, const QString& optionId)
{
    for (const OptionItem& option : group.options)
        if (option.id == optionId)
            return &option;
    return nullptr;
}

// The selected options of a group, ordered by id, as two lines compare and identify them.
std::vector<const OptionItem*> popupSelectedById(const OptionGroup& group)
{
    std::vector<const OptionItem*> out;
    for (const OptionItem& option : group.options)
        if (option.isSelected)
            out.push_back(&option);
    std::sort(out.begin(), out.end(), [](const OptionItem* a, const OptionItem* b) { return a->id < b->id; });
    return out;
}

// A 64-bit FNV-1a of the text's UTF-8 bytes: the same text always gives the same line id, on
// every run and machine (QHash's seed would not).
uint64_t popupStableHash(const QByteArray& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would alter the upper hash bits and so the line id.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

// Waste mode gets an empty sale of its own, so lines in the shared sale neither preset the popup
// nor count against stock. m_sale reads options before they are moved into m_options, and members
// are initialised in the order the class declares them, so that order matters.
ProductDetailPosMobController::ProductDetailPosMobController(
    std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue, std::optional<Product> editItem,
    std::vector<Product> products, Options options)
    : popupProducts(std::move(products)),
      m_catalogue(std::move(catalogue)),
      m_sale(options.takeWasteLine ? std::make_shared<OfflineOrderUtilTest>() : OfflineOrderUtilTest::getInstance()),
      m_editItem(std::move(editItem)),
      m_options(std::move(options))
{}

ProductDetailPosMobController::~ProductDetailPosMobController() = default;

void ProductDetailPosMobController::onReady()
{
    // With deferred content the popup stays unfilled until initPopupContent runs, which also
    // raises popupContentReady.
    if (m_options.deferPopupContentInit)
        return;
    updateUI();
}

void ProductDetailPosMobController::initPopupContent()
{
    // Filled before the ready flag is raised, so whoever waits for the flag finds the content in
    // place.
    updateUI();
    popupContentReady.set(true);
}

void ProductDetailPosMobController::handleBackClicked()
{
    closeRequested.set(true);
}

// ---- content -------------------------------------------------------------------------------

void ProductDetailPosMobController::updateUI()
{
    const std::vector<Product>& products = popupProducts.value();
    if (products.empty()) {
        popupImageUrls.set({});
        popupProductName.set({});
        itemDescription.set({});
        hasVariations.set(false);
        popupQuantity.set(0);
        selectedVariationIndex.set(-1);
        clearGroups();
        return;
    }
    hydrateFixedItemsFromCatalog();
    QStringList urls;
    for (const Product& product : products)
        for (const QString& url : product.imageUrls) {
            // Trimmed before the comparison, so one image shared by several sizes is listed once
            // even if the spacing differs.
            const QString trimmed = url.trimmed();
            if (!trimmed.isEmpty() && !urls.contains(trimmed))
                urls << trimmed;
        }
    popupImageUrls.set(urls);
    const Product& first = products.front();
    // Sizes can carry names of their own; the base name is preferred so the title fits whichever
    // size is chosen.
    const QString baseName = first.baseCatalogProductName.trimmed();
    popupProductName.set(baseName.isEmpty() ? first.productName : baseName);
    hasVariations.set(first.hasCatalogVariations());

    if (!m_editItem) {
        if (hasVariations.value()) {
            // No size is chosen yet, so there are no groups to show; handleVariationSelection
            // loads them later.
            popupQuantity.set(1);
            selectedVariationIndex.set(-1);
            clearGroups();
            // Waste lists each size as a product of its own: the size is chosen already.
            if (m_options.takeWasteLine && products.size() == 1)
                handleVariationSelection(0);
        } else if (!first.optionGroups.empty()) {
            showGroups(first.optionGroups);
            // The defaults must be in place before the search below, because
            // createSelectedOptionGroups builds its groups from selectedOptionIds.
            applyDefaultChoices();
            if (auto line = findExistingCartItemWithSameOptions(first, createSelectedOptionGroups())) {
                popupQuantity.set(line->selectedQuantity.value());
                replaceChoicesFromLine(*line);
            } else {
                popupQuantity.set(1);
            }
        } else {
            // A product with no selected quantity still opens at 1, never at 0, which would
            // disable the add button.
            popupQuantity.set(std::max<int64_t>(first.selectedQuantity.value(), 1));
            selectedVariationIndex.set(-1);
            clearGroups();
        }
        refreshItemDescription();
        return;
    }

    const Product& edit = *m_editItem;
    popupQuantity.set(edit.selectedQuantity.value());
    if (edit.hasCatalogVariations()) {
        // A configured line's id can differ from the catalogue id, so the base id is what is
        // matched against the sizes.
        const QString base = pos_lines::baseProductId(edit.id);
        int found = -1;
        for (size_t i = 0; i < products.size() && found < 0; ++i)
            if (products[i].id == base)
                found = static_cast<int>(i);
        // The exact size is not in the list: another size of the same product stands in. For
        // p1_large the prefix is p1_, which p1_small matches and p10_small does not.
        if (found < 0 && base.contains(QLatin1Char('_'))) {
            const QString prefix = base.left(base.indexOf(QLatin1Char('_')) + 1);
            for (size_t i = 0; i < products.size() && found < 0; ++i)
                if (products[i].id.startsWith(prefix))
                    found = static_cast<int>(i);
        }
        if (found >= 0) {
            selectedVariationIndex.set(found);
            // Loading the groups applies the defaults and may change the quantity. The line's own
            // choices therefore come after it, and the quantity is set again further down.
            loadOptionGroupsForVariation(found);
            if (!edit.selectedOptionGroups.empty())
                replaceChoicesFromLine(edit);
        }
    } else if (!first.optionGroups.empty()) {
        showGroups(first.optionGroups);
        // An edit starts every group empty instead of with its defaults, so a group the cashier
        // left unchosen does not gain a choice.
        QHash<QString, QStringList> empty;
        for (const OptionGroup& group : first.optionGroups)
            empty.insert(group.id, {});
        selectedOptionIds.set(std::move(empty));
        if (!edit.selectedOptionGroups.empty())
            replaceChoicesFromLine(edit);
    }
    // Restores the line's quantity, which loadOptionGroupsForVariation may have replaced with 1 or
    // with another line's.
    popupQuantity.set(edit.selectedQuantity.value());
    expandAllOptionGroupsForEdit();
    refreshItemDescription();
}

void ProductDetailPosMobController::clearGroups()
{
    shownOptionGroups.set({});
    selectedOptionIds.set({});
    expandedOptionGroups.set({});
}

void ProductDetailPosMobController::showGroups(const std::vector<OptionGroup>& groups)
{
    // Expanded states belong to the groups shown before and would otherwise carry over to a group
    // with the same id.
    expandedOptionGroups.set({});
    shownOptionGroups.set(groups);
}

void ProductDetailPosMobController::applyDefaultChoices()
{
    QHash<QString, QStringList> choices;
    for (const OptionGroup& group : shownOptionGroups.value()) {
        // Creates an entry for a group without defaults too. The reference is used only within
        // this pass, since the next insertion may move the hash's contents.
        QStringList& chosen = choices[group.id];
        for (const OptionItem& option : group.options) {
            // An unavailable default is passed over, so a single group takes its first default
            // that can be sold.
            if (!option.isDefault || !option.isAvailable)
                continue;
            chosen << option.id;
            if (popupGroupIsSingle(group))
                break; // a single choice takes only its first default
        }
    }
    selectedOptionIds.set(std::move(choices));
}

void ProductDetailPosMobController::replaceChoicesFromLine(const Product& line)
{
    // Built from nothing, so the defaults applied earlier disappear; a shown group that the line
    // does not mention reads as having no choice.
    QHash<QString, QStringList> choices;
    for (const OptionGroup& saved : line.selectedOptionGroups) {
        if (!shownGroup(saved.id))
            continue; // a group the product no longer offers
        QStringList ids;
        for (const OptionItem& option : saved.options)
            if (option.isSelected)
                ids << option.id;
        choices.insert(saved.id, ids);
    }
    selectedOptionIds.set(std::move(choices));
}

void ProductDetailPosMobController::expandAllOptionGroupsForEdit()
{
    // Starts from the current states and only adds open groups, so nothing already open is closed.
    QHash<QString, bool> expanded = expandedOptionGroups.value();
    for (const OptionGroup& group : shownOptionGroups.value()) {
        const auto available =
            std::count_if(group.options.begin(), group.options.end(), [](const OptionItem& o) { return o.isAvailable; });
        // Only available options count: a group of 7 with 2 unavailable has 5 and stays as it was.
        if (available >= 6)
            expanded.insert(group.id, true);
    }
    expandedOptionGroups.set(std::move(expanded));
}

void ProductDetailPosMobController::refreshItemDescription()
{
    const std::vector<Product>& products = popupProducts.value();
    if (products.empty()) {
        itemDescription.set({});
        return;
    }
    const Product& first = products.front();
    // The first non-empty text wins: the first size's description (or the product's own when it
    // has no sizes), then the chosen size's, then the first product's.
    QString text =
        (first.hasCatalogVariations() ? first.variations.combinedVariants.front().description : first.description).trimmed();
    const int chosen = selectedVariationIndex.value();
    if (text.isEmpty() && chosen >= 0 && chosen < static_cast<int>(products.size()))
        text = products[static_cast<size_t>(chosen)].description.trimmed();
    if (text.isEmpty())
        text = first.description.trimmed();
    itemDescription.set(text);
}

// ---- variations and options ----------------------------------------------------------------

void ProductDetailPosMobController::handleVariationSelection(int index)
{
    if (popupProducts.value().empty())
        return;
    // The order matters: loading replaces the shown groups, and the scroll request then picks its
    // target among the new ones.
    selectedVariationIndex.set(index);
    loadOptionGroupsForVariation(index);
    requestScrollToOptionGroupsAfterVariationSelection();
    refreshItemDescription();
}

void ProductDetailPosMobController::loadOptionGroupsForVariation(int index)
{
    const std::vector<Product>& products = popupProducts.value();
    // A bad index, or a product without sizes, leaves no groups from the previous choice on
    // screen.
    if (index < 0 || index >= static_cast<int>(products.size()) || !products[static_cast<size_t>(index)].hasCatalogVariations()) {
        clearGroups();
        return;
    }
    const Product& product = products[static_cast<size_t>(index)];
    // The size's own groups, then the groups the product offers whatever its size (a pizza's
    // crust and toppings), each once.
    std::vector<OptionGroup> groups = product.variations.combinedVariants.front().optionGroups;
    // On an equal id the size's group wins and the product's is skipped, so choices keyed by group
    // id stay unambiguous.
    for (const OptionGroup& group : product.optionGroups)
        if (std::none_of(groups.begin(), groups.end(), [&group](const OptionGroup& g) { return g.id == group.id; }))
            groups.push_back(group);
    if (groups.empty()) {
        clearGroups();
        // Without options a line's id is the plain product id, as generateCartItemId returns it,
        // so a direct lookup is enough here.
        const Product* line = m_sale->selectedProducts.find(product.id);
        popupQuantity.set(line && line->selectedQuantity.value() > 0 ? line->selectedQuantity.value() : 1);
        return;
    }
    showGroups(groups);
    applyDefaultChoices();
    // Searches with the defaults just applied; an equal line supplies both the quantity and the
    // choices, otherwise the popup starts at 1.
    if (auto line = findExistingCartItemWithSameOptions(product, createSelectedOptionGroups())) {
        popupQuantity.set(line->selectedQuantity.value());
        replaceChoicesFromLine(*line);
        return;
    }
    popupQuantity.set(1);
}

// The pointer leads into shownOptionGroups and holds only until those groups are replaced. Null
// means the group is not shown.
const OptionGroup* ProductDetailPosMobController::shownGroup(const QString& groupId) const
{
    for (const OptionGroup& group : shownOptionGroups.value())
        if (group.id == groupId)
            return &group;
    return nullptr;
}

void ProductDetailPosMobController::toggleOptionSelection(const QString& groupId, const QString& optionId)
{
    // The tap is worked out on a copy, so a refusal at the maximum returns without altering the
    // published choices.
    QHash<QString, QStringList> choices = selectedOptionIds.value();
    QStringList& chosen = choices[groupId];
    const OptionGroup* group = shownGroup(groupId);
    if (!group) {
        selectedOptionIds.set(std::move(choices));
        return;
    }
    // A single group swaps: tapping B while A is chosen leaves only B. Tapping A again clears it
    // only if the group is optional.
    if (popupGroupIsSingle(*group)) {
        if (!chosen.contains(optionId))
            chosen = QStringList{optionId};
        else if (!group->isRequired)
            chosen.clear();
        // In a required single choice a tap on the chosen option keeps it: one stays chosen.
    } else if (chosen.contains(optionId)) {
        chosen.removeAll(optionId);
    } else if (group->maxSelection > 0 && chosen.size() >= group->maxSelection) {
        // A maximum of 0 means no limit. With a maximum of 3 and 3 chosen, a fourth is refused
        // until one is removed.
        fw::toastError(maxSelectionErrorMessage(*group));
        return;
    } else {
        chosen << optionId;
    }
    selectedOptionIds.set(std::move(choices));
    selectedOptionIds.refresh(); // every tile and card re-reads, also after a tap that changed nothing
    requestScrollToNextUnselectedRequiredGroup(groupId);
}

void ProductDetailPosMobController::toggleOptionGroupExpanded(const QString& groupId)
{
    QHash<QString, bool> expanded = expandedOptionGroups.value();
    // A group without an entry counts as closed, so its first toggle opens it.
    expanded.insert(groupId, !expanded.value(groupId, false));
    expandedOptionGroups.set(std::move(expanded));
}

bool ProductDetailPosMobController::isOptionSelected(const QString& groupId, const QString& optionId) const
{
    return selectedOptionIds.value().value(groupId).contains(optionId);
}

int ProductDetailPosMobController::selectedCountForGroup(const OptionGroup& group) const
{
    return static_cast<int>(selectedOptionIds.value().value(group.id).size());
}

// The minimum of a multiple group comes first, required or not: minSelection 2 gives 2. Otherwise
// a required group needs 1 and an optional one 0, so a required multiple group with minSelection 0
// needs 1.
int64_t ProductDetailPosMobController::requiredMinSelection(const OptionGroup& group)
{
    if (popupGroupIsMultiple(group) && group.minSelection > 0)
        return group.minSelection;
    return group.isRequired ? 1 : 0;
}

bool ProductDetailPosMobController::isOptionGroupRequirementMet(const OptionGroup& group) const
{
    const int64_t needed = requiredMinSelection(group);
    return needed <= 0 || selectedCountForGroup(group) >= needed;
}

bool ProductDetailPosMobController::isSelectionAtMax(const OptionGroup& group) const
{
    // A single group never reports its maximum, because a tap there replaces the choice instead of
    // adding one.
    return popupGroupIsMultiple(group) && group.maxSelection > 0 && selectedCountForGroup(group) >= group.maxSelection;
}

// The number the progress counts towards: a maximum of 5 gives 5, no maximum with a minimum of 3
// gives 3, and a limit of 1 gives 0, which hides the pill.
int64_t ProductDetailPosMobController::selectionProgressCap(const OptionGroup& group)
{
    if (!popupGroupIsMultiple(group))
        return 0;
    if (group.maxSelection > 1)
        return group.maxSelection;
    return group.minSelection > 1 ? group.minSelection : 0;
}

bool ProductDetailPosMobController::shouldShowSelectionProgressPill(const OptionGroup& group)
{
    return selectionProgressCap(group) > 1;
}

bool ProductDetailPosMobController::isBlocking(const OptionGroup& group) const
{
    // A minimum on a group that is not required is a suggestion: it never stops the add.
    return group.isRequired && !isOptionGroupRequirementMet(group);
}

bool ProductDetailPosMobController::areAllRequiredOptionsSelected() const
{
    return getFirstUnselectedRequiredGroupIndex() < 0;
}

int ProductDetailPosMobController::getFirstUnselectedRequiredGroupIndex() const
{
    return getNextUnselectedRequiredGroupIndexAfter(-1);
}

// Searches strictly after the given index and does not wrap round: from 1 in four groups it checks
// 2 and 3. Passing -1 searches them all, which is how the first blocking group is found.
int ProductDetailPosMobController::getNextUnselectedRequiredGroupIndexAfter(int index) const
{
    const std::vector<OptionGroup>& groups = shownOptionGroups.value();
    for (int i = std::max(index + 1, 0); i < static_cast<int>(groups.size()); ++i)
        if (isBlocking(groups[static_cast<size_t>(i)]))
            return i;
    return -1;
}

QString ProductDetailPosMobController::maxSelectionErrorMessage(const OptionGroup& group) const
{
    // With three of three toppings chosen this reads "Toppings: maximum 3 items allowed (3 of 3
    // selected)"; a blank title becomes "Options".
    QString title = group.title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Options");
    return QStringLiteral("%1: maximum %2 items allowed (%3 of %2 selected)")
        .arg(title)
        .arg(group.maxSelection)
        .arg(selectedCountForGroup(group));
}

std::optional<QString> ProductDetailPosMobController::firstRequiredOptionsErrorMessage() const
{
    const int index = getFirstUnselectedRequiredGroupIndex();
    if (index < 0)
        return std::nullopt;
    const OptionGroup& group = shownOptionGroups.value()[static_cast<size_t>(index)];
    QString title = group.title.trimmed();
    if (title.isEmpty())
        title = QStringLiteral("Required options");
    const int64_t minimum = requiredMinSelection(group);
    // Counts are shown only from a minimum of 2 up, for example "select at least 2 items (1 of 2
    // selected)"; for a single needed choice they would add nothing.
    if (minimum < 2)
        return title + QStringLiteral(": please select a required option");
    return QStringLiteral("%1: select at least %2 items (%3 of %2 selected)")
        .arg(title)
        .arg(minimum)
        .arg(selectedCountForGroup(group));
}

void ProductDetailPosMobController::requestScrollToOptionGroupsAfterVariationSelection()
{
    // Cleared first, so a size without groups does not keep the target of the size chosen before.
    scrollTargetGroupIndex.set(std::nullopt);
    const std::vector<OptionGroup>& groups = shownOptionGroups.value();
    if (groups.empty())
        return;
    // The first group that blocks the add is preferred, then the first optional one. If all are
    // required and already met, the target is 0.
    int target = getFirstUnselectedRequiredGroupIndex();
    for (int i = 0; target < 0 && i < static_cast<int>(groups.size()); ++i)
        if (!groups[static_cast<size_t>(i)].isRequired)
            target = i;
    scrollTargetGroupIndex.set(std::max(target, 0));
}

void ProductDetailPosMobController::requestScrollToNextUnselectedRequiredGroup(const QString& groupId)
{
    const std::vector<OptionGroup>& groups = shownOptionGroups.value();
    int position = -1;
    for (int i = 0; i < static_cast<int>(groups.size()) && position < 0; ++i)
        if (groups[static_cast<size_t>(i)].id == groupId)
            position = i;
    if (position < 0)
        return;
    // Looks only below the tapped group, so the view never jumps back up while the cashier works
    // downwards. A tap in the last group moves nothing.
    const int next = getNextUnselectedRequiredGroupIndexAfter(position);
    if (next >= 0)
        scrollTargetGroupIndex.set(next);
}

void ProductDetailPosMobController::requestScrollToFirstUnselectedRequiredGroup()
{
    const int first = getFirstUnselectedRequiredGroupIndex();
    if (first >= 0)
        scrollTargetGroupIndex.set(first);
}

// ---- price, quantity, bundle -----------------------------------------------------------------

const Product* ProductDetailPosMobController::productConcerned() const
{
    const std::vector<Product>& products = popupProducts.value();
    if (products.empty())
        return nullptr;
    // Without sizes the first product is the one sold. With sizes the result is null until one is
    // chosen, which gives a price of 0 and makes handleNextClick ask for a size.
    if (!hasVariations.value())
        return &products.front();
    const int chosen = selectedVariationIndex.value();
    if (chosen < 0 || chosen >= static_cast<int>(products.size()))
        return nullptr;
    return &products[static_cast<size_t>(chosen)];
}

int64_t ProductDetailPosMobController::getTotalPriceWithOptions() const
{
    const Product* product = productConcerned();
    if (!product)
        return 0;
    // Options are put on a copy, so the popup's product stays as it came. popupQuantity plays no
    // part in this price.
    Product line = *product;
    line.selectedOptionGroups = createSelectedOptionGroups();
    return m_catalogue ? m_catalogue->getProductTotalPriceWithOptions(line) : pos_lines::unitPriceWithOptions(line);
}

int64_t ProductDetailPosMobController::unitsDrawnBySale(const Product& product) const
{
    const QString stock = PosStockEnforcement::stockKey(product.id);
    int64_t drawn = 0;
    for (const auto& [id, line] : m_sale->selectedProducts) {
        // The edited line is left out because its quantity is about to be replaced. With lines of
        // 2 and 3 on one stock key, editing the 3 gives 2 drawn.
        if (m_editItem && id == m_editItem->id)
            continue;
        if (PosStockEnforcement::stockKey(id) == stock)
            drawn += std::max<int64_t>(line.selectedQuantity.value(), 0);
    }
    return drawn;
}

void ProductDetailPosMobController::handlePlusClick()
{
    if (popupProducts.value().empty())
        return;
    // The stock of the variation being sold is what limits it; before one is chosen the add
    // itself will check the chosen one.
    if (const Product* product = productConcerned()) {
        // The quantity after this tap plus what other lines already draw: 2 in the popup and 3 in
        // the sale ask for 2 + 1 + 3 = 6.
        const int64_t wanted = popupQuantity.value() + 1 + unitsDrawnBySale(*product);
        const bool enforced = PosStockEnforcement::isEnabledForDefaultBusiness();
        if (auto message = PosStockEnforcement::blockMessage(*product, wanted, enforced)) {
            fw::toastError(*message);
            return;
        }
    }
    popupQuantity.set(popupQuantity.value() + 1);
}

void ProductDetailPosMobController::handleMinusClick()
{
    if (popupProducts.value().empty())
        return;
    const int64_t quantity = popupQuantity.value();
    // Asked for the edited line even at 1, where the reduction would be to 0, so the cashier sees
    // the refusal instead of a button that does nothing.
    if (m_editItem && m_sale->refusesQuantity(m_editItem->id, quantity - 1)) {
        fw::toastError(OfflineOrderUtilTest::kOnlyAdditionsText);
        return;
    }
    // The popup stops at 1 and does not serve to remove a line.
    if (quantity > 1)
        popupQuantity.set(quantity - 1);
}

bool ProductDetailPosMobController::isAddToCartEnabled() const
{
    return !popupProducts.value().empty() && popupQuantity.value() != 0
        && (!hasVariations.value() || selectedVariationIndex.value() >= 0);
}

namespace {

std::vector<Product> fixedItemsWithId(const Product& product)
{
    std::vector<Product> items;
    // Items without an id are dropped, since fixedBundleDisplayLabel matches them against the
    // catalogue by id.
    for (const Product& item : product.fixedItems)
        if (!item.id.trimmed().isEmpty())
            items.push_back(item);
    return items;
}

QString defaultBusinessId()
{
    const Business* business = session_view::defaultBusiness();
    return business ? business->id.trimmed() : QString();
}

} // namespace

QString ProductDetailPosMobController::baseCatalogProductId() const
{
    const std::vector<Product>& products = popupProducts.value();
    if (products.empty())
        return {};
    QString id = pos_lines::baseProductId(products.front().id);
    // Cuts a size's id down to the product's: p7_large becomes p7. An underscore in first place is
    // left alone, as cutting there would leave an empty id.
    const auto underscore = id.indexOf(QLatin1Char('_'));
    if (underscore > 0)
        id.truncate(underscore);
    return id;
}

std::optional<Product> ProductDetailPosMobController::catalogProductFromStore() const
{
    const QString productId = baseCatalogProductId();
    // A store given in the options takes precedence over the registered one; with neither, the
    // lookup answers nothing and callers keep the data they have.
    std::shared_ptr<PosCatalogStore> store =
        m_options.catalogStore ? m_options.catalogStore : fw::Registry::instance().find<PosCatalogStore>();
    if (productId.isEmpty() || !store)
        return std::nullopt;
    const QString businessId = defaultBusinessId();
    // Bound to the default business before reading, so the lookup runs against that business's
    // catalogue.
    store->bind(businessId);
    return store->byId(productId, businessId);
}

void ProductDetailPosMobController::hydrateFixedItemsFromCatalog()
{
    const std::optional<Product> stored = catalogProductFromStore();
    if (!stored)
        return;
    const std::vector<Product> items = fixedItemsWithId(*stored);
    // An empty stored list does not wipe fixed items that the popup's products brought with them.
    if (items.empty())
        return;
    std::vector<Product> products = popupProducts.value();
    // Every size gets the same items, because the store is asked for the product and not for the
    // size.
    for (Product& product : products)
        product.fixedItems = items;
    popupProducts.set(std::move(products));
}

std::vector<Product> ProductDetailPosMobController::catalogFixedItemsForPopup() const
{
    if (popupProducts.value().empty())
        return {};
    // The stored record comes first; failing that, the first popup product with usable items
    // supplies them, without mixing several sources.
    if (const std::optional<Product> stored = catalogProductFromStore()) {
        std::vector<Product> items = fixedItemsWithId(*stored);
        if (!items.empty())
            return items;
    }
    for (const Product& product : popupProducts.value()) {
        std::vector<Product> items = fixedItemsWithId(product);
        if (!items.empty())
            return items;
    }
    return {};
}

PosCatalogView ProductDetailPosMobController::catalogView() const
{
    PosCatalogView view{.stockEnforced = PosStockEnforcement::isEnabledForDefaultBusiness(), .byId = {}};
    std::shared_ptr<PosCatalogStore> store =
        m_options.catalogStore ? m_options.catalogStore : fw::Registry::instance().find<PosCatalogStore>();
    if (!store)
        return view;
    const QString businessId = defaultBusinessId();
    store->bind(businessId);
    // An option's pill reads its linked product from the till's catalogue; each record read is
    // kept with the view, so the pointer handed out lives as long as the view does.
    auto read = std::make_shared<std::unordered_map<QString, std::optional<Product>>>();
    // Copies of this function share one cache through read. Pointers to unordered_map elements
    // survive later insertions, so earlier results stay valid, and a product not found is
    // remembered as well.
    view.byId = [store, businessId, read](const QString& productId) -> const Product* {
        auto found = read->find(productId);
        if (found == read->end())
            found = read->emplace(productId, store->byId(productId, businessId)).first;
        return found->second ? &*found->second : nullptr;
    };
    return view;
}

QString ProductDetailPosMobController::fixedBundleDisplayLabel(const Product& item) const
{
    // The item's own quantity is used when positive, then the stored one, then 1: an item with 0
    // that is stored with 2 reads "2x Fries".
    int64_t quantity = item.selectedQuantity.value();
    if (quantity <= 0) {
        quantity = 1;
        if (const std::optional<Product> stored = catalogProductFromStore())
            for (const Product& fixed : stored->fixedItems)
                if (fixed.id == item.id && fixed.selectedQuantity.value() > 0) {
                    quantity = fixed.selectedQuantity.value();
                    break;
                }
    }
    const QString name = (!item.displayName.trimmed().isEmpty() ? item.displayName : item.productName).trimmed();
    return QStringLiteral("%1x %2").arg(quantity).arg(name);
}

// ---- line identity -------------------------------------------------------------------------

QString ProductDetailPosMobController::generateCartItemId(const Product& product, const std::vector<OptionGroup>& groups)
{
    struct Record {
        QString groupId;
        QString optionId;
        int64_t quantity;
    };
    // The option quantity is part of the record, so the same options in other amounts give another
    // line.
    std::vector<Record> records;
    for (const OptionGroup& group : groups)
        for (const OptionItem* option : popupSelectedById(group))
            records.push_back({group.id, option->id, option->quantity});
    // Without options the product id itself is the line id; loadOptionGroupsForVariation relies on
    // this for its direct lookup.
    if (records.empty())
        return product.id;
    // Sorted, so options chosen in another order name the same line.
    std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
        return a.groupId != b.groupId ? a.groupId < b.groupId : a.optionId < b.optionId;
    });
    // The hash covers this exact text, so changing a key, the field order or the number format
    // would give existing choices new line ids.
    boost::json::array json;
    for (const Record& r : records) {
        boost::json::object entry;
        entry["groupId"] = r.groupId.toStdString();
        entry["optionId"] = r.optionId.toStdString();
        entry["quantity"] = r.quantity;
        json.push_back(std::move(entry));
    }
    const std::string text = boost::json::serialize(json);
    // In base 36 the hash has up to 13 digits, of which the first 8 are kept; a shorter one is
    // padded, so a hash of 35 gives z0000000.
    QString suffix = QString::number(popupStableHash(QByteArray::fromStdString(text)), 36).left(8);
    while (suffix.size() < 8)
        suffix += QLatin1Char('0');
    return product.id + QStringLiteral("_opt_") + suffix;
}

bool ProductDetailPosMobController::areOptionGroupsEqual(const std::vector<OptionGroup>& a, const std::vector<OptionGroup>& b)
{
    if (a.size() != b.size())
        return false;
    // Sorts pointers, not the groups themselves, so both inputs stay as they are and the order in
    // which groups were chosen does not matter.
    auto sorted = [](const std::vector<OptionGroup>& groups) {
        std::vector<const OptionGroup*> out;
        for (const OptionGroup& g : groups)
            out.push_back(&g);
        std::sort(out.begin(), out.end(), [](const OptionGroup* x, const OptionGroup* y) { return x->id < y->id; });
        return out;
    };
    const auto left = sorted(a);
    const auto right = sorted(b);
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i]->id != right[i]->id)
            return false;
        // Only selected options are compared, so a line that stores all options of a group still
        // equals one that stores just the chosen ones.
        const auto x = popupSelectedById(*left[i]);
        const auto y = popupSelectedById(*right[i]);
        if (x.size() != y.size())
            return false;
        for (size_t k = 0; k < x.size(); ++k)
            if (x[k]->id != y[k]->id || x[k]->quantity != y[k]->quantity)
                return false;
    }
    return true;
}

std::optional<Product>
ProductDetailPosMobController::findExistingCartItemWithSameOptions(const Product& product,
                                                                   const std::vector<OptionGroup>& groups) const
{
    // Tries the exact id first. The walk below also finds an equal line stored under another id,
    // comparing base product and options. Lines with quantity 0 do not count, and the result is a
    // copy.
    if (const Product* line = m_sale->selectedProducts.find(generateCartItemId(product, groups));
        line && line->selectedQuantity.value() > 0)
        return *line;
    const QString base = pos_lines::baseProductId(product.id);
    for (const auto& [id, line] : m_sale->selectedProducts)
        if (line.selectedQuantity.value() > 0 && pos_lines::baseProductId(id) == base
            && areOptionGroupsEqual(line.selectedOptionGroups, groups))
            return line;
    return std::nullopt;
}

std::vector<OptionGroup> ProductDetailPosMobController::createSelectedOptionGroups() const
{
    std::vector<OptionGroup> out;
    const QHash<QString, QStringList>& choices = selectedOptionIds.value();
    for (const OptionGroup& group : shownOptionGroups.value()) {
        const QStringList chosen = choices.value(group.id);
        // Groups without a choice are left out: areOptionGroupsEqual compares the number of
        // groups, so an empty one would make equal lines differ.
        if (chosen.isEmpty())
            continue;
        OptionGroup copy = group;
        copy.options.clear();
        for (const QString& id : chosen) {
            const OptionItem* option = popupOptionById(group, id);
            // An id the group does not hold, for instance from a line saved before the product
            // changed, is skipped and the rest are kept.
            if (!option) {
                qCDebug(lcBusiness) << "createSelectedOptionGroups - Option not found:" << id;
                continue;
            }
            OptionItem selected = *option;
            selected.isSelected = true;
            copy.options.push_back(std::move(selected));
        }
        // If none of the chosen ids were found the group is dropped as well, just like a group
        // without choices.
        if (!copy.options.empty())
            out.push_back(std::move(copy));
    }
    return out;
}

// ---- add or update -------------------------------------------------------------------------

bool ProductDetailPosMobController::hasTaskPermission(const QString& task) const
{
    // A check supplied in the options replaces the session's. Without one, a missing default
    // business means no permission.
    if (m_options.hasTaskPermission)
        return m_options.hasTaskPermission(task);
    const Business* business = session_view::defaultBusiness();
    return business && RoleBasedPermissions::hasTaskPermission(task, *business);
}

std::optional<QString> ProductDetailPosMobController::taskErrorMessage(const QString& task) const
{
    if (m_options.taskErrorMessage)
        return m_options.taskErrorMessage(task);
    const Business* business = session_view::defaultBusiness();
    return business ? RoleBasedPermissions::getTaskErrorMessage(task, *business) : std::nullopt;
}

// Checks run from the general to the specific, and the first failure returns false with the popup
// still open. Only a line handed on closes it and returns true.
bool ProductDetailPosMobController::handleNextClick()
{
    if (popupProducts.value().empty())
        return false;
    if (!hasTaskPermission(kEditCartTask)) {
        fw::toastError(taskErrorMessage(kEditCartTask).value_or(TranslationKeys::textOperationNotAllowed()));
        return false;
    }
    const Product* chosen = productConcerned();
    if (!chosen) {
        fw::toastError(TranslationKeys::textSelectVariationAndProceed());
        return false;
    }
    // A waste line that skips options is not held up by required groups, and its groups are left
    // empty below to match.
    if (!wasteSkipsOptions() && !areAllRequiredOptionsSelected()) {
        requestScrollToFirstUnselectedRequiredGroup();
        fw::toastError(firstRequiredOptionsErrorMessage().value_or(QStringLiteral("Please select all required options")));
        return false;
    }
    const int64_t quantity = popupQuantity.value();
    if (quantity < 1)
        return false;
    // A time deal outside its hours is refused here as on every other way into the sale.
    if (m_catalogue && !m_catalogue->assertTimeDealSellableOrToast(*chosen))
        return false;
    // Copied because chosen points into popupProducts, which may be replaced while the line is
    // being built.
    const Product product = *chosen;
    // Stock is checked here again because the popup can open above 1, or a size can be chosen
    // after the plus taps, without that size having been checked.
    const int64_t wanted = quantity + unitsDrawnBySale(product);
    if (auto message = PosStockEnforcement::blockMessage(product, wanted, PosStockEnforcement::isEnabledForDefaultBusiness())) {
        fw::toastError(*message);
        return false;
    }

    const std::vector<OptionGroup> groups = wasteSkipsOptions() ? std::vector<OptionGroup>{} : createSelectedOptionGroups();
    const QString lineId = generateCartItemId(product, groups);
    // Waste ends here: the callback takes the finished line, and neither the merge nor the sale
    // below is involved.
    if (m_options.takeWasteLine) {
        Product line = product;
        line.id = lineId;
        line.selectedQuantity.set(quantity);
        line.selectedOptionGroups = groups;
        m_options.takeWasteLine(line, wasteSkipsOptions());
        handleBackClicked();
        return true;
    }
    QStringList removed;
    // Other options give the line another id, so the id it had before the edit is listed for
    // removal.
    if (m_editItem)
        removed << m_editItem->id;
    std::optional<Product> target;
    const QString base = pos_lines::baseProductId(product.id);
    for (const auto& [id, line] : m_sale->selectedProducts) {
        // The edited line must not be its own merge target: changing it from 2 to 3 would
        // otherwise give 5.
        if ((m_editItem && id == m_editItem->id) || line.selectedQuantity.value() < 1)
            continue;
        if (pos_lines::baseProductId(id) == base && areOptionGroupsEqual(line.selectedOptionGroups, groups)) {
            target = line;
            break;
        }
    }
    Product line;
    if (target) {
        line = *target;
        // An equal line grows by the popup's quantity: 2 in the sale and 3 here make one line of
        // 5.
        line.selectedQuantity.set(line.selectedQuantity.value() + quantity);
        // An equal line found under another id takes the generated one, and its old id is listed
        // so that it does not remain as a second line.
        if (line.id != lineId) {
            removed << line.id;
            line.id = lineId;
        }
    } else {
        // Starts from the catalogue product, with inventory state and promo flag reset, so the new
        // line carries over neither.
        line = product;
        line.id = lineId;
        line.selectedQuantity.set(quantity);
        line.inventoryState.clear();
        line.discountAppliedUsingPromo.set(false);
        line.selectedOptionGroups = groups;
    }
    // The line and the ids it replaces go in one call, which keeps the merge a single step for the
    // catalogue controller.
    m_catalogue->putConfiguredLine(line, removed);
    handleBackClicked();
    return true;
}
