/*
 * Fills the product form from a product record and keeps its fields, variation cards, option
 * groups, ingredient lists and images in step as the user edits. The constructor sets up field
 * rules and listeners, setValues spreads the record over them, and showHideDataForType then
 * derives which sections show from the type, the variation flag and the product's own groups.
 * Variation cards and the record's combined variants are paired by position, so code that adds or
 * removes one has to treat the other likewise. Actions that open a picker or a question wait for
 * the answer and then look up their target again, because the lists may have changed meanwhile.
 */
#include "app/modules/product_editor/shared/controllers/create_update_product_web_controller.h"

#include "app/custom_widgets/fields/input_type.h"
#include "app/base/date_pattern.h"
#include "app/core/constants/form_field_constants.h"
#include "app/core/utils/business_date_time.h"
#include "app/base/typed_value.h"
#include "app/modules/product_editor/shared/controllers/reservation_rules_controller.h"
#include "app/modules/product_editor/shared/controllers/time_deal_schedule_controller.h"
#include "app/modules/product_editor/shared/controllers/catalogue_read.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/modules/product_editor/shared/controllers/select_raw_materials_web_popup_controller.h"

#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QDate>

#include <algorithm>
#include <QtCore/QTimeZone>

namespace {

// The year-first form in which expiry days are put into the date fields; the separate shown fields
// carry the same day as dd-MM-yyyy.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Only digits get in as the user types, and a keystroke that would go past the largest number
// the form takes is refused, the field keeping its text.
void typeDigitsUpToMax(fw::FormField& field)
{
    field.addFormatter(kit::asFieldFormatter(
        field, kit::InputType::maxValueFilter(double(CreateUpdateProductWebController::kMaxPrice), false, 0)));
}

// A price is whole rupees: only digits can be typed, and a text that holds anything else anyway
// (set from a stored record) is refused by Save with a message rather than read loosely; one
// above the largest price is refused, not cut.
void shapeAsAmount(fw::FormField& field)
{
    typed::makeAmountField(field, {.most = CreateUpdateProductWebController::kMaxPrice});
    typeDigitsUpToMax(field);
}

// `below` is the smallest value worth showing; anything less gives an empty text. With 0 a stored
// -1 shows blank and 0 shows "0"; with 1 a stored 0 shows blank too.
QString amountText(int64_t value, int64_t below)
{
    return value < below ? QString() : QString::number(value);
}

// Reads a price text for the discount display, giving nothing when the text does not read as an
// amount.
std::optional<int64_t> parseWhole(const QString& text)
{
    // Negative numbers are let through at this point, so it is formatDiscountPercentDisplay that
    // decides on them: its check that the original is above 0 turns a negative original away.
    typed::AmountRule signedWhole;
    signedWhole.allowNegative = true;
    return typed::readAmount(text, signedWhole).value;
}

// The day is worked out by BusinessDateTime and not by the moment's own date(), as the same
// instant can fall on different calendar days in different time zones.
QString businessDayText(const QDateTime& moment)
{
    return BusinessDateTime::dateOf(moment).toString(kDateFormat);
}

} // namespace

// ---------------------------------------------------------------------------------------------

std::vector<fw::FormField*> ProductVariationValueWidget::getFieldsForValidation(const ProductFieldRules& rules)
{
    // A field is enforced when it is both available and required. A missing rule, or a rule with
    // that flag unset, counts as not required, so without any rules the result holds just the
    // name, the price and the low inventory alert.
    auto enforced = [&rules](const char* key, bool availableFallback) {
        const auto it = rules.constFind(QString::fromLatin1(key));
        const bool available = it == rules.cend() ? availableFallback : it->isAvailable.value_or(availableFallback);
        const bool required = it == rules.cend() ? false : it->isRequired.value_or(false);
        return available && required;
    };
    // The size name and the price are checked whatever the rules say; the others join by rule.
    std::vector<fw::FormField*> fields{&displayNameField, &priceField};
    const std::pair<const char*, fw::FormField*> optional[] = {
        {"PRODUCT_VARIATION_FILED_DESCRIPTION", &descriptionField},
        {"PRODUCT_VARIATION_FILED_PRODUCT_CODE", &productCodeField},
        {"PRODUCT_VARIATION_FILED_PRODUCT_BARCODE", &barCodeField},
        {"PRODUCT_VARIATION_FILED_PRODUCT_BATCH_NUMBER", &batchNumberField},
        {"PRODUCT_VARIATION_FILED_PRODUCT_SHELF_NUMBER", &shelfNumberField},
        {"PRODUCT_VARIATION_FILED_PRODUCT_EXPIRY_DATE", &expiryDateField},
    };
    // The description, at position 0, counts as available unless a rule says otherwise, while the
    // rest need a rule that makes them available. A rule with just "required" set therefore
    // enforces the description but not the bar code.
    for (size_t i = 0; i < std::size(optional); ++i)
        if (enforced(optional[i].first, i == 0))
            fields.push_back(optional[i].second);
    // The call changes the fields as well as listing them: the ones collected so far are marked
    // required. The low inventory alert has to be added after this loop, or it would be marked
    // too.
    for (fw::FormField* f : fields)
        f->setRequired(true, QStringLiteral("This field is required"));
    // Never required, but a count typed as "2.5" or "-3" is refused rather than saved as another.
    fields.push_back(&lowInventoryAlertField);
    return fields;
}

// Names a field by its address, so the pointer must be to one of this card's own fields. A pointer
// to another field, or null, gives the card's key, which still leads to the right card.
QString ProductVariationValueWidget::fieldName(const fw::FormField* field) const
{
    const std::pair<const fw::FormField*, const char*> names[] = {
        {&displayNameField, "displayNameField"},     {&priceField, "priceField"},
        {&originalPriceField, "originalPriceField"}, {&descriptionField, "descriptionField"},
        {&productCodeField, "productCodeField"},     {&barCodeField, "barCodeField"},
        {&batchNumberField, "batchNumberField"},     {&shelfNumberField, "shelfNumberField"},
        {&expiryDateField, "expiryDateField"},       {&lowInventoryAlertField, "lowInventoryAlertField"},
    };
    for (const auto& [f, name] : names)
        if (f == field)
            return QString::fromLatin1(name);
    return cardKey;
}

// ---------------------------------------------------------------------------------------------

fw::FormField& CreateUpdateProductWebController::registeredField(const char* name)
{
    // Takes a field from the shared registry under this form's prefix and brings it back to a
    // neutral state. The constructor's initialiser list calls this, so the members used here,
    // m_registeredFields above all, have to be declared before the field references or they would
    // be used before they are constructed.
    const QString full = kFieldOwner + QString::fromLatin1(name);
    auto& registry = FormFieldConstants::instance();
    auto controller = registry.getController(full);
    fw::FormField& field = controller->field();
    // The same name is taken again by the next form: its rules are set anew below, not stacked.
    field.resetRules();
    field.clearError();
    field.enabled.set(true);
    field.visible.set(true);
    // The closure holds the controller by shared pointer, so the field it checks lives as long as
    // the key keeps the closure.
    registry.getFormKey(full)->attach([controller] { return controller->field().check(); });
    // Keeping the controller here keeps the returned reference valid. Moving the pointer does not
    // move the field, which belongs to the object pointed to.
    m_registeredFields.push_back(std::move(controller));
    return field;
}

// Sets up what does not depend on the record: choices, rules, formatters and listeners. The
// product, the business and the rules that vary come in with setValues.
CreateUpdateProductWebController::CreateUpdateProductWebController(std::shared_ptr<ProductFormEnvironment> environment, Args args)
    : productNameField(registeredField("productNameField")),
      productDescriptionField(registeredField("productDescriptionField")),
      productCategoryField(registeredField("productCategoryField")),
      productStatusField(registeredField("productStatusField")),
      productTypeField(registeredField("productTypeField")),
      productPriceField(registeredField("productPriceField")),
      productOriginalPriceField(registeredField("productOriginalPriceField")),
      productCodeField(registeredField("productCodeField")),
      productBarCodeField(registeredField("productBarCodeField")),
      productBatchNumberField(registeredField("productBatchNumberField")),
      productShelfNumberField(registeredField("productShelfNumberField")),
      productLowInventoryAlertField(registeredField("productLowInventoryAlertField")),
      productExpiryDateField(registeredField("productExpiryDateField")),
      m_env(std::move(environment)),
      m_args(std::move(args))
{
    // A field taken over from an earlier form starts empty until setValues fills it.
    for (const auto& registered : m_registeredFields)
        registered->field().text.set({});
    // Raw material ("RM") is not among the choices offered here, though labelForProductType and
    // showHideDataForType handle a product that has that type.
    productTypes = {DropDown(), DropDown()};
    productTypes[0].id = QStringLiteral("G");
    productTypes[0].label = QStringLiteral("General");
    productTypes[1].id = QStringLiteral("CP");
    productTypes[1].label = QStringLiteral("Composite Product");
    productStatuses = {DropDown(), DropDown()};
    productStatuses[0].id = QStringLiteral("01");
    productStatuses[0].label = QStringLiteral("Active");
    productStatuses[1].id = QStringLiteral("02");
    productStatuses[1].label = QStringLiteral("In Active");

    const QString required = QStringLiteral("This field is required");
    productNameField.setRequired(true, required);
    productNameField.addFormatter(fw::formatters::maxLength(100));
    productCategoryField.setRequired(true, required);
    productStatusField.setRequired(true, required);
    productTypeField.setRequired(true, required);
    productPriceField.setRequired(true, required);
    shapeAsAmount(productPriceField);
    shapeAsAmount(productOriginalPriceField);
    // The alert is a count, not an amount, so it gets the count rule and then the same digit
    // filter as the prices.
    typed::makeCountField(productLowInventoryAlertField);
    typeDigitsUpToMax(productLowInventoryAlertField);
    typeDigitsUpToMax(productBarCodeField);
    productCodeField.addFormatter(fw::formatters::maxLength(120));
    productDescriptionField.addFormatter(fw::formatters::maxLength(1000));

    // The percentage depends on both prices, so the same closure listens to both. It reads the
    // texts afresh at each change instead of keeping numbers of its own.
    auto discount = [this] {
        productDiscountPercentText.set(formatDiscountPercentDisplay(parseWhole(productPriceField.text.value()),
                                                                    parseWhole(productOriginalPriceField.text.value())));
    };
    m_listeners += productPriceField.text.subscribe([discount](const QString&) { discount(); });
    m_listeners += productOriginalPriceField.text.subscribe([discount](const QString&) { discount(); });
    m_listeners += productNameField.text.subscribe([this](const QString& t) { onProductNameChanged(t); });
    // A product with variations shows its own option groups section just while it has such groups,
    // so adding the first or deleting the last has to recompute what is visible.
    m_listeners += productOptionGroups.subscribe([this](const auto&) { showHideDataForType(); });
    // Both controllers are given the address of a member of this form. The rules and the schedule
    // must therefore be replaced by assigning to those members, followed by load() on the
    // controller.
    reservationRulesController = std::make_shared<ReservationRulesController>(&reservationRules);
    timeDealScheduleController = std::make_shared<TimeDealScheduleController>(&timeDealSchedule);
}

CreateUpdateProductWebController::~CreateUpdateProductWebController() = default;

// Takes the option group fields off the registry and leaves the form's own fields there. The base
// class's onClose runs last, after this clean-up.
void CreateUpdateProductWebController::onClose()
{
    // The option-group editor names its fields "_OptionGroupCard…" and "_OptionItemCard…" by the
    // group's place in this form; they are this form's, disposed here and taken off the registry.
    auto& registry = FormFieldConstants::instance();
    // The marks are searched for anywhere in the name, as other text comes before them.
    const auto ours = [](const QString& name) {
        return name.contains(QLatin1String("_OptionGroupCard")) || name.contains(QLatin1String("_OptionItemCard"));
    };
    for (const QString& name : registry.getAllControllerKeys())
        if (ours(name)) {
            // Disposing comes before removing: the controller is looked up by name in the map, and
            // after the removal that lookup would find nothing.
            TextEditingControllerHelper::safeDispose(registry.textControllers.value(name));
            registry.textControllers.remove(name);
        }
    for (const QString& name : registry.getAllFormKeyNames())
        if (ours(name))
            registry.formKeys.remove(name);
    // The product's own fields stay registered for the next form, which fills them anew.
    fw::Controller::onClose();
}

// Looks up one flag of a rule: availability when `available` is true, otherwise whether the field
// is required. The fallback answers in two cases, when there is no rule for the key and when the
// rule leaves that flag unset.
bool CreateUpdateProductWebController::ruleFlag(const QString& key, bool available, bool fallback) const
{
    const auto it = productFormFields.constFind(key);
    if (it == productFormFields.cend())
        return fallback;
    return (available ? it->isAvailable : it->isRequired).value_or(fallback);
}

// Reads productFormFields, so the rules must be in place first; setValues fetches them just before
// the call. The code field is handled apart because its visibility does not depend on a rule,
// which keeps it out of ruleBoundFields.
void CreateUpdateProductWebController::applyFieldRules()
{
    // An optional field is required (and shows the mark) only where the rules ask for it.
    const QString required = QStringLiteral("This field is required");
    productCodeField.setRequired(ruleFlag(QStringLiteral("PRODUCTS_FILED_CODE"), false, false), required);
    for (const RuleBoundField& f : ruleBoundFields())
        f.field->setRequired(ruleFlag(QString::fromLatin1(f.ruleKey), false, false), required);
}

// Ties each rule key to its field and to the name the field is registered under. The keys are
// matched as plain text, so their spelling, "FILED" included, has to stay as the rules have it.
std::array<CreateUpdateProductWebController::RuleBoundField, 4> CreateUpdateProductWebController::ruleBoundFields()
{
    return {{
        {"PRODUCTS_FILED_BARCODE", &productBarCodeField, "productBarCodeField"},
        {"PRODUCTS_FILED_BATCH_NUMBER", &productBatchNumberField, "productBatchNumberField"},
        {"PRODUCTS_FILED_SHELF_NUMBER", &productShelfNumberField, "productShelfNumberField"},
        {"PRODUCTS_FILED_EXPIRY_DATE", &productExpiryDateField, "productExpiryDateField"},
    }};
}

bool CreateUpdateProductWebController::showsCodeField() const
{
    // Always part of the price-and-code block, whatever the rules say of its availability.
    return !cbDoesProductContainVariation.value();
}

// Unlike the other optional fields, the description is shown when no rule mentions it, and it
// stays in view when the product has variations.
bool CreateUpdateProductWebController::showsDescriptionField() const
{
    return ruleFlag(QStringLiteral("PRODUCTS_FILED_DESCRIPTION"), true, true);
}

// Without a rule that makes it available the field is hidden. It is hidden too when the product
// has variations, as each card then carries its own such fields.
bool CreateUpdateProductWebController::showsOptionalField(const QString& ruleKey) const
{
    return ruleFlag(ruleKey, true, false) && !cbDoesProductContainVariation.value();
}

// A field that is not shown is not enforced, whatever its rule says: the user could not fill it
// in, and Save would be blocked by something out of sight. A required bar code thus stops counting
// once the product has variations.
bool CreateUpdateProductWebController::enforced(const QString& key) const
{
    return showsOptionalField(key) && ruleFlag(key, false, false);
}

// The alert makes sense where the business keeps stock, and with variations it moves to the cards;
// see showsVariationLowInventoryAlert.
bool CreateUpdateProductWebController::showProductLevelLowInventoryAlertField() const
{
    return m_env->inventoryCheckEnabled(business) && !cbDoesProductContainVariation.value();
}

bool CreateUpdateProductWebController::showsVariationField(const QString& ruleKey) const
{
    // The code has no availability of its own: it is always on the card. Every other field shows
    // only where the rules make it available.
    const bool byDefault = ruleKey == QLatin1String("PRODUCT_VARIATION_FILED_PRODUCT_CODE");
    return ruleFlag(ruleKey, true, byDefault);
}

// Goes through showsVariationField first, so a rule that requires a field without making it
// available has no effect, except for the code, which is shown by default.
bool CreateUpdateProductWebController::requiresVariationField(const QString& ruleKey) const
{
    return showsVariationField(ruleKey) && ruleFlag(ruleKey, false, false);
}

// No field rule is asked here; the business's inventory check alone decides.
bool CreateUpdateProductWebController::showsVariationLowInventoryAlert() const
{
    return m_env->inventoryCheckEnabled(business);
}

// Gives the discount as a whole percentage, or an empty text when there is none to show.
QString CreateUpdateProductWebController::formatDiscountPercentDisplay(std::optional<int64_t> selling,
                                                                       std::optional<int64_t> original)
{
    // A missing price, an original of 0 or less, or a selling price not below the original means
    // no discount. This also keeps the division below from dividing by 0.
    if (!selling || !original || *original <= 0 || *selling >= *original)
        return {};
    // (original - selling) / original * 100, rounded half away from zero, in integers.
    const __int128 num = __int128(*original - *selling) * 200 + *original;
    // Adding one original before dividing by two originals does the rounding. For 200 cut to 175
    // the sum is 25 * 200 + 200 = 5200, and 5200 / 400 gives 13 for an exact 12.5. For 300 cut to
    // 200 it is 20300 / 600, which gives 33. The 128-bit type leaves room for the multiplication
    // by 200.
    int64_t percent = int64_t(num / (__int128(*original) * 2));
    // A negative selling price would go past 100: an original of 100 and a selling price of -50
    // come to 150. A tiny discount such as 999 for 1000 rounds to 0 and shows as "0%".
    percent = std::clamp<int64_t>(percent, 0, 100);
    return QString::number(percent) + QStringLiteral("%");
}

// ---- loading ------------------------------------------------------------------------------

void CreateUpdateProductWebController::setValues()
{
    // The flag is down while the record is being spread over the fields and goes up on the last
    // line, when fields, cards and visible sections agree with each other.
    isFormReady.set(false);
    isCreate = m_args.isCreate;
    // The form edits a clone of the product it was given, and later methods write straight into
    // this record.
    product = m_args.product.clone();
    business = m_args.business;
    // The rules have to be read before applyFieldRules and before the cards are built, as both
    // look them up.
    productFormFields = m_env->productFormFields();
    applyFieldRules();
    // A product opened from a backup cannot be edited, whatever the user's rights. Otherwise the
    // right asked for is the one to create or the one to update, depending on how the form was
    // opened.
    fieldsEnabled.set(!m_args.fromBackup && m_env->hasTaskPermission(isCreate ? kCreateTask : kUpdateTask, business));

    productNameField.text.set(product.productName);
    productDescriptionField.text.set(product.description);
    productCategoryField.text.set(product.subCategory.name);
    categoryEmoji.set(product.subCategory.emoji.trimmed());
    productStatusField.text.set(labelForStatus(product.status));
    selectedProductStatus.set(product.status);
    // A price of 0 is a real price and shows as "0", while a negative one means none and shows
    // blank. The original price below needs at least 1 to show, as an original of 0 would give no
    // discount.
    productPriceField.text.set(amountText(product.sellingPrice, 0));
    productOriginalPriceField.text.set(amountText(product.originalPrice, 1));
    productCodeField.text.set(product.code);
    productBarCodeField.text.set(product.barCode);
    productBatchNumberField.text.set(product.batchNumber);
    productShelfNumberField.text.set(product.shelfNumber);
    productLowInventoryAlertField.text.set(amountText(product.lowInventoryAlert, 0));
    // The day is kept in two fields: this one holds it year first, and the next shows it day
    // first. Both must be set together or the user would see another date than the one held.
    productExpiryDateField.text.set(product.hasExpiryDate ? businessDayText(product.expiryDate) : QString());
    productExpiryShownField.text.set(product.hasExpiryDate ? date_pattern::qt(BusinessDateTime::dateOf(product.expiryDate),
                                                                             QStringLiteral("dd-MM-yyyy"))
                                                           : QString());
    // Loading again over a form that had already shown messages must not leave the old ones
    // standing on these fields.
    for (fw::FormField* f : {&productNameField, &productCategoryField, &productPriceField, &productCodeField})
        f->clearError();

    cbTaxApplied.set(product.taxApplied);
    cbSellOnline.set(product.sellOnline);
    cbIsCurrentlyAvailable.set(product.isCurrentlyAvailable);
    cbUsedAsAddOns.set(product.usedAsAddOns);
    cbIsPopular.set(product.isPopular);
    cbSellRawMaterialAsIndividual.set(product.sellRawProductAsIndividual);
    cbIsReservationDeal.set(product.isReservationDeal);
    // A stored deal opens in the reservation layout only for someone who may change deals: without
    // the right it is edited in the product layout, keeping its flag and rules as loaded, rather
    // than in a layout whose Save could only refuse.
    isReservationForm.set(product.isReservationDeal && (isCreate || m_env->hasTaskPermission(kReservationTask, business)));
    cbIsTimeDealProduct.set(product.isTimeDealProduct);
    // Only a reservation deal brings its rules, and only a time deal its schedule: anything else
    // starts from the blank ones, should the user turn it into such a deal.
    if (product.isReservationDeal && product.reservationRules) {
        // Assigned into the member the rules controller points at, so that the load() further down
        // finds the new rules.
        reservationRules = product.reservationRules->clone();
        // A stored day is read either way round and kept year first, as the save sends it; one
        // that reads neither way (or none) opens on today.
        const QDate stored = ReservationRulesController::readReservationDay(reservationRules.reservationDate);
        reservationRules.reservationDate =
            date_pattern::qt(stored.isValid() ? stored : BusinessDateTime::today(), QStringLiteral("yyyy-MM-dd"));
    } else {
        // A new deal starts blank: today, no capacity and no hours until the user sets them.
        reservationRules = ReservationRules::empty();
        reservationRules.reservationDate = date_pattern::qt(BusinessDateTime::today(), QStringLiteral("yyyy-MM-dd"));
        // These lines write over whatever ReservationRules::empty() brings, so that a new deal has
        // no limits or hours the user did not enter.
        reservationRules.maxPartySize = 0;
        reservationRules.timeSlotDuration = 0;
        reservationRules.cancellationDeadlineHours = 0;
        reservationRules.openingTime.clear();
        reservationRules.closingTime.clear();
        reservationRulesController->cbConfigureAdvancedOptions.set(false);
    }
    // Both the flag and a stored schedule are needed; a schedule left on a product that is no
    // longer a time deal is not shown again.
    timeDealSchedule = product.isTimeDealProduct && product.timeDealSchedule ? *product.timeDealSchedule : TimeDealSchedule::empty();
    // The two controllers read the members they point at, so they are loaded after the rules and
    // the schedule have been settled.
    reservationRulesController->load();
    timeDealScheduleController->load();

    productImages.set({product.imageUrls.begin(), product.imageUrls.end()});
    compositeProducts.set(product.compositeProducts);
    productOptionGroups.set(product.optionGroups);
    // Despite its name, this flag says whether the product's own list has option groups; a card
    // keeps its own flag in hasOptionGroups.
    cbDoesVariationHaveOptions.set(!product.optionGroups.empty());
    fixedItems.set(product.fixedItems);
    cbDoesProductContainFixedItems.set(!product.fixedItems.empty());

    // Taken before an empty type is turned into "G" on the next lines, so that what was really
    // stored stays known.
    storedProductType = product.productType;
    if (product.productType.isEmpty())
        product.productType = QStringLiteral("G");
    selectedProductType.set(product.productType);
    productTypeField.text.set(labelForProductType(product.productType));
    // Remembers how the product came in. The checkbox flag below starts out equal to it but
    // follows the user afterwards.
    hadVariationsAtLoad = product.hasCatalogVariations();
    cbDoesProductContainVariation.set(hadVariationsAtLoad);
    // An empty map means that all cards are open, as a card without an entry counts as expanded.
    expandedVariations.set({});
    // Builds the cards from the record just loaded, and needs the field rules to decide whether a
    // card's price is required.
    rebuildVariationWidgets();
    // The listener on the option groups can run this while the type and the variation flag are not
    // settled yet, so it is called again now that they are.
    showHideDataForType();
    isFormReady.set(true);
}

// Works out what is visible from three things alone: the record's type, the variation flag and
// whether the product has groups of its own. Code that changes the type or the variation flag has
// to call this afterwards.
void CreateUpdateProductWebController::showHideDataForType()
{
    const QString type = product.productType;
    const bool variations = cbDoesProductContainVariation.value();
    showSellAsIndividual.set(type == QLatin1String("RM"));
    // More than a display flag: once a catalogue is set, turning this on starts the reading of the
    // raw materials.
    isRawMaterialMode.set(type == QLatin1String("RM"));
    showVariationCheckbox.set(type == QLatin1String("G") || type == QLatin1String("CP"));
    showFixedItemsCheckbox.set(type == QLatin1String("G"));
    // A composite product has its ingredients in one place at a time: in the product's list
    // without variations, on the cards with them. This line and the last one of the method are the
    // two halves of that choice.
    showCompositeProductsList.set(type == QLatin1String("CP") && !variations);
    // A product with sizes may still carry groups of its own (the till offers them with every
    // size): they stay in view, so they can be seen and edited rather than silently kept.
    showOptionGroupsSection.set((type == QLatin1String("G") || type == QLatin1String("CP"))
                                && (!variations || !productOptionGroups.empty()));
    showRawProductsPerVariation.set(type == QLatin1String("CP") && variations);
}

// Applies a type picked by the user. An empty id is ignored, so the record always keeps the type
// it had.
void CreateUpdateProductWebController::onProductTypeSelected(const QString& typeId)
{
    if (typeId.isEmpty())
        return;
    product.productType = typeId;
    selectedProductType.set(typeId);
    productTypeField.text.set(labelForProductType(typeId));
    // A raw material has no variations, so the cards are closed. The variants themselves stay in
    // the record, as setProductStructureMode explains.
    if (typeId == QLatin1String("RM")) {
        cbSellRawMaterialAsIndividual.set(product.sellRawProductAsIndividual);
        setProductStructureMode(false);
    }
    // Only a type the user picks turns the fixed items off; a product loaded with them keeps them.
    if (typeId == QLatin1String("RM") || typeId == QLatin1String("CP"))
        onProductContainFixedItemsChanged(false);
    // For a type such as "G" neither branch above runs, so it is this call that brings the
    // sections up to date.
    showHideDataForType();
}

// The status lives in three places: the selected id, the label in the field and the record. They
// are set together here so that none lags behind.
void CreateUpdateProductWebController::onProductStatusSelected(const QString& statusId)
{
    selectedProductStatus.set(statusId);
    productStatusField.text.set(labelForStatus(statusId));
    product.status = statusId;
}

// Turning the section off empties both the list on screen and the one in the record, and turning
// it on again does not bring the items back.
void CreateUpdateProductWebController::onProductContainFixedItemsChanged(bool on)
{
    cbDoesProductContainFixedItems.set(on);
    if (!on) {
        fixedItems.clear();
        product.fixedItems.clear();
    }
    showHideDataForType();
}

void CreateUpdateProductWebController::onSubCategoryPicked(const SubCategory& subCategory)
{
    product.subCategory = subCategory;
    productCategoryField.text.set(subCategory.name);
    categoryEmoji.set(subCategory.emoji.trimmed());
}

// Lets the user pick a category, puts it into the form and then has the environment link it to the
// business.
QCoro::Task<void> CreateUpdateProductWebController::selectCategory()
{
    // The wait is tied to this controller's life token, because the lines after it touch members.
    // The other pickers and questions in the form do the same.
    auto opened = m_env->openSubCategoryPicker(business);
    const std::optional<std::pair<Category, SubCategory>> chosen = co_await fw::guarded(lifeToken(), std::move(opened));
    // A cancelled picker, or a category without an id or a name, leaves the product as it was.
    if (!chosen || chosen->first.id.isEmpty() || chosen->first.name.isEmpty())
        co_return;
    // Works on a copy, so that a subcategory that came without its parent's id can be given the id
    // of the category chosen with it.
    SubCategory picked = chosen->second;
    if (picked.categoryId.isEmpty())
        picked.categoryId = chosen->first.id;
    // The product belongs to the category chosen.
    product.categoryId = chosen->first.id;
    // The form takes the pick before the linking starts, so the user sees it at once and it does
    // not hang on the outcome. It also has to come before the next line, which moves `picked`
    // away.
    onSubCategoryPicked(picked);
    auto linking = m_env->linkPickedCategory(business, chosen->first, std::move(picked));
    co_await fw::guarded(lifeToken(), std::move(linking));
}

// Switches between the product and the reservation layout. It returns false when the user may not
// change reservation deals, and nothing has been changed in that case.
bool CreateUpdateProductWebController::setFormMode(bool reservation)
{
    if (reservation && !m_env->hasTaskPermission(kReservationTask, business)) {
        fw::toast(fw::ToastKind::Error,
                  m_env->taskErrorMessage(kReservationTask, business).value_or(QStringLiteral("Operation not allowed")),
                  QStringLiteral("Error"));
        return false;
    }
    isReservationForm.set(reservation);
    // A reservation deal is always a general product and cannot be a time deal as well, so the
    // time deal flag and its schedule are reset. The schedule is replaced in place and loaded
    // again for its controller.
    if (reservation) {
        product.productType = QStringLiteral("G");
        selectedProductType.set(product.productType);
        cbIsReservationDeal.set(true);
        cbIsTimeDealProduct.set(false);
        timeDealSchedule = TimeDealSchedule::empty();
        timeDealScheduleController->load();
    } else {
        // Going back drops just the deal flag. The rules stay in reservationRules, so switching to
        // the reservation layout again shows what was entered.
        cbIsReservationDeal.set(false);
    }
    showHideDataForType();
    return true;
}

// Finds the name that variations are built on: the text in the field, else the name in the record,
// else "Product". It therefore never gives an empty text.
QString CreateUpdateProductWebController::variationBaseName() const
{
    const QString typed = productNameField.text.value().trimmed();
    if (!typed.isEmpty())
        return typed;
    return product.productName.trimmed().isEmpty() ? QStringLiteral("Product") : product.productName.trimmed();
}

// Adds one size to the record and its card to the form. For a product named "Burger", the size
// "Small" gets the combined title "Burger (Small)".
void CreateUpdateProductWebController::addVariation(const QString& size)
{
    CombinedVariant v = CombinedVariant::empty();
    // A fresh random id: a serial restarts with every form, so two products (or a variation removed
    // and added again) would share ids the till, the stock and the order lines tell apart by.
    v.id = AppUtils::newLocalTempKey();
    v.title = variationBaseName();
    v.combinedTitle = variationBaseName() + QStringLiteral(" (") + size + QStringLiteral(")");
    v.displayName = size;
    v.price = 0;
    v.isAvailable = true;
    product.variations.combinedVariants.push_back(v);
    // The variant has just been added at the end, so its position is the size less one, and its
    // card goes to the end of the cards as well.
    addVariationWidget(v, int(product.variations.combinedVariants.size()) - 1);
}

// Turns variations on or off. With variations on, the prices belong to the cards, so the product's
// own are taken out.
void CreateUpdateProductWebController::setProductStructureMode(bool variation)
{
    // Asking for the mode already in force must do nothing: going on would wipe the prices or
    // rebuild the cards under the user's hands.
    if (variation == cbDoesProductContainVariation.value())
        return;
    cbDoesProductContainVariation.set(variation);
    if (variation) {
        // -1 marks a value as not set; amountText turns it into a blank field.
        product.lowInventoryAlert = -1;
        product.sellingPrice = -1;
        product.originalPrice = -1;
        productPriceField.text.set({});
        productOriginalPriceField.text.set({});
        productDiscountPercentText.set({});
        // Variants already in the record come back as cards first. The three starting sizes are
        // offered for a new product alone; an existing one without variants opens with no cards.
        if (!product.variations.combinedVariants.empty())
            rebuildVariationWidgets();
        else if (isCreate)
            for (const char* size : {"Small", "Medium", "Large"})
                addVariation(QString::fromLatin1(size));
    } else {
        // The cards go; the variants stay in the record until Save, which asks before it drops
        // variants the product was loaded with (and a switch back brings the cards back).
        variationWidgets.clear();
    }
    showHideDataForType();
}

// Passes a new product name on to the variations' titles. Without variations there is nothing to
// rename, and clearing the name falls back to what variationBaseName gives.
void CreateUpdateProductWebController::onProductNameChanged(const QString& text)
{
    if (!cbDoesProductContainVariation.value())
        return;
    // Only the names follow; the states (typed prices, groups, ingredients) are the same objects.
    const QString base = text.trimmed().isEmpty() ? variationBaseName() : text.trimmed();
    auto& variants = product.variations.combinedVariants;
    // Both sizes are checked because the lists can differ: with variations turned off the cards
    // are gone while the variants remain.
    for (size_t i = 0; i < variants.size() && i < variationWidgets.size(); ++i) {
        auto& state = *variationWidgets.at(i);
        // The size is read from the card as typed now, since the record may still hold an earlier
        // one.
        const QString size = state.displayNameField.text.value().trimmed();
        variants[i].title = base;
        // With "Small" on the card, renaming "Burger" to "Wrap" gives "Wrap (Small)". With the
        // size left blank the old combined title stays, as brackets around nothing would be no
        // use.
        if (!size.isEmpty())
            variants[i].combinedTitle = base + QStringLiteral(" (") + size + QStringLiteral(")");
        // The card falls back to this name for its heading when its size field is empty.
        state.variationName = variants[i].combinedTitle;
    }
}

// Throws the cards away and makes them again from the record. Whatever was typed in a card and not
// yet written to its variant goes with the old card.
void CreateUpdateProductWebController::rebuildVariationWidgets()
{
    variationWidgets.clear();
    const auto variants = product.variations.combinedVariants;
    for (size_t i = 0; i < variants.size(); ++i)
        addVariationWidget(variants[i], int(i));
}

// Makes the card for one variant and puts it at the end of the list. `index` should be the
// position the card gets, because the card's key is built from it.
void CreateUpdateProductWebController::addVariationWidget(const CombinedVariant& variant, int index)
{
    auto state = std::make_shared<ProductVariationValueWidget>();
    state->variantId = variant.id;
    state->variationName = variant.combinedTitle;
    state->title.set(variant.displayName.isEmpty() ? variant.combinedTitle : variant.displayName);
    state->displayNameField.text.set(variant.displayName);
    // A price of 0 shows as "0", so a new variation starts with a price to type over.
    state->priceField.text.set(QString::number(variant.price));
    state->originalPriceField.text.set(amountText(variant.originalPrice, 1));
    state->descriptionField.text.set(variant.description);
    state->productCodeField.text.set(variant.productCode);
    state->barCodeField.text.set(variant.barCode);
    state->batchNumberField.text.set(variant.batchNumber);
    state->shelfNumberField.text.set(variant.shelfNumber);
    state->lowInventoryAlertField.text.set(amountText(variant.lowInventoryAlert, 0));
    state->expiryDateField.text.set(variant.expiryDate.isValid() ? businessDayText(variant.expiryDate) : QString());
    state->expiryShownField.text.set(variant.expiryDate.isValid()
                                         ? date_pattern::qt(BusinessDateTime::dateOf(variant.expiryDate), QStringLiteral("dd-MM-yyyy"))
                                         : QString());
    typed::makeCountField(state->lowInventoryAlertField);
    typeDigitsUpToMax(state->lowInventoryAlertField);
    state->descriptionField.addFormatter(fw::formatters::maxLength(1000));
    state->compositeProducts.set(variant.compositeProducts);
    state->optionGroups.set(variant.optionGroups);
    state->hasOptionGroups.set(!variant.optionGroups.empty());
    state->isAvailable.set(variant.isAvailable);
    // The key doubles as the scroll target used by addAreaOption and as the answer of fieldName
    // for an unknown field, so its text must stay the same in all three.
    state->cardKey = QStringLiteral("variationCard_%1").arg(index);
    state->displayNameField.setRequired(true, QStringLiteral("This field is required"));
    // The fallback is true: without a rule on it, a variation's price is required.
    const bool priceRequired = ruleFlag(QStringLiteral("PRODUCT_VARIATION_FILED_PRICE"), false, true);
    state->priceField.setRequired(priceRequired, QStringLiteral("This field is required"));
    shapeAsAmount(state->priceField);
    shapeAsAmount(state->originalPriceField);
    // The listeners hold a plain pointer to the card they belong to. A shared pointer held there
    // would keep the card's state alive after the card has been removed.
    auto* raw = state.get();
    auto discount = [raw] {
        raw->discountPercentText.set(formatDiscountPercentDisplay(parseWhole(raw->priceField.text.value()),
                                                                  parseWhole(raw->originalPriceField.text.value())));
    };
    m_listeners += state->priceField.text.subscribe([discount](const QString&) { discount(); });
    m_listeners += state->originalPriceField.text.subscribe([discount](const QString&) { discount(); });
    // The heading follows the size as it is typed. When the size is cleared it shows variationName
    // as it is at that moment, including any renaming of the product since the card was made.
    m_listeners += state->displayNameField.text.subscribe(
        [raw](const QString& t) { raw->title.set(t.trimmed().isEmpty() ? raw->variationName : t.trimmed()); });
    // The prices were filled in before the listeners were attached, so the first percentage has to
    // be worked out by hand.
    discount();
    variationWidgets.append(std::move(state));
}

// ---- option groups --------------------------------------------------------------------------

QCoro::Task<void> CreateUpdateProductWebController::addOptionGroupToVariation(int variationIndex)
{
    // An index that names no card is ignored. For a valid one the options section opens before the
    // editor does, and it stays open if the editor is cancelled.
    if (variationIndex < 0 || size_t(variationIndex) >= variationWidgets.size())
        co_return;
    variationWidgets.at(size_t(variationIndex))->hasOptionGroups.set(true);
    auto opening = openOptionGroupPopup(variationIndex, std::nullopt);
    co_await std::move(opening);
}

// Opens the editor for one group and merges its answer. A negative variationIndex means the
// product's own groups, and a missing or out-of-range groupIndex means a new group.
QCoro::Task<void> CreateUpdateProductWebController::openOptionGroupPopup(int variationIndex, std::optional<int> groupIndex)
{
    std::optional<OptionGroup> group;
    // A new group takes the place after the last one of its list.
    OptionGroupPlace place{variationIndex < 0 ? -1 : variationIndex, 0};
    if (variationIndex < 0) {
        // The new group's place is the size of the list: with two groups present it is 2, the
        // first free position.
        place.groupIndex = int(productOptionGroups.size());
        if (groupIndex && *groupIndex >= 0 && size_t(*groupIndex) < productOptionGroups.size())
            group = productOptionGroups.at(size_t(*groupIndex));
    } else if (size_t(variationIndex) < variationWidgets.size()) {
        const auto& groups = variationWidgets.at(size_t(variationIndex))->optionGroups;
        place.groupIndex = int(groups.size());
        if (groupIndex && *groupIndex >= 0 && size_t(*groupIndex) < groups.size())
            group = groups.at(size_t(*groupIndex));
    }
    // A group that was found keeps its own position. The place matters because the editor's fields
    // are registered under names built from it.
    if (group)
        place.groupIndex = *groupIndex;
    auto opened = m_env->openOptionGroupEditor(product.id, group, business, place);
    std::optional<OptionGroup> result = co_await fw::guarded(lifeToken(), std::move(opened));
    // No answer means the user cancelled, and the list stays as it was.
    if (result)
        mergeOptionGroup(variationIndex, groupIndex, std::move(*result));
}

// Gives the form its source of raw materials and reads them whenever raw material mode comes on.
// Call it once: each call adds another listener, and each listener starts a read of its own.
void CreateUpdateProductWebController::setRawMaterialCatalogue(std::shared_ptr<RawMaterialCatalogue> catalogue)
{
    m_rawCatalogue = std::move(catalogue);
    m_listeners += isRawMaterialMode.subscribe([this](bool on) {
        if (on)
            fw::spawn(loadRawMaterials(), QStringLiteral("product.rawMaterials"));
    });
    // The mode may already be on when the catalogue arrives, and a read tried before that ended at
    // once for want of a catalogue.
    if (isRawMaterialMode.value())
        fw::spawn(loadRawMaterials(), QStringLiteral("product.rawMaterials"));
}

QCoro::Task<void> CreateUpdateProductWebController::openAddRawMaterialPopup(std::optional<Product> existing)
{
    // The popup gets a clone, so that editing there leaves the row in the list alone until the
    // list is read again.
    if (existing)
        existing = existing->clone();
    auto opened = m_env->openRawMaterialQuickAdd(business, std::move(existing));
    std::optional<Product> saved = co_await fw::guarded(lifeToken(), std::move(opened));
    if (!saved)
        co_return;
    // The raw material is stored even if this form is then left without saving; backResult uses
    // the flag to tell the opener that something changed.
    hasSavedChanges = true;
    co_await loadRawMaterials();
}

QCoro::Task<void> CreateUpdateProductWebController::loadRawMaterials()
{
    if (!m_rawCatalogue)
        co_return;
    // The guard belongs to this list, so when two reads overlap the older reply is dropped. The
    // second closure holds the catalogue by its own pointer, to be able to ask it why the read
    // failed.
    auto reading = product_editor::readCatalogue(
        m_rawGuard, isRawMaterialsLoading, [this] { return m_rawCatalogue->allRawMaterials(business.id); },
        [source = m_rawCatalogue] { return source->lastFailure(); });
    std::optional<std::vector<Product>> loaded = co_await std::move(reading);
    if (!loaded)
        co_return;
    // Newest first. The stable sort keeps materials with the same creation date in the order the
    // catalogue gave them.
    std::stable_sort(loaded->begin(), loaded->end(),
                     [](const Product& a, const Product& b) { return a.createdDate > b.createdDate; });
    rawMaterials.set(std::move(*loaded));
    // The last search is applied again, so that a fresh read does not undo what the user is
    // filtering by.
    filterRawMaterials(m_rawMaterialSearch);
}

// Narrows the visible list to names that contain the text in either case: "ri" finds "Basmati
// Rice". A text of spaces alone shows everything, and the full list in rawMaterials is left
// untouched.
void CreateUpdateProductWebController::filterRawMaterials(const QString& text)
{
    m_rawMaterialSearch = text;
    const QString wanted = text.toLower();
    std::vector<Product> shown;
    for (const Product& p : rawMaterials)
        if (text.trimmed().isEmpty() || p.productName.toLower().contains(wanted))
            shown.push_back(p);
    filteredRawMaterials.set(std::move(shown));
}

// Hands the picker clones of the present items and takes its answer as the whole new list. An
// empty answer clears the list, while a cancelled picker changes nothing.
QCoro::Task<void> CreateUpdateProductWebController::selectFixedProducts()
{
    std::vector<Product> previous;
    for (const Product& item : fixedItems)
        previous.push_back(item.clone());
    auto opened = m_env->openFixedItemsPicker(product.id, std::move(previous), business);
    std::optional<std::vector<Product>> chosen = co_await fw::guarded(lifeToken(), std::move(opened));
    if (chosen)
        fixedItems.set(std::move(*chosen));
}

// Gives the heading for the ingredient picker, such as "Burger — Small" for a card, or just the
// product's name when the index names no card.
QString CreateUpdateProductWebController::ingredientSelectionContextLabel(int variationIndex) const
{
    QString base = productNameField.text.value().trimmed();
    if (base.isEmpty())
        base = product.productName.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Product");
    if (variationIndex < 0 || size_t(variationIndex) >= variationWidgets.size())
        return base;
    const auto& state = *variationWidgets.at(size_t(variationIndex));
    const QString part = (state.title.value().trimmed().isEmpty() ? state.variationName : state.title.value()).trimmed();
    return part.isEmpty() ? base : base + QStringLiteral(" — ") + part;
}

QCoro::Task<void> CreateUpdateProductWebController::selectRawProducts(int variationIndex)
{
    const bool forVariation = variationIndex >= 0;
    // For a card, the product must have variations and the card must exist; a negative index goes
    // on to the product's own list.
    if (forVariation && (!cbDoesProductContainVariation.value() || size_t(variationIndex) >= variationWidgets.size()))
        co_return;
    const auto& source = forVariation ? variationWidgets.at(size_t(variationIndex))->compositeProducts : compositeProducts;
    // A copy is handed over, because the list may change or its card may go while the picker is
    // open.
    std::vector<CompositeProductInfo> previous(source.begin(), source.end());
    auto opened = m_env->openRawMaterialPicker(std::move(previous), business, forVariation ? variationIndex : -1,
                                               ingredientSelectionContextLabel(variationIndex));
    std::optional<std::vector<CompositeProductInfo>> chosen = co_await fw::guarded(lifeToken(), std::move(opened));
    // An empty choice is treated like a cancelled one here, so the picker cannot clear the
    // ingredients; they are removed one by one with removeIngredient.
    if (!chosen || chosen->empty())
        co_return;
    if (!forVariation) {
        compositeProducts.set(std::move(*chosen));
        co_return;
    }
    // The cards may have changed while the picker was open.
    if (size_t(variationIndex) < variationWidgets.size())
        variationWidgets.at(size_t(variationIndex))->compositeProducts.set(std::move(*chosen));
}

// A fixed item that is one size of a product carries that size as its first variant, whose
// combined title is then shown in place of the product's name.
QString CreateUpdateProductWebController::fixedItemTitle(const Product& item)
{
    const auto& variants = item.variations.combinedVariants;
    if (!variants.empty() && !variants.front().combinedTitle.trimmed().isEmpty())
        return variants.front().combinedTitle.trimmed();
    return item.productName;
}

// Lists the chosen options, such as "• 2 x Cheese". A quantity below 1 is shown as 1, and the
// display name is preferred to the plain one when it is not blank.
QStringList CreateUpdateProductWebController::fixedItemOptionLines(const Product& item)
{
    QStringList lines;
    for (const OptionGroup& g : item.selectedOptionGroups)
        for (const OptionItem& o : g.options)
            if (o.isSelected) {
                const QString name = o.displayName.trimmed().isEmpty() ? o.name : o.displayName;
                lines << QStringLiteral("• %1 x %2").arg(o.quantity > 0 ? o.quantity : 1).arg(name);
            }
    return lines;
}

// The quantity is kept on the first variant when the item has one, and on the product otherwise,
// in line with fixedItemTitle.
int64_t CreateUpdateProductWebController::fixedItemQuantity(const Product& item)
{
    const auto& variants = item.variations.combinedVariants;
    return variants.empty() ? item.selectedQuantity.value() : variants.front().selectedQuantity.value();
}

namespace {

// The entry a row showed, told apart from its neighbours by what the row was built from.
bool sameFixedItem(const Product& a, const Product& b)
{
    // The product id is not enough, as the list can hold the same product in several sizes or with
    // other options. The variant, the quantity and the option lines are therefore compared too.
    const auto variantOf = [](const Product& p) {
        return p.variations.combinedVariants.empty() ? QString() : p.variations.combinedVariants.front().id;
    };
    return a.id == b.id && a.productName == b.productName && variantOf(a) == variantOf(b)
        && CreateUpdateProductWebController::fixedItemQuantity(a) == CreateUpdateProductWebController::fixedItemQuantity(b)
        && CreateUpdateProductWebController::fixedItemOptionLines(a)
        == CreateUpdateProductWebController::fixedItemOptionLines(b);
}

bool sameIngredient(const CompositeProductInfo& a, const CompositeProductInfo& b)
{
    return a.productId == b.productId && a.productName == b.productName && a.quantity == b.quantity
        && a.unitCode == b.unitCode && a.sellingPrice == b.sellingPrice;
}

// The position of the entry asked about: the one at `index` while it is still there, else the
// first like it; -1 when it is gone.
template <typename T, typename Same>
int entryAgain(const fw::RxList<T>& list, int index, const T& asked, Same same)
{
    // The asked position is tried first so that, of two equal entries at 0 and 2, a question about
    // the one at 2 removes that one and not the first. The search from the start is for a list
    // that has shifted.
    if (index >= 0 && size_t(index) < list.size() && same(list.at(size_t(index)), asked))
        return index;
    for (size_t i = 0; i < list.size(); ++i)
        if (same(list.at(i), asked))
            return int(i);
    return -1;
}

} // namespace

// Hands back the question's bare task, so callers have to wrap the wait in fw::guarded themselves.
// It is no coroutine, and `what` is used before it returns, so a reference will do.
QCoro::Task<bool> CreateUpdateProductWebController::askToRemove(const QString& what)
{
    return m_env->confirm(QStringLiteral("Confirmation"),
                          QStringLiteral("Are you sure you want to remove this %1 from the list?").arg(what),
                          QStringLiteral("Yes, Delete"), QStringLiteral("Cancel"));
}

// Guards the wait itself, so callers can await it directly. As a coroutine it takes `what` by
// value, because a reference to a temporary might not outlive a suspension.
QCoro::Task<bool> CreateUpdateProductWebController::askToDelete(QString what)
{
    auto question = m_env->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this %1?").arg(what),
                                   QStringLiteral("Yes, Delete"), QStringLiteral("Cancel"));
    co_return co_await fw::guarded(lifeToken(), std::move(question));
}

QCoro::Task<void> CreateUpdateProductWebController::removeFixedItem(int index)
{
    if (index < 0 || size_t(index) >= fixedItems.size())
        co_return;
    // The entry is copied before the question, so that it can be recognised afterwards whatever
    // has happened to the list.
    const Product asked = fixedItems.at(size_t(index)).clone();
    auto question = askToRemove(QStringLiteral("fixed item"));
    if (!co_await fw::guarded(lifeToken(), std::move(question)))
        co_return;
    // -1 means that the entry went away while the question was open, and then nothing else is
    // removed in its place.
    const int at = entryAgain(fixedItems, index, asked, sameFixedItem);
    if (at >= 0)
        fixedItems.removeAt(size_t(at));
}

// Removes one ingredient from a card, or from the product itself when variationIndex is negative.
QCoro::Task<void> CreateUpdateProductWebController::removeIngredient(int variationIndex, int index)
{
    // Stays null for the product's own list. For a card it keeps the state alive through the
    // question, even if the card is removed meanwhile.
    std::shared_ptr<ProductVariationValueWidget> state;
    if (variationIndex >= 0) {
        if (size_t(variationIndex) >= variationWidgets.size())
            co_return;
        state = variationWidgets.at(size_t(variationIndex));
    }
    const fw::RxList<CompositeProductInfo>& list = state ? state->compositeProducts : compositeProducts;
    if (index < 0 || size_t(index) >= list.size())
        co_return;
    const CompositeProductInfo asked = list.at(size_t(index));
    auto question = askToRemove(QStringLiteral("ingredient"));
    if (!co_await fw::guarded(lifeToken(), std::move(question)))
        co_return;
    // A variation's list is the card's own: it is found by its state, whatever its position now.
    if (state && std::find(variationWidgets.begin(), variationWidgets.end(), state) == variationWidgets.end())
        co_return;
    fw::RxList<CompositeProductInfo>& target = state ? state->compositeProducts : compositeProducts;
    const int at = entryAgain(target, index, asked, sameIngredient);
    if (at >= 0)
        target.removeAt(size_t(at));
}

// Puts an edited group back in its place or adds a new one at the end. If the list has shrunk so
// that the index no longer fits, the group is added instead of being lost.
void CreateUpdateProductWebController::mergeOptionGroup(int variationIndex, std::optional<int> groupIndex, OptionGroup group)
{
    auto merge = [&](fw::RxList<OptionGroup>& list) {
        if (groupIndex && *groupIndex >= 0 && size_t(*groupIndex) < list.size()) {
            // The order index is set to the position before the group is moved into the list. A
            // group added to a list of three gets 3.
            group.orderIndex = *groupIndex;
            list.replace(size_t(*groupIndex), std::move(group));
        } else {
            group.orderIndex = int64_t(list.size());
            list.append(std::move(group));
        }
    };
    if (variationIndex < 0) {
        merge(productOptionGroups);
        cbDoesVariationHaveOptions.set(!productOptionGroups.empty());
        return;
    }
    // The card may have gone while the editor was open; its group then has nowhere to go.
    if (size_t(variationIndex) >= variationWidgets.size())
        return;
    auto& state = *variationWidgets.at(size_t(variationIndex));
    merge(state.optionGroups);
    state.hasOptionGroups.set(true);
}

// Removes a group by id without asking; deleteOptionGroup puts the question first.
void CreateUpdateProductWebController::deleteOptionGroupDirectly(int variationIndex, const QString& groupId)
{
    fw::RxList<OptionGroup>* list = nullptr;
    if (variationIndex < 0)
        list = &productOptionGroups;
    else if (size_t(variationIndex) < variationWidgets.size())
        list = &variationWidgets.at(size_t(variationIndex))->optionGroups;
    if (!list) {
        qCWarning(lcBusiness) << "option group delete: no variation" << variationIndex;
        return;
    }
    const QString wanted = groupId.trimmed();
    // An empty id would match all groups without an id, so it removes nothing.
    if (wanted.isEmpty())
        return;
    // Ids are compared without surrounding spaces, and all groups with that id go. When none
    // matched, the renumbering is skipped.
    if (list->removeWhere([&wanted](const OptionGroup& g) { return g.id.trimmed() == wanted; }) == 0)
        return;
    // Closes the gap so that order and position agree again: of 0, 1 and 2, deleting 1 leaves 0
    // and 1.
    list->update([](std::vector<OptionGroup>& groups) {
        for (size_t i = 0; i < groups.size(); ++i)
            groups[i].orderIndex = int64_t(i);
    });
    if (variationIndex < 0)
        cbDoesVariationHaveOptions.set(!productOptionGroups.empty());
}

// What the form hands back after a successful save. If something had been saved earlier, the
// answer names no product and just reports success; otherwise it carries the id and a clone.
ProductFormResult CreateUpdateProductWebController::successBackResult() const
{
    if (savedEarlier)
        return {true, {}, Product::empty()};
    return {true, product.id, product.clone()};
}

// What leaving without a final save hands back: an empty value when nothing was stored, otherwise
// a success that names no product.
std::any CreateUpdateProductWebController::backResult() const
{
    if (!hasSavedChanges)
        return {};
    return ProductFormResult{true, {}, Product::empty()};
}

// ---- images --------------------------------------------------------------------------------

bool CreateUpdateProductWebController::isAcceptedImageReference(const QString& reference)
{
    const QString r = reference.trimmed();
    return r.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) && r.size() > 8
        ? true
        : r.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive);
}

QString CreateUpdateProductWebController::uploadFolderFor(const QStringList& segments)
{
    // Keeps ASCII letters, digits, "_" and "-" and drops all else, slashes and dots included, so a
    // segment cannot add a level or climb out of the folder: "a/b1" with "products" gives
    // "ab1/products".
    QStringList clean;
    for (const QString& segment : segments) {
        QString kept;
        for (QChar ch : segment)
            if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
                || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_') || ch == QLatin1Char('-'))
                kept.append(ch);
        // A segment with nothing left is skipped, which avoids a doubled or leading slash: ".."
        // with "products" gives "products".
        if (!kept.isEmpty())
            clean.append(kept);
    }
    return clean.join(QLatin1Char('/'));
}

// Returns false both for a reference that is not accepted and for a full list, leaving the list
// unchanged.
bool CreateUpdateProductWebController::addProductImage(const QString& reference)
{
    if (!isAcceptedImageReference(reference) || productImages.size() >= size_t(kMaxImages))
        return false;
    productImages.append(reference.trimmed());
    return true;
}

void CreateUpdateProductWebController::removeProductImage(int index)
{
    if (index >= 0 && size_t(index) < productImages.size())
        productImages.removeAt(size_t(index));
}

QCoro::Task<void> CreateUpdateProductWebController::pickProductImage()
{
    // The limit is checked before the picker opens, so that no picture is uploaded just to be
    // turned away.
    if (productImages.size() >= size_t(kMaxImages)) {
        fw::toast(fw::ToastKind::Error, QStringLiteral("Images cannot be more than 3"), QStringLiteral("Error"));
        co_return;
    }
    // The business's folder of product images; without a business there is nowhere to store one.
    const std::optional<QString> folder = ObjectStoragePaths::productImages(&business);
    if (!folder)
        co_return;
    auto picking = m_env->pickAndUploadImage(*folder);
    const std::optional<QString> address = co_await fw::guarded(lifeToken(), std::move(picking));
    // addProductImage checks the limit again, as the list may have grown during the upload. No
    // address at all passes without a message from here.
    if (address && !addProductImage(*address))
        fw::toast(fw::ToastKind::Error, refusedImageText(), QStringLiteral("Error"));
}

QCoro::Task<void> CreateUpdateProductWebController::dropProductImages(QStringList paths)
{
    const QString folder = uploadFolderFor({business.id, QStringLiteral("products")});
    // Files go up one after another, so the limit check sees the pictures added before it. With
    // one place left and three files dropped, the first is added and the second stops the run with
    // a message.
    for (const QString& path : paths) {
        if (productImages.size() >= size_t(kMaxImages)) {
            fw::toast(fw::ToastKind::Error, QStringLiteral("Images cannot be more than 3"), QStringLiteral("Error"));
            co_return;
        }
        auto uploading = m_env->uploadImageFile(path, folder);
        const std::optional<QString> address = co_await fw::guarded(lifeToken(), std::move(uploading));
        // A file that gives no address is passed over and the next one is still tried.
        if (address && !addProductImage(*address))
            fw::toast(fw::ToastKind::Error, refusedImageText(), QStringLiteral("Error"));
    }
}

// ---- variation cards ------------------------------------------------------------------------

void CreateUpdateProductWebController::addAreaOption()
{
    // Adds a blank variation card at the end; without variations it does nothing.
    if (!cbDoesProductContainVariation.value())
        return;
    const QString base = variationBaseName();
    const int index = int(variationWidgets.size());
    CombinedVariant v = CombinedVariant::empty();
    v.id = AppUtils::newLocalTempKey();
    v.title = base;
    // The number shown counts from 1, so the card at position 3 reads "Variation 4". The display
    // name stays empty, which makes the card use this title as its heading.
    v.combinedTitle = base + QStringLiteral(" (Variation %1)").arg(index + 1);
    v.price = 0;
    v.originalPrice = 0;
    v.isAvailable = true;
    auto& variants = product.variations.combinedVariants;
    // The cards and the variants are paired by position: a new card pairs with the new variant.
    variants.resize(size_t(index));
    variants.push_back(v);
    addVariationWidget(v, index);
    SnackBarHelper::success(QStringLiteral("New variation added"));
    // Cleared first, so that asking for the same card twice in a row still counts as a change and
    // scrolls again.
    scrollTarget.set({});
    scrollTarget.set(QStringLiteral("variationCard_%1").arg(index));
}

// Deletes a variation, meaning its card and its variant, after asking.
QCoro::Task<void> CreateUpdateProductWebController::deleteDeliveryArea(int index)
{
    if (!cbDoesProductContainVariation.value())
        co_return;
    // A product in this mode must keep one variation, so the last card cannot be deleted.
    if (variationWidgets.size() <= 1) {
        SnackBarHelper::error(QStringLiteral("At least one variation is required"));
        co_return;
    }
    if (index < 0 || size_t(index) >= variationWidgets.size()) {
        SnackBarHelper::error(QStringLiteral("Invalid variation index"));
        co_return;
    }
    // The card is found again by its state after the question: the list may have changed.
    const auto state = variationWidgets.at(size_t(index));
    auto asking = askToDelete(QStringLiteral("variation"));
    if (!co_await std::move(asking))
        co_return;
    int at = -1;
    for (size_t i = 0; i < variationWidgets.size(); ++i)
        if (variationWidgets.at(i) == state)
            at = int(i);
    // Both conditions are checked once more, as other cards may have gone while the question was
    // open.
    if (at < 0 || variationWidgets.size() <= 1)
        co_return;
    auto& variants = product.variations.combinedVariants;
    if (size_t(at) < variants.size())
        variants.erase(variants.begin() + at);
    // The open and closed marks are kept by position, so those after the deleted card move down by
    // one. With marks on 0 and 2, deleting card 1 leaves them on 0 and 1; the deleted card's own
    // mark is dropped.
    QHash<int, bool> renumbered;
    const QHash<int, bool> folded = expandedVariations.value();
    for (auto it = folded.cbegin(); it != folded.cend(); ++it) {
        if (it.key() < at)
            renumbered.insert(it.key(), it.value());
        else if (it.key() > at)
            renumbered.insert(it.key() - 1, it.value());
    }
    expandedVariations.set(renumbered);
    // The change is made on a copy of the list and set in one go, so the list on screen goes
    // straight from the old cards to the new ones with their keys already right.
    std::vector<std::shared_ptr<ProductVariationValueWidget>> kept = variationWidgets.value();
    kept.erase(kept.begin() + at);
    // The card keys follow the positions, so a scroll to card i finds the card now at i.
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i]->cardKey = QStringLiteral("variationCard_%1").arg(i);
    variationWidgets.set(std::move(kept));
    SnackBarHelper::success(QStringLiteral("Variation deleted successfully"));
}

void CreateUpdateProductWebController::toggleVariationExpanded(int index)
{
    QHash<int, bool> folded = expandedVariations.value();
    // A card without an entry counts as open, so its first toggle stores false and closes it.
    folded.insert(index, !folded.value(index, true));
    expandedVariations.set(folded);
}

bool CreateUpdateProductWebController::isVariationExpanded(int index) const
{
    // The default must be the same as in toggleVariationExpanded, or the first toggle of a card
    // would seem to do nothing.
    return expandedVariations.value().value(index, true);
}

// Asks, lets the card play its exit if one is given, and then deletes the group. A negative
// variationIndex means the product's own groups.
QCoro::Task<void> CreateUpdateProductWebController::deleteOptionGroup(int variationIndex, int groupIndex,
                                                                      std::function<fw::Completion<bool>()> exit)
{
    const fw::RxList<OptionGroup>* list = variationIndex < 0 ? &productOptionGroups
        : size_t(variationIndex) < variationWidgets.size()   ? &variationWidgets.at(size_t(variationIndex))->optionGroups
                                                             : nullptr;
    if (!list || groupIndex < 0 || size_t(groupIndex) >= list->size())
        co_return;
    const QString id = list->at(size_t(groupIndex)).id;
    // The group is deleted by its id: without one there is nothing to name, and every other
    // group without an id would go with it.
    if (id.trimmed().isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Cannot delete: Option group ID is missing"));
        co_return;
    }
    // The card is remembered by its state, not its position, since cards may be deleted or added
    // during the question.
    const auto state = variationIndex < 0 ? nullptr : variationWidgets.at(size_t(variationIndex));
    auto asking = askToDelete(QStringLiteral("option group"));
    if (!co_await std::move(asking))
        co_return;
    // The card leaves first; the group is taken off the list once it has gone, even when the
    // card went with a rebuilt form meanwhile (the user said yes).
    if (exit) {
        auto leaving = exit();
        (void)co_await fw::guarded(lifeToken(), std::move(leaving));
    }
    int at = -1;
    if (state)
        for (size_t i = 0; i < variationWidgets.size(); ++i)
            if (variationWidgets.at(i) == state)
                at = int(i);
    // The variation itself has gone, and its groups went with it.
    if (state && at < 0)
        co_return;
    // The group is named by its id, so it does not matter if its position in the list has changed
    // since the question.
    deleteOptionGroupDirectly(state ? at : -1, id);
}

QCoro::Task<void> CreateUpdateProductWebController::deleteImage(int index)
{
    if (index < 0 || size_t(index) >= productImages.size())
        co_return;
    // The reference itself is kept to find the picture again. If the same reference is in the list
    // twice, the first one is removed, which leaves the same pictures either way.
    const QString picked = productImages.at(size_t(index));
    auto asking = askToDelete(QStringLiteral("image"));
    if (!co_await std::move(asking))
        co_return;
    // The index may have moved while the question was open; the picture asked about goes.
    for (size_t i = 0; i < productImages.size(); ++i)
        if (productImages.at(i) == picked) {
            removeProductImage(int(i));
            co_return;
        }
}

std::vector<DropDown> CreateUpdateProductWebController::offeredProductTypes() const
{
    return productTypes;
}

// A type other than raw material or composite, an empty one included, reads as "General", in
// keeping with setValues, which turns an empty type into "G".
QString CreateUpdateProductWebController::labelForProductType(const QString& typeId)
{
    if (typeId == QLatin1String("RM"))
        return QStringLiteral("Raw Material");
    if (typeId == QLatin1String("CP"))
        return QStringLiteral("Composite Product");
    return QStringLiteral("General");
}

QString CreateUpdateProductWebController::labelForStatus(const QString& statusId)
{
    // A code the form does not offer is shown as it is stored and kept so by Save.
    if (statusId.isEmpty() || statusId == QLatin1String("01"))
        return QStringLiteral("Active");
    if (statusId == QLatin1String("02"))
        return QStringLiteral("In Active");
    return statusId;
}

// The status can be changed by a system administrator alone, and not in the reservation layout.
bool CreateUpdateProductWebController::showsStatusChoice() const
{
    return m_env->isSystemAdmin() && !isReservationForm.value();
}
