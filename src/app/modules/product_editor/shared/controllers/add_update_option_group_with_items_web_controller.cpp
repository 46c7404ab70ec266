/*
 * Edits one option group with its items, next to a panel of products that can be offered as
 * options. onInit fills the fields from a copy of the group and starts the product load; the item
 * pop-up then adds or changes rows. Each row pairs an OptionItem with its form fields, and its
 * name, description and price texts live in a shared registry under names built from the row's
 * position, so positions and names must move together. validateAndSave writes the typed texts back
 * into the items and has to succeed before getOptionGroup is called, as that reads the items and
 * not their texts. OptionItemPopupInput holds the pop-up's raw texts and turns them into either a
 * message or a value.
 */
#include "app/modules/product_editor/shared/controllers/add_update_option_group_with_items_web_controller.h"
#include "app/base/typed_value.h"

#include "app/base/json/json_map.h"
#include "app/core/constants/form_field_constants.h"
#include "app/base/json/json_read.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "framework/async.h"

#include <algorithm>

namespace {

const QString kRequired = QStringLiteral("This field is required");

// Prices are whole rupees and selections and quantities counts, kept as typed: "12.50", "2.5",
// a sign or a number past the largest is refused under the field, never stripped to another
// value nor read as 0 (a free option).
typed::AmountRule optionPriceRule()
{
    return {.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue};
}

typed::CountRule optionCountRule()
{
    return {.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue};
}

// For counts where an empty or refused text may simply stand as 0, unlike readOr, which keeps the
// old value for a refused one.
int64_t countOrZero(const QString& text)
{
    return typed::readCount(text, optionCountRule()).value.value_or(0);
}

// What a row's text says: its value, 0 for an empty box, and `kept` for a refused text (the
// save is held back by the field's refusal).
int64_t readOr(const typed::Reading<int64_t>& reading, int64_t kept)
{
    // With 3 as the kept value, "5" gives 5, an empty box gives 0 and "2.5" gives 3.
    if (reading.value)
        return *reading.value;
    return reading.isEmpty() ? 0 : kept;
}

// A price of -1 stands for "not set" and leaves the box empty, so that the required rule asks for
// one. Other prices below 1 show as "0", and 250 shows as "250".
QString priceText(int64_t price)
{
    if (price == -1)
        return {};
    return price < 1 ? QStringLiteral("0") : QString::number(price);
}

// Copies by way of the map form, so only what toMap writes and fromMap reads is carried over. A
// new member of OptionItem has to be added to both or it is lost here.
OptionItem copyOf(const OptionItem& item)
{
    jsonio::ReadStatus status;
    return OptionItem::fromMap(item.toMap(), status);
}

} // namespace

// For variation 1, group 2 and the field "groupTitle_" this gives
// "_OptionGroupCardgroupTitle_1_2". The underscore between the numbers keeps variation 1, group 12
// apart from variation 11, group 2.
QString OptionGroupPlace::groupFieldName(const char* field) const
{
    return QStringLiteral("_OptionGroupCard") + QString::fromLatin1(field) + QString::number(variationIndex) + u'_'
        + QString::number(groupIndex);
}

// Adds the item's position to the group's two numbers, as in "_OptionItemCarditemName_1_2_0" for
// the first item. The position is part of the name, so a deletion has to rename the rows behind
// it.
QString OptionGroupPlace::itemFieldName(const char* field, int itemIndex) const
{
    return QStringLiteral("_OptionItemCard") + QString::fromLatin1(field) + QString::number(variationIndex) + u'_'
        + QString::number(groupIndex) + u'_' + QString::number(itemIndex);
}

namespace {

// The registry's text under `name`, with the rules of an earlier opening dropped.
std::shared_ptr<TextEditingController> registeredText(const QString& name)
{
    auto& registry = FormFieldConstants::instance();
    auto text = registry.getController(name);
    // The registry can return a text that was used before, so its rules go first or they would
    // pile up. Callers must therefore set their rules after this call, not before.
    text->field().resetRules();
    text->field().clearError();
    // The check holds the text by shared pointer, so the text stays alive as long as the form key
    // keeps the check.
    registry.getFormKey(name)->attach([text] { return text->field().check(); });
    return text;
}

} // namespace

// The two registered texts are kept as members because the title and description fields are taken
// from them.
OptionGroupWidget::OptionGroupWidget(const OptionGroupPlace& place)
    : m_titleText(registeredText(place.groupFieldName("groupTitle_"))),
      m_descText(registeredText(place.groupFieldName("groupDesc_"))),
      titleField(m_titleText->field()),
      descField(m_descText->field())
{}

OptionGroupWidget::~OptionGroupWidget() = default;

// The smallest and largest selection are checked only for a "multiple" group; in a single-choice
// group their contents must not hold back the save.
std::vector<fw::FormField*> OptionGroupWidget::getFieldsForValidation(const QString& type)
{
    std::vector<fw::FormField*> fields{&titleField, &descField, &selectionTypeField};
    if (type == QLatin1String("multiple")) {
        fields.push_back(&minSelField);
        fields.push_back(&maxSelField);
    }
    return fields;
}

// The variant's price comes before the product's. A price of 0 or less gives no line at all, and
// 250 gives "PKR 250".
std::optional<QString> LeftPanelProductRow::priceLine() const
{
    const int64_t price = combinedVariant ? combinedVariant->price : product.sellingPrice;
    if (price <= 0)
        return std::nullopt;
    return QStringLiteral("PKR %1").arg(price);
}

// A product "Shirt" with the variant title "Red" is shown as "Shirt - Red". The variant's combined
// title is preferred to its display name. If either half is blank, the other stands alone without
// the dash.
LeftPanelProductRow LeftPanelProductRow::make(const Product& product, std::optional<CombinedVariant> variant)
{
    LeftPanelProductRow row;
    row.displayName = product.productName;
    if (variant) {
        const QString name = product.productName.trimmed();
        const QString label =
            variant->combinedTitle.trimmed().isEmpty() ? variant->displayName.trimmed() : variant->combinedTitle.trimmed();
        if (!name.isEmpty() && !label.isEmpty())
            row.displayName = name + QStringLiteral(" - ") + label;
        else if (!label.isEmpty())
            row.displayName = label;
    }
    row.displayImageUrl = product.firstImage();
    // Lowercased once here, so that the filter only has to lowercase the query. The 0x1F control
    // character between the parts keeps a typed query from matching across the end of one part and
    // the start of the next.
    row.searchKey = row.displayName.toLower() + QChar(0x1F) + product.code.toLower() + QChar(0x1F)
        + (variant ? variant->productCode.toLower() : QString());
    row.product = product;
    // The variant may be moved only now, after the label and the search key have been read from
    // it.
    row.combinedVariant = std::move(variant);
    return row;
}

// Only stores what it is given; the fields, rows and products come with onInit.
AddUpdateOptionGroupWithItemsWebController::AddUpdateOptionGroupWithItemsWebController(
    std::shared_ptr<OptionGroupCatalogue> catalogue, std::shared_ptr<OptionItemPopupOpener> popups, QString productId,
    std::optional<OptionGroup> group, Business biz, OptionGroupPlace where)
    : editingGroup(std::move(group)),
      business(std::move(biz)),
      currentProductId(std::move(productId)),
      place(where),
      m_catalogue(std::move(catalogue)),
      m_popups(std::move(popups))
{}

AddUpdateOptionGroupWithItemsWebController::~AddUpdateOptionGroupWithItemsWebController() = default;

// The fields are ready when this returns, while the products arrive later by a task of their own,
// so a slow catalogue does not hold up the editor.
void AddUpdateOptionGroupWithItemsWebController::onInit()
{
    isRequired.set(editingGroup ? editingGroup->isRequired : false);
    selectionType.set(editingGroup ? editingGroup->selectionType : QStringLiteral("single"));
    loadAllFields();
    fw::spawn(loadProductsForLeftPanel(), QStringLiteral("optionGroup.products"));
}

void AddUpdateOptionGroupWithItemsWebController::loadAllFields()
{
    isLoadingFields.set(true);
    // Built aside and moved into groupFields only when the rules are in place. Methods that may
    // run earlier test groupFields for null.
    auto fields = std::make_unique<OptionGroupWidget>(place);
    for (fw::FormField* f :
         {&fields->titleField, &fields->descField, &fields->selectionTypeField, &fields->minSelField, &fields->maxSelField})
        f->setRequired(true, kRequired);
    // Counts are typed as digits only, up to the largest number the group takes.
    for (fw::FormField* f : {&fields->minSelField, &fields->maxSelField}) {
        typed::makeCountField(*f, optionCountRule());
        f->addFormatter(kit::asFieldFormatter(*f, kit::InputType::maxValueFilter(double(kMaxValue), false, 0)));
    }
    groupFields = std::move(fields);
    std::vector<OptionItemWidget> rows;
    // The rows work on copies, so editingGroup keeps its original options throughout the editing.
    if (editingGroup)
        for (size_t i = 0; i < editingGroup->options.size(); ++i)
            rows.push_back(makeRow(copyOf(editingGroup->options[i]), int(i)));
    optionItems.set(std::move(rows));
    // Has to come after both the group's fields and the rows exist, since it fills the texts of
    // both.
    setValues();
    isLoadingFields.set(false);
}

// Takes the registered texts of the given position and sets the rules, but does not fill in the
// texts. The quantity field is not registered: it belongs to the row and travels with it.
OptionItemWidget AddUpdateOptionGroupWithItemsWebController::makeRow(OptionItem item, int index) const
{
    OptionItemWidget row;
    row.item = std::move(item);
    row.index = index;
    takeRegisteredFields(row, index);
    typed::makeCountField(*row.itemQuantityField, optionCountRule());
    return row;
}

// Used for a new row and again when a row moves to another position. The rules are set each time
// because fetching a registered text drops them.
void AddUpdateOptionGroupWithItemsWebController::takeRegisteredFields(OptionItemWidget& row, int index) const
{
    row.itemNameField = registeredText(place.itemFieldName("itemName_", index))->sharedField();
    row.itemDescField = registeredText(place.itemFieldName("itemDesc_", index))->sharedField();
    row.itemPriceField = registeredText(place.itemFieldName("itemPrice_", index))->sharedField();
    row.itemNameField->setRequired(true, kRequired);
    row.itemPriceField->setRequired(true, kRequired);
    typed::makeAmountField(*row.itemPriceField, optionPriceRule());
}

// Copies from the item to the texts; updateOptionItemFromFields goes the other way. A registered
// text may still hold what an earlier row left, so a new row has to pass through here.
void AddUpdateOptionGroupWithItemsWebController::fillRowFields(OptionItemWidget& row) const
{
    row.itemNameField->text.set(row.item.displayTitle());
    row.itemPriceField->text.set(priceText(row.item.price));
    row.itemDescField->text.set(row.item.description);
    row.itemQuantityField->text.set(QString::number(row.item.quantity));
}

// A new group starts with blank texts, "Single Select" and both counts at "0". When editing, each
// type other than "single" is shown as "Multi Select".
void AddUpdateOptionGroupWithItemsWebController::setValues()
{
    if (!groupFields)
        return;
    const bool editing = editingGroup.has_value();
    groupFields->titleField.text.set(editing ? editingGroup->title : QString());
    groupFields->descField.text.set(editing ? editingGroup->description : QString());
    groupFields->selectionTypeField.text.set(editing && editingGroup->selectionType != QLatin1String("single")
                                                 ? QStringLiteral("Multi Select")
                                                 : QStringLiteral("Single Select"));
    groupFields->minSelField.text.set(editing ? QString::number(editingGroup->minSelection) : QStringLiteral("0"));
    groupFields->maxSelField.text.set(editing ? QString::number(editingGroup->maxSelection) : QStringLiteral("0"));
    optionItems.update([this](std::vector<OptionItemWidget>& rows) {
        for (OptionItemWidget& row : rows)
            fillRowFields(row);
    });
}

QCoro::Task<void> AddUpdateOptionGroupWithItemsWebController::refreshProducts()
{
    co_await loadProductsForLeftPanel();
}

// Reads the business's products and turns them into panel rows. A blank business id ends it before
// anything is requested.
QCoro::Task<void> AddUpdateOptionGroupWithItemsWebController::loadProductsForLeftPanel()
{
    const QString businessId = business.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    // Each load takes a ticket, and a newer load makes the older ticket stale. The stale one
    // returns without touching the rows or the loading flag, which by then belong to the newer
    // load.
    auto ticket = m_listGuard.next();
    isLoadingLeftPanelProducts.set(true);
    auto request = m_catalogue->products(businessId);
    std::optional<std::vector<Product>> loaded = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoadingLeftPanelProducts.set(false);
    // A failed load keeps the rows already shown instead of emptying the panel.
    if (!loaded)
        co_return;
    std::vector<Product> products;
    const QString self = currentProductId.trimmed();
    // Reservation deals, products with fixed items, those of type "CP" and the product being
    // edited are not offered as options. A product not yet saved has no id, so the last test is
    // skipped for it.
    for (Product& p : *loaded)
        if (!p.isReservationDeal && p.fixedItems.empty() && p.productType != QLatin1String("CP")
            && (self.isEmpty() || p.id != self))
            products.push_back(std::move(p));
    // Newest first; the stable sort keeps the catalogue's order among products of the same date.
    std::stable_sort(products.begin(), products.end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    std::vector<LeftPanelProductRow> rows;
    rows.reserve(products.size());
    // A product with variations gives one row for each combined variant and none for itself: one
    // plain product and one with three variants make four rows.
    for (const Product& p : products) {
        if (!p.hasCatalogVariations())
            rows.push_back(LeftPanelProductRow::make(p, std::nullopt));
        else
            for (const CombinedVariant& v : p.variations.combinedVariants)
                rows.push_back(LeftPanelProductRow::make(p, v));
    }
    leftPanelProducts.set(std::move(rows));
}

// A blank query shows every row; otherwise the query must occur somewhere in the row's name or one
// of its codes.
bool AddUpdateOptionGroupWithItemsWebController::isShownInLeftPanel(const LeftPanelProductRow& row) const
{
    const QString query = leftPanelSearchQuery.value().trimmed().toLower();
    return query.isEmpty() || row.searchKey.contains(query);
}

// Changes the stored type and the text shown together. The stored type decides which fields are
// validated, while the text only has to satisfy the required rule.
void AddUpdateOptionGroupWithItemsWebController::updateSelectionType(const QString& type)
{
    selectionType.set(type);
    if (groupFields)
        groupFields->selectionTypeField.text.set(type == QLatin1String("single") ? QStringLiteral("Single Select")
                                                                                 : QStringLiteral("Multi Select"));
}

// Builds the item the pop-up opens with when a product is picked. Nothing is added to the group
// yet.
OptionItem AddUpdateOptionGroupWithItemsWebController::proposedItem(const LeftPanelProductRow& row)
{
    const Product& p = row.product;
    std::optional<CombinedVariant> variant = row.combinedVariant;
    // A row without a variant, on a product that has variations, stands for its first variant.
    // front() needs at least one there, so hasCatalogVariations must imply a list that is not
    // empty.
    if (!variant && p.hasCatalogVariations())
        variant = p.variations.combinedVariants.front();
    OptionItem item = OptionItem::empty();
    if (variant) {
        // A variant is linked by both ids: product "p1" with variant "v2" gives "p1_v2".
        item.productId = p.id + QStringLiteral("_") + variant->id;
        item.name = LeftPanelProductRow::make(p, variant).displayName;
        item.price = variant->price;
        item.quantity = variant->selectedQuantity.value();
    } else {
        item.productId = p.id;
        item.name = p.productName;
        item.price = p.sellingPrice;
        item.quantity = p.selectedQuantity.value();
    }
    item.displayName = item.name;
    item.description = p.description;
    // A product without an original price above 0 takes the item's price, already set above, so
    // this has to follow it.
    item.originalPrice = p.originalPrice > 0 ? p.originalPrice : item.price;
    item.imageUrl = p.firstImage();
    item.isFree = item.price == 0;
    item.inventoryType = OptionItem::inventoryTypeFor(variant.has_value(), p.productType);
    return item;
}

QCoro::Task<void> AddUpdateOptionGroupWithItemsWebController::openOptionItemCenterPopup(std::optional<LeftPanelProductRow> row,
                                                                                        std::optional<int> editIndex)
{
    // An index outside the list does not count as editing: with a row given it leads to adding
    // that product, and without one nothing happens.
    const bool editing = editIndex && *editIndex >= 0 && size_t(*editIndex) < optionItems.size();
    if (!editing && !row)
        co_return;
    // The pop-up gets a copy, so cancelling it leaves the row unchanged.
    OptionItem item = editing ? copyOf(optionItems.at(size_t(*editIndex)).item) : proposedItem(*row);
    auto opened = m_popups->open(item, item.productId, editing ? editIndex : std::nullopt);
    std::optional<OptionItemPopupValue> value = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!value)
        co_return;
    if (editing)
        updateOptionItem(*editIndex, *value);
    else
        addOptionItem(item, *value);
}

// Takes only the product link and the inventory type from the proposed item; everything else comes
// from what the pop-up returned.
void AddUpdateOptionGroupWithItemsWebController::addOptionItem(const OptionItem& proposed, const OptionItemPopupValue& value)
{
    OptionItem item = OptionItem::empty();
    // Each option has its own id, also when one product is offered twice; productId links it.
    item.id = AppUtils::newLocalTempKey();
    item.productId = proposed.productId;
    item.name = value.name;
    item.displayName = value.displayName.value_or(value.name);
    item.description = value.description;
    item.price = value.price;
    item.quantity = value.quantity;
    // A flag given by the pop-up decides; without one the option is free exactly when its price is
    // 0.
    item.isFree = value.isFree.value_or(value.price == 0);
    item.isAvailable = value.isAvailable;
    item.originalPrice = value.price >= 1 ? value.price : 0;
    item.inventoryType = proposed.inventoryType;
    // Both the order index and the row's position are the size before the append: with three rows
    // present the new one gets 3.
    item.orderIndex = int64_t(optionItems.size());
    OptionItemWidget row = makeRow(std::move(item), int(optionItems.size()));
    fillRowFields(row);
    optionItems.append(std::move(row));
}

// Checks the index again because the list may have changed while the pop-up was open. The item's
// id and product link are left alone, so it remains the same option.
void AddUpdateOptionGroupWithItemsWebController::updateOptionItem(int index, const OptionItemPopupValue& value)
{
    if (index < 0 || size_t(index) >= optionItems.size())
        return;
    optionItems.update([&](std::vector<OptionItemWidget>& rows) {
        OptionItemWidget& row = rows[size_t(index)];
        row.item.name = value.name;
        row.item.displayName = value.displayName.value_or(value.name);
        row.item.description = value.description;
        row.item.price = value.price;
        // Without a flag from the pop-up, a price of 0 makes the option free, and any other price
        // leaves the flag as it was.
        if (value.price == 0)
            row.item.isFree = true;
        row.item.isAvailable = value.isAvailable;
        if (value.isFree)
            row.item.isFree = *value.isFree; // a given flag decides over the price rule
        row.item.quantity = value.quantity;
        fillRowFields(row);
    });
}

QCoro::Task<void> AddUpdateOptionGroupWithItemsWebController::deleteOptionItem(int index)
{
    if (index < 0 || size_t(index) >= optionItems.size())
        co_return;
    auto asked = m_popups->confirmDelete();
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asked));
    // The index is tested a second time because rows may have gone while the question was on
    // screen.
    if (!yes || size_t(index) >= optionItems.size())
        co_return;
    const int selected = selectedItemIndex.value();
    // Taken before the row is erased, since it names the last position, whose fields are removed
    // further down.
    const int before = int(optionItems.size());
    optionItems.update([this, index](std::vector<OptionItemWidget>& rows) {
        rows.erase(rows.begin() + index);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].index = int(i);
            rows[i].item.orderIndex = int64_t(i);
        }
        // The texts are registered by position: each row that moved up takes the fields of its
        // new position, with what it held, so no row keeps fields of a name about to go.
        for (size_t i = size_t(index); i < rows.size(); ++i) {
            OptionItemWidget& row = rows[i];
            // The texts are copied out first, because takeRegisteredFields replaces the row's
            // field pointers and the old texts could no longer be reached through them.
            const QString name = row.itemNameField->text.value();
            const QString desc = row.itemDescField->text.value();
            const QString price = row.itemPriceField->text.value();
            takeRegisteredFields(row, int(i));
            row.itemNameField->text.set(name);
            row.itemDescField->text.set(desc);
            row.itemPriceField->text.set(price);
        }
    });
    // The last position is no longer taken: its fields go, by their exact names (a removal by
    // part would take item 10's along with item 1's).
    auto& registry = FormFieldConstants::instance();
    for (const char* field : {"itemName_", "itemDesc_", "itemPrice_"}) {
        const QString name = place.itemFieldName(field, before - 1);
        // Disposed while the registry still holds it, as it is looked up there by name; only then
        // are the text and its form key removed.
        TextEditingControllerHelper::safeDispose(registry.textControllers.value(name));
        registry.textControllers.remove(name);
        registry.formKeys.remove(name);
    }
    if (selected == index)
        clearSelectedItem();
}

// An index of -1 stands for no item selected.
void AddUpdateOptionGroupWithItemsWebController::clearSelectedItem()
{
    selectedItemIndex.set(-1);
    selectedItemIndex.refresh();
}

// Checks the group's own fields, then that there is at least one option, then each row. Returns
// false at the first stage that fails, and getOptionGroup is meant to be called only after true.
bool AddUpdateOptionGroupWithItemsWebController::validateAndSave()
{
    if (!groupFields) {
        SnackBarHelper::error(QStringLiteral("Option group fields not initialized"));
        return false;
    }
    bool ok = true;
    // validate stands before the && so that it runs for every field; with ok first, the fields
    // after a failure would show no message.
    for (fw::FormField* f : groupFields->getFieldsForValidation(selectionType.value()))
        ok = f->validate() && ok;
    if (!ok)
        return false;
    if (optionItems.empty()) {
        SnackBarHelper::error(QStringLiteral("Please add at least one option item"));
        return false;
    }
    for (size_t i = 0; i < optionItems.size(); ++i) {
        const OptionItemWidget& row = optionItems.at(i);
        const bool nameOk = row.itemNameField->validate();
        const bool priceOk = row.itemPriceField->validate();
        const bool quantityOk = row.itemQuantityField->validate();
        // Stops at the first wrong row. The rows before it have already been written into their
        // items, which does no more than an unchanged second attempt would.
        if (!nameOk || !priceOk || !quantityOk) {
            SnackBarHelper::error(QStringLiteral("Please input and then proceed"));
            return false;
        }
        updateOptionItemFromFields(int(i));
    }
    return true;
}

// Writes the typed name to displayName only, so the item's own name stays as it was. An empty
// quantity becomes 0, and a refused one keeps the old number.
void AddUpdateOptionGroupWithItemsWebController::updateOptionItemFromFields(int index)
{
    if (index < 0 || size_t(index) >= optionItems.size())
        return;
    optionItems.update([index](std::vector<OptionItemWidget>& rows) {
        OptionItemWidget& row = rows[size_t(index)];
        row.item.displayName = row.itemNameField->text.value().trimmed();
        row.item.description = row.itemDescField->text.value().trimmed();
        row.item.quantity = readOr(typed::readCount(row.itemQuantityField->text.value(), optionCountRule()), row.item.quantity);
        const int64_t price = readOr(typed::readAmount(row.itemPriceField->text.value(), optionPriceRule()), row.item.price);
        // A price typed as 0 makes the option free, and a price typed above 0 charges it: an option
        // made free by its old price of 0 would otherwise sell for nothing at its new price. An
        // unchanged price keeps its explicit flag (the pop-up's "Is Free" decides there).
        if (price != row.item.price) {
            row.item.price = price;
            row.item.isFree = price == 0;
        }
    });
}

// Builds a new group from the current state and leaves editingGroup unchanged. The title,
// description and counts are read from the fields, the options from the items.
OptionGroup AddUpdateOptionGroupWithItemsWebController::getOptionGroup() const
{
    if (!groupFields)
        return OptionGroup::empty();
    OptionGroup g;
    // A group without an id gets a new temporary key on each call, so two calls for the same new
    // group return different ids.
    g.id = editingGroup && !editingGroup->id.isEmpty() ? editingGroup->id : AppUtils::newLocalTempKey();
    g.title = groupFields->titleField.text.value().trimmed();
    g.description = groupFields->descField.text.value().trimmed();
    g.isRequired = isRequired.value();
    g.selectionType = selectionType.value();
    const bool multiple = g.selectionType == QLatin1String("multiple");
    // A single-choice group gets 0 for both counts, even if numbers were typed before the type was
    // switched.
    g.minSelection = multiple ? countOrZero(groupFields->minSelField.text.value()) : 0;
    g.maxSelection = multiple ? countOrZero(groupFields->maxSelField.text.value()) : 0;
    g.orderIndex = editingGroup ? editingGroup->orderIndex : 0;
    for (const OptionItemWidget& row : optionItems)
        g.options.push_back(copyOf(row.item));
    // A hidden group stays hidden: editing its items does not publish it.
    g.isVisible = editingGroup ? editingGroup->isVisible : true;
    return g;
}

// ---- the option item popup ------------------------------------------------------------------

OptionItemPopupInput OptionItemPopupInput::from(const OptionItem& item)
{
    OptionItemPopupInput in;
    in.displayName = item.displayTitle();
    // A price of -1 leaves the box empty, 0 and other prices below 1 show "0", and 250 shows
    // "250".
    in.price = item.price >= 1 ? QString::number(item.price) : item.price == -1 ? QString() : QStringLiteral("0");
    in.description = item.description;
    // A quantity below 1 opens as "1", the smallest that check accepts.
    in.quantity = item.quantity >= 1 ? QString::number(item.quantity) : QStringLiteral("1");
    in.isAvailable = item.isAvailable;
    in.isFree = item.isFree;
    return in;
}

// Returns either the message for the first failing field, in the order name, price, quantity, or
// the finished value. The caller has to look at which of the two the variant holds.
std::variant<QString, OptionItemPopupValue> OptionItemPopupInput::check(const OptionItem& item) const
{
    // A number too long for 64 bits reads as 0, as an unreadable one does.
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("Display name is required");
    const QString priceText = price.trimmed();
    if (priceText.isEmpty())
        return QStringLiteral("Price is required");
    // Read as typed: "12.50" or "12a" is refused, never stripped to 1250 nor read as a free 0.
    typed::AmountRule priceRule;
    priceRule.most = AddUpdateOptionGroupWithItemsWebController::kMaxValue;
    const std::optional<int64_t> priceRead = typed::readAmount(priceText, priceRule).value;
    if (!priceRead)
        return QStringLiteral("Please enter a valid price.");
    const int64_t priceValue = *priceRead;
    const QString quantityText = quantity.trimmed();
    if (quantityText.isEmpty())
        return QStringLiteral("Quantity is required");
    // A count as typed: "2.5", a sign or a number too long is refused, never read as 25 or 0.
    const std::optional<int64_t> quantityRead = typed::readCount(quantityText, optionCountRule()).value;
    // Here 0 is refused as well, unlike the group's counts: "0" and "2.5" both give this message,
    // and "1" passes.
    if (!quantityRead || *quantityRead < 1)
        return QStringLiteral("Quantity must be at least 1");
    const int64_t quantityValue = *quantityRead;
    OptionItemPopupValue value;
    // The item's own name is passed through unchanged; what was typed goes to displayName alone.
    value.name = item.name;
    value.displayName = name;
    value.description = description.trimmed();
    value.price = priceValue;
    value.quantity = quantityValue;
    value.isAvailable = isAvailable;
    // Always set here, so addOptionItem and updateOptionItem follow this flag and not the price: a
    // price of 0 with the flag off is stored as not free.
    value.isFree = isFree;
    return value;
}

// Editing an item named "Cola" gives "Edit option item - Cola"; a blank name leaves out the dash
// and what follows.
QString OptionItemPopupInput::title(const OptionItem& item, bool editing)
{
    QString text = editing ? QStringLiteral("Edit option item") : QStringLiteral("Add option item");
    if (!item.name.trimmed().isEmpty())
        text += QStringLiteral(" - ") + item.name.trimmed();
    return text;
}
