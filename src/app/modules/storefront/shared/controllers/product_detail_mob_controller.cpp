/*
 * Holds the state of a product page: the variation picked, the options ticked in its groups, the
 * quantity and the notes, for a new cart line or for one being edited. updateUI fills this state
 * once from the constructor; later taps on variations, options and quantity change it. Ticks live
 * in selectedOptions as ids per group, and prices, required-choice checks and cart lines are
 * worked out from those ids against the current optionGroups. So optionGroups has to be set before
 * defaults or a stored line's choices are applied. handleNextClick checks the choices and hands
 * the finished line to the cart.
 */
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"

#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"

#include <algorithm>

// The state is filled here already, so a view can read it before onReady. The review source is not
// an argument: without one by the time onReady runs, no rating is asked for.
ProductDetailMobController::ProductDetailMobController(std::vector<Product> products, std::optional<Product> edit)
    : productItems(std::move(products)),
      cartItemForEdit(std::move(edit))
{
    updateUI();
}

ProductDetailMobController::~ProductDetailMobController() = default;

void ProductDetailMobController::onReady()
{
    fw::Controller::onReady();
    fw::spawn(getProductRating(), QStringLiteral("storefront.product.rating"));
}

QCoro::Task<void> ProductDetailMobController::getProductRating()
{
    // Without a source, a product or a product id nothing is asked, and productRating keeps the
    // value it had.
    if (!reviewSource || productItems.empty() || productItems.front().id.isEmpty())
        co_return;
    auto asking = reviewSource->latestProductReviews(productItems.front().id, 1);
    // productRating is touched after this wait, so the wait is bound to the controller's
    // lifeToken(). A failed or empty reply changes nothing.
    const auto reply = co_await fw::guarded(lifeToken(), std::move(asking));
    if (reply.isSuccess() && reply.data() && !reply.data()->empty())
        productRating.set(reply.data()->front());
}

void ProductDetailMobController::updateUI()
{
    // With no products each shown value is put to a neutral one. The count of 0 also keeps
    // isAddToCartEnabled false, and the plus and minus handlers do nothing.
    if (productItems.empty()) {
        imageViewerUrls.clear();
        optionGroups.set({});
        selectedOptions.set({});
        expandedOptionGroups.set({});
        productTitle.set(QString());
        itemDescription.set(QString());
        specialInstructions.clear();
        containVariation = false;
        count.set(0);
        selectedIndex.set(-1);
        ifNotAvailableOption.set(QStringLiteral("remove"));
        return;
    }
    const Product& first = productItems.front();
    // Pictures show only for approval status "01". Otherwise the list holds one empty url rather
    // than none, so it still has a first entry.
    imageViewerUrls = first.approvalStatus == QLatin1String("01") && !first.imageUrls.isEmpty() ? first.imageUrls
                                                                                                  : QStringList{QString()};
    const QString base = first.baseCatalogProductName.trimmed();
    productTitle.set(base.isEmpty() ? first.productName : base);
    // A family of variations arrives as one product per variation, each holding its variation.
    containVariation = first.hasCatalogVariations();
    if (!cartItemForEdit) {
        count.set(1);
        // A family of variations gets no groups yet: they depend on the variation and come with
        // handleVariationSelection.
        if (!containVariation && !first.optionGroups.empty()) {
            optionGroups.set(first.optionGroups);
            applyDefaults();
            // The defaults may already be a line of the cart: the page then shows that line's
            // choices, and "Add to cart" adds to it.
            if (const Product* held = existingLine(first))
                restoreFrom(*held);
        }
        refreshItemDescription();
        return;
    }
    const Product& line = *cartItemForEdit;
    specialInstructions = line.specialInstructions;
    ifNotAvailableOption.set(line.ifNotAvailableOption.isEmpty() ? QStringLiteral("remove") : line.ifNotAvailableOption);
    if (containVariation) {
        // The cart line's id is reduced to its product id first, since variationIndexOf compares
        // it with the ids in productItems.
        const int at = variationIndexOf(storefront::baseProductId(line.id));
        // A family none of whose variations is the line's (nor of its product) leaves nothing
        // chosen: the customer picks one again before the line can be written.
        if (at >= 0) {
            selectedIndex.set(at);
            loadOptionGroupsForVariation(at);
            if (!line.selectedOptionGroups.empty())
                restoreOptions(line);
        }
    } else if (!first.optionGroups.empty()) {
        // The stored choices replace any defaults here: applyDefaults is not run, so an option the
        // customer had unticked does not come back.
        expandedOptionGroups.set({});
        optionGroups.set(first.optionGroups);
        restoreOptions(line);
    }
    // This has to follow loadOptionGroupsForVariation, which puts the count back to 1: a line of 3
    // would otherwise open as 1. A stored quantity of 0 is shown as 1.
    count.set(std::max<int64_t>(1, line.selectedQuantity.value()));
    // Runs once the groups are in place, because loading them empties expandedOptionGroups.
    expandAllOptionGroupsForEdit();
    refreshItemDescription();
}

// The lookup is made with the choices, note and if-not-available option as they stand now, so
// callers set the groups and the selection first. The result is null when the cart has no such
// line.
const Product* ProductDetailMobController::existingLine(const Product& product) const
{
    return StorefrontCart().existingLineFor(
        {product, createSelectedOptionGroups(), count.value(), specialInstructions, ifNotAvailableOption.value()});
}

QString ProductDetailMobController::productLevelDescriptionText() const
{
    // For a family the text comes from the first variation's first combined variant, whichever
    // variation is selected. The front() call relies on hasCatalogVariations() being true only for
    // a non-empty list.
    if (productItems.empty())
        return {};
    const Product& first = productItems.front();
    if (first.hasCatalogVariations())
        return first.variations.combinedVariants.front().description.trimmed();
    return first.description.trimmed();
}

void ProductDetailMobController::refreshItemDescription()
{
    if (productItems.empty()) {
        itemDescription.set(QString());
        return;
    }
    // The product-level text wins. The selected variation's own description is reached only when
    // that text is blank, and the first product's stands in while no valid variation is selected.
    if (const QString said = productLevelDescriptionText(); !said.isEmpty()) {
        itemDescription.set(said);
        return;
    }
    const int at = selectedIndex.value();
    if (containVariation && at >= 0 && at < int(productItems.size()))
        itemDescription.set(productItems[size_t(at)].description.trimmed());
    else
        itemDescription.set(productItems.front().description.trimmed());
}

void ProductDetailMobController::expandAllOptionGroupsForEdit()
{
    // Only groups with more available options than kShownOptions are opened, so that a stored
    // choice beyond the first few is visible. Unavailable options do not count towards that
    // number.
    QHash<QString, bool> expanded;
    for (const OptionGroup& g : optionGroups.value()) {
        const auto available = std::count_if(g.options.begin(), g.options.end(), [](const OptionItem& o) { return o.isAvailable; });
        if (available > kShownOptions)
            expanded.insert(g.id, true);
    }
    expandedOptionGroups.set(expanded);
}

void ProductDetailMobController::toggleOptionGroupExpanded(const QString& groupId)
{
    // A group missing from the map counts as collapsed, so its first toggle opens it.
    expandedOptionGroups.update([&](QHash<QString, bool>& all) { all.insert(groupId, !all.value(groupId, false)); });
}

int ProductDetailMobController::variationIndexOf(const QString& lineBase) const
{
    for (int i = 0; i < int(productItems.size()); ++i)
        if (productItems[size_t(i)].id == lineBase)
            return i;
    // The line's variation was taken off the menu: it is edited as another variation of the same
    // product ("B_2" becomes the first "B_…" there is), its choices carried over where they fit.
    const qsizetype cut = lineBase.indexOf(QLatin1Char('_'));
    // No underscore gives -1 and a leading one gives 0; neither leaves a product part to match on,
    // so nothing is found.
    if (cut <= 0)
        return -1;
    // The underscore stays in the prefix: "B1_" matches "B1_3" but not "B10_3", which belongs to
    // another product.
    const QString family = lineBase.left(cut + 1);
    for (int i = 0; i < int(productItems.size()); ++i)
        if (productItems[size_t(i)].id.startsWith(family))
            return i;
    return -1;
}

// Null means nothing can be priced or added: no products, or a family without a valid selection.
// The pointer goes into productItems and holds only while that list is unchanged.
const Product* ProductDetailMobController::chosenProduct() const
{
    if (productItems.empty())
        return nullptr;
    if (!containVariation)
        return &productItems.front();
    const int i = selectedIndex.value();
    return i >= 0 && i < int(productItems.size()) ? &productItems[size_t(i)] : nullptr;
}

void ProductDetailMobController::handleVariationSelection(int index)
{
    if (productItems.empty())
        return;
    selectedIndex.set(index);
    loadOptionGroupsForVariation(index);
    // Asked for after the new variation's groups are loaded, so the index refers to them. It is
    // empty when no required group is waiting.
    scrollRequestIndex.set(getFirstUnselectedRequiredGroupIndex());
    refreshItemDescription();
}

void ProductDetailMobController::loadOptionGroupsForVariation(int index)
{
    auto clearGroups = [this] {
        optionGroups.set({});
        selectedOptions.set({});
        expandedOptionGroups.set({});
    };
    if (productItems.empty() || index < 0 || index >= int(productItems.size())) {
        clearGroups();
        return;
    }
    const Product& variation = productItems[size_t(index)];
    // A size's own groups; a menu that keeps the groups on the product (every size has the same
    // crust to choose) gives them there, and a required choice must not go missing with the size.
    std::vector<OptionGroup> groups;
    if (variation.hasCatalogVariations())
        groups = variation.variations.combinedVariants.front().optionGroups;
    if (groups.empty())
        groups = variation.optionGroups;
    if (groups.empty()) {
        clearGroups();
        // This variation alone may already be a line of the cart: its note and its
        // if-not-available choice come back with it.
        if (const Product* held = existingLine(variation))
            restoreNotes(*held);
        count.set(1);
        return;
    }
    expandedOptionGroups.set({});
    optionGroups.set(groups);
    // The defaults must be in place before the cart is searched, because existingLine compares
    // with the current selection.
    applyDefaults();
    if (const Product* held = existingLine(variation))
        restoreFrom(*held);
    // Even when a held line was restored the quantity starts at 1: with 3 already in the cart, the
    // page shows how many to add, not 3.
    count.set(1);
}

void ProductDetailMobController::applyDefaults()
{
    QHash<QString, QStringList> selection;
    for (const OptionGroup& g : optionGroups.value()) {
        QStringList ids;
        for (const OptionItem& o : g.options) {
            if (!o.isDefault || !o.isAvailable)
                continue;
            ids << o.id;
            // A single-choice group takes its first default that is available; a default that is
            // sold out is passed over for the next one.
            if (g.selectionType == QLatin1String("single"))
                break;
        }
        selection.insert(g.id, ids);
    }
    selectedOptions.set(selection);
}

void ProductDetailMobController::restoreFrom(const Product& line)
{
    restoreNotes(line);
    restoreOptions(line);
}

void ProductDetailMobController::restoreNotes(const Product& line)
{
    specialInstructions = line.specialInstructions;
    ifNotAvailableOption.set(line.ifNotAvailableOption.isEmpty() ? QStringLiteral("remove") : line.ifNotAvailableOption);
}

void ProductDetailMobController::restoreOptions(const Product& line)
{
    QHash<QString, QStringList> selection;
    // Each current group starts with an empty entry, so defaults ticked earlier are wiped and a
    // stored group the product no longer has is skipped below.
    for (const OptionGroup& g : optionGroups.value())
        selection.insert(g.id, {});
    for (const OptionGroup& chosen : line.selectedOptionGroups) {
        if (!selection.contains(chosen.id))
            continue;
        QStringList ids;
        for (const OptionItem& o : chosen.options) {
            // A stored choice survives only if the option still exists in the same group and is
            // available now; the others are dropped without a message.
            const OptionItem* current = optionOf(chosen.id, o.id);
            if (o.isSelected && current && current->isAvailable)
                ids << o.id;
        }
        selection.insert(chosen.id, ids);
    }
    selectedOptions.set(selection);
}

// The pointer goes into the current optionGroups, so it must not be kept across a change of them.
const OptionItem* ProductDetailMobController::optionOf(const QString& groupId, const QString& optionId) const
{
    for (const OptionGroup& g : optionGroups.value())
        if (g.id == groupId)
            for (const OptionItem& o : g.options)
                if (o.id == optionId)
                    return &o;
    return nullptr;
}

void ProductDetailMobController::toggleOptionSelection(const QString& groupId, const QString& optionId)
{
    const OptionGroup* group = nullptr;
    for (const OptionGroup& g : optionGroups.value())
        if (g.id == groupId)
            group = &g;
    const OptionItem* option = optionOf(groupId, optionId);
    if (!group || !option || !option->isAvailable)
        return;
    QStringList ids = selectedOptions.value().value(groupId);
    // In a single-choice group a tap on another option replaces the pick. A tap on the picked one
    // clears it only in an optional group, so a required group never goes back to empty this way.
    if (group->selectionType == QLatin1String("single")) {
        if (!ids.contains(optionId))
            ids = {optionId};
        else if (!group->isRequired)
            ids.clear();
    } else if (ids.contains(optionId)) {
        ids.removeAll(optionId);
    } else {
        // A maxSelection of 0 or less means no upper limit. With a maximum of 3 and three picked,
        // the fourth tap shows the message and returns before the selection is written.
        if (group->maxSelection > 0 && ids.size() >= group->maxSelection) {
            SnackBarHelper::error(QStringLiteral("Maximum ") + QString::number(group->maxSelection) + QStringLiteral(" items allowed"));
            return;
        }
        ids << optionId;
    }
    selectedOptions.update([&](QHash<QString, QStringList>& all) { all.insert(groupId, ids); });
    // The next required group still empty after this one.
    const auto& groups = optionGroups.value();
    // Starting `at` at the group count keeps i > at false until the tapped group is met, so
    // earlier groups are passed over. With group 1 of four tapped, group 2 satisfied and group 3
    // required and empty, the scroll goes to 3.
    for (size_t i = 0, at = groups.size(); i < groups.size(); ++i) {
        if (groups[i].id == groupId)
            at = i;
        else if (i > at && groups[i].isRequired && !isGroupSatisfied(groups[i])) {
            scrollRequestIndex.set(int(i));
            break;
        }
    }
}

bool ProductDetailMobController::isOptionSelected(const QString& groupId, const QString& optionId) const
{
    return selectedOptions.value().value(groupId).contains(optionId);
}

bool ProductDetailMobController::isGroupSatisfied(const OptionGroup& group) const
{
    if (!group.isRequired)
        return true;
    int picked = 0;
    for (const QString& id : selectedOptions.value().value(group.id))
        if (const OptionItem* o = optionOf(group.id, id); o && o->isAvailable)
            ++picked;
    // A required multiple-choice group needs at least one pick even when minSelection is 0, and 2
    // when it is 2. Any other type needs one, whatever its minSelection.
    const int64_t need = group.selectionType == QLatin1String("multiple") ? std::max<int64_t>(1, group.minSelection) : int64_t(1);
    return picked >= need;
}

bool ProductDetailMobController::areAllRequiredOptionsSelected() const
{
    return !getFirstUnselectedRequiredGroupIndex().has_value();
}

std::optional<int> ProductDetailMobController::getFirstUnselectedRequiredGroupIndex() const
{
    const auto& groups = optionGroups.value();
    for (size_t i = 0; i < groups.size(); ++i)
        if (!isGroupSatisfied(groups[i]))
            return int(i);
    return std::nullopt;
}

// The price is for a single item; the count is not multiplied in. A product at 500 with an option
// at 50 of quantity 2 and a free one gives 600. An option quantity of 0 counts as 1.
int64_t ProductDetailMobController::getTotalPriceWithOptions() const
{
    const Product* chosen = chosenProduct();
    if (!chosen)
        return 0;
    int64_t total = chosen->sellingPrice;
    for (const OptionGroup& g : optionGroups.value())
        for (const QString& id : selectedOptions.value().value(g.id))
            if (const OptionItem* o = optionOf(g.id, id); o && o->isAvailable && !o->isFree)
                total += o->price * (o->quantity > 0 ? o->quantity : 1);
    return total;
}

// Each group is copied with only its picked, still available options, marked isSelected as
// restoreOptions expects when the line is read back. Groups without a pick are left out.
std::vector<OptionGroup> ProductDetailMobController::createSelectedOptionGroups() const
{
    std::vector<OptionGroup> out;
    for (const OptionGroup& g : optionGroups.value()) {
        OptionGroup copy = g;
        copy.options.clear();
        for (const QString& id : selectedOptions.value().value(g.id))
            if (const OptionItem* o = optionOf(g.id, id); o && o->isAvailable) {
                OptionItem picked = *o;
                picked.isSelected = true;
                copy.options.push_back(picked);
            }
        if (!copy.options.empty())
            out.push_back(std::move(copy));
    }
    return out;
}

// Missing required options do not disable the button: handleNextClick refuses the tap instead and
// scrolls to the group that is waiting.
bool ProductDetailMobController::isAddToCartEnabled() const
{
    return !productItems.empty() && count.value() > 0 && (!containVariation || selectedIndex.value() >= 0);
}

void ProductDetailMobController::handlePlusClick()
{
    if (!productItems.empty())
        count.set(count.value() + 1);
}

void ProductDetailMobController::handleMinusClick()
{
    if (!productItems.empty() && count.value() > 1)
        count.set(count.value() - 1);
}

// True means the line was handed to the cart. The variation is checked first, since the later
// steps dereference the chosen product; a product that is not sellable is refused without a
// message.
bool ProductDetailMobController::handleNextClick()
{
    if (productItems.empty())
        return false;
    const Product* chosen = chosenProduct();
    if (!chosen) {
        SnackBarHelper::error(QStringLiteral("Please select variation and then proceed"));
        return false;
    }
    if (!areAllRequiredOptionsSelected()) {
        scrollRequestIndex.set(getFirstUnselectedRequiredGroupIndex());
        SnackBarHelper::error(QStringLiteral("Please select all required options"));
        return false;
    }
    if (count.value() <= 0 || !storefront::isSellable(*chosen))
        return false;
    StorefrontCart::Configured line{*chosen, createSelectedOptionGroups(), count.value(), specialInstructions.trimmed(),
                                    ifNotAvailableOption.value()};
    // When editing, the id of the line being edited goes along; for a new line it is empty.
    StorefrontCart().addConfigured(line, cartItemForEdit ? cartItemForEdit->id : QString());
    return true;
}
